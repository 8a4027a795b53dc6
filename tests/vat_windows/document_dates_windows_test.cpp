// The document date of the entry windows as a user types it: what was typed is what the journal,
// the VAT register (stored and printed) and the due dates carry, whatever the order the fields are
// entered and left in (a Tab after a refusal, a click back into a field); a document date after the
// registration date is refused at the confirm.
#include "core/dates/ItalianNames.h"
#include "core/dates/MonthNames.h"
#include "documents/windows/MCFA.h"
#include "documents/windows/mcca.h"
#include "documents/windows/mcco.h"
#include "documents/windows/mccv.h"
#include "documents/windows/mcfv.h"
#include "documents/windows/mcfv5.h"
#include "documents_windows/DocumentWindowFixture.h"
#include "support/ChosenCompany.h"
#include "support/ScriptedPrint.h"
#include "vat/RegisterPrint.h"

#include <functional>
#include <optional>

namespace {

// Where a kind of document keeps its date besides the journal: its register's archive, the member
// of the register line holding the date ("dd/mm/yyyy", or "yyyymmdd" for takings), the register
// printed, and the due dates' archive (none for takings).
struct Books {
    const char* registerArchive;
    // Counted from 0 among the parts of a dumped record split at " | ".
    int registerDateMember;
    // Chooses what the stored date is compared with: ymd() when true, dmy() when false.
    bool registerDateStored;  // "yyyymmdd"
    VatRegisterBook printed;
    const char* dueDates;
};
const Books SalesBooks{"iv", 3, false, VatRegisterBook::Sales, "sd"};
const Books PurchaseBooks{"ia", 4, false, VatRegisterBook::Purchases, "sf"};
const Books TakingsBooks{"ic", 3, true, VatRegisterBook::Takings, nullptr};

// Types into the entry windows by the object names of their fields, then reads the outcome back
// from dumps of the archives and from a trial print. tab() and retype() act on whichever widget
// has the focus, so the order of the calls is part of what is tested: a caret sent to another
// field changes where the next text lands.
class DocumentDates : public DocumentWindowTest {
protected:
    void SetUp() override
    {
        DocumentWindowTest::SetUp();
        // MonthNames is filled from index 1, while ItalianMonthNames starts at 0.
        for (int m = 1; m <= 12; ++m)
            MonthNames[m] = QString::fromUtf8(ItalianMonthNames[m - 1]);
        // A customer and a supplier whose one due date falls a month after the document's day.
        for (const ChartEntry& entry : std::initializer_list<ChartEntry>{
                 {.code = "00106", .name = "Verdi Spa", .level = "c", .paymentTerms = "Rimessa diretta 30 gg d.f."},
                 {.code = "00201", .name = "Acquisto merci", .level = "s", .mastro = "00004", .conto = "00010"},
                 {.code = "00202", .name = "Neri Forniture", .level = "f", .paymentTerms = "Rimessa diretta 30 gg d.f."},
                 {.code = "00301", .name = "Cassa Forlì", .level = "s", .mastro = "00003", .conto = "00009"}})
            ASSERT_TRUE(PutChartEntry(entry)) << entry.code.toStdString();
    }

    static QString dmy(const char* dayMonth) { return QLatin1String(dayMonth) + u'/' + year(); }
    // Turns "16/03" into the year followed by "0316", the form in which the journal and the due
    // dates are compared.
    static QString ymd(const char* dayMonth)
    {
        const QString dm = QLatin1String(dayMonth);
        return year() + dm.mid(3, 2) + dm.left(2);
    }
    static void clickInto(QWidget* window, const char* name) { QTest::mouseClick(find<QWidget>(window, QLatin1String(name)), Qt::LeftButton); }
    // Sent to the focused widget rather than a named one, so the field left is the one the window
    // really put the caret in.
    static void tab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }
    // The last number a register's counter handed out ("prot1", "co1"), and the next.
    static QString last(const char* counter) { return QString::number(ChosenCompany::counterValue(counter)); }
    // Like last(), reads the counter at the moment of the call. The cases call both inside their
    // steps, so the numbers take in what the documents before them used up.
    static QString next(const char* counter) { return QString::number(ChosenCompany::counterValue(counter) + 1); }
    // Empty when nothing has the focus, so that a comparison fails instead of a null pointer being
    // followed.
    static QString focused() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }
    // What the focused field holds typed over, as after a refusal that sent the caret there.
    static void retype(const QString& text)
    {
        // The cast gives null when the focus is on something other than a QLineEdit. The assertion
        // then ends this helper only, and the steps after it still run.
        auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(field, nullptr);
        // Without the selection the new text would join the refused one instead of replacing it.
        field->selectAll();
        TypeText(field, text);
    }

    // Each kind of document typed field after field, registered on 17 March with the document
    // date `day` ("ddmm", none: left as it comes) and the number `number` (none: left empty).
    static void sale(QWidget* w, const QString& number, const QString& day, bool creditNote = false)
    {
        type(w, QStringLiteral("text1"), QStringLiteral("1703") + year());
        type(w, QStringLiteral("text2"), number);
        if (!day.isEmpty())
            typeDate(w, QStringLiteral("text3"), day);
        type(w, QStringLiteral("text5"), QStringLiteral("Verdi Spa"));
        // A credit note also names the invoice it credits, by number and date. That date, 10
        // February, differs from the document's own, so one posted in place of the other would
        // show.
        if (creditNote) {
            type(w, QStringLiteral("text7"), QStringLiteral("12"));
            typeDate(w, QStringLiteral("text8"), QStringLiteral("1002"));
        }
        typeRow(w, 0, QStringLiteral("Vendita merci"), QStringLiteral("100"), QStringLiteral("01"));
    }
    // `protocol`: the one proposed when the field is entered, typed over unless empty; none: the
    // field never entered.
    static void purchase(QWidget* w, const QString& number, const QString& day, const std::optional<QString>& protocol,
                         bool creditNote = false)
    {
        type(w, QStringLiteral("text1"), QStringLiteral("1703") + year());
        type(w, QStringLiteral("text2"), number);
        if (!day.isEmpty())
            typeDate(w, QStringLiteral("text3"), day);
        type(w, QStringLiteral("text5"), QStringLiteral("Neri Forniture"));
        // The credited invoice has text8 and text9 here, because text7 is the protocol in the
        // purchase windows.
        if (creditNote) {
            type(w, QStringLiteral("text8"), QStringLiteral("12"));
            typeDate(w, QStringLiteral("text9"), QStringLiteral("1002"));
        }
        typeRow(w, 0, QStringLiteral("Acquisto merci"), QStringLiteral("100"), QStringLiteral("01"));
        // An empty protocol and no protocol differ: QString() enters the field and accepts the
        // number proposed, std::nullopt leaves the field alone. When text7 is entered it is the
        // last field, so a tab() right after purchase() leaves it.
        if (protocol && protocol->isEmpty())
            clickInto(w, "text7");
        else if (protocol)
            type(w, QStringLiteral("text7"), *protocol);
    }
    // The number proposed when its field is entered.
    static void takings(QWidget* w, const QString& day)
    {
        type(w, QStringLiteral("text1"), QStringLiteral("1703") + year());
        clickInto(w, "text2");
        if (!day.isEmpty())
            typeDate(w, QStringLiteral("text3"), day);
        type(w, QStringLiteral("text5"), QStringLiteral("Cassa Forlì"));
        typeRow(w, 0, QStringLiteral("Vendita merci"), QStringLiteral("122"), QStringLiteral("01"));
    }

    // The register's month of March as a trial print shows it.
    QStringList printedMarch(VatRegisterBook book)
    {
        RegisterPrintChoices choices;
        choices.book = book;
        choices.month = 3;
        // The heading is built from the same book, register and month as the choices, so that the
        // two agree.
        choices.heading = RegisterHeadingText(book, choices.vatRegister, 3);
        choices.options.preview = true;
        // Emptied first, so that shown[0] is this print and not that of an earlier case.
        preview.shown.clear();
        // A trial print returns false even though it shows its pages.
        EXPECT_FALSE(PrintVatRegister(choices));
        QStringList lines;
        // With nothing previewed the list stays empty, and the search in the caller fails.
        if (!preview.shown.empty()) {
            for (int page = 1; page <= preview.shown[0].pageCount(); ++page)
                lines += preview.shown[0].pageText(page);
        }
        return lines;
    }

    // Keeps the documents previewed, from which printedMarch() reads the text page by page.
    ScriptedPreview preview;
};

// Each case opens a window, posts a first document if it needs one, notes how many records the
// archives hold, types the document under test and compares the records added since. Registration
// is on 17 March: a document of the 16th must be posted with that date everywhere, and one of the
// 20th must be refused and leave nothing behind.
TEST_F(DocumentDates, TheDocumentDateTypedIsPostedWhateverTheOrderOfTheFields)
{
    const QString afterRegistration = QStringLiteral("La data di registrazione è precedente alla data del documento");
    // The optional parts are empty rather than flagged: no `before` means no first document, a
    // null `posted` means a refusal, and a null `number` makes the printed line be looked for by
    // its date alone.
    struct Case {
        const char* what;
        std::function<QWidget*()> open;
        Books books;
        std::function<void(QWidget*)> before;  // a document posted first in the same window
        std::function<void(QWidget*)> typeAndConfirm;
        QStringList messages;                   // shown on the way, in order
        const char* posted;                     // "dd/mm" of the document posted; none: refused
        const char* number;                     // as the register prints it (takings: none)
        const char* due;                        // "dd/mm" of its one due date; none: no due date
    };
    // The cases share one set of books and run in this order, so each document posted needs a
    // number not yet used in its register. 141 can serve both a purchase and a sale, and a number
    // whose document was refused is not taken.
    const Case cases[] = {
        {"purchase invoice: Registra refused without the protocol, the protocol typed, Tab onto N. doc., Registra",
         [] { return show(new MCFA); }, PurchaseBooks, {},
         [](QWidget* w) {
             // With the protocol never entered, the first Registra is refused and sends the caret
             // to text7. The second one follows a Tab that leads back to a field before the date,
             // and the date must survive that.
             purchase(w, QStringLiteral("141"), QStringLiteral("1603"), std::nullopt);
             click(w, "command1");
             EXPECT_EQ(focused(), QStringLiteral("text7"));
             retype(next("prot1"));
             tab();
             EXPECT_EQ(focused(), QStringLiteral("text2"));
             // The due date of this invoice is 16/04: the terms move 16/03 on by a calendar month,
             // where thirty days counted one by one would end on 15/04.
             click(w, "command1");
         },
         {QStringLiteral("NON E' STATO INSERITO IL NUMERO DI PROTOCOLLO")}, "16/03", "141", "16/04"},
        {"purchase invoice: a document date after the registration date, a click back into N. doc., Registra",
         [] { return show(new MCFA); }, PurchaseBooks, {},
         [](QWidget* w) {
             // 20 March lies after the registration date. The one message expected is that of the
             // confirm, so neither typing the date nor the click back may raise another.
             purchase(w, QStringLiteral("142"), QStringLiteral("2003"), QString());
             clickInto(w, "text2");
             click(w, "command1");
         },
         {afterRegistration}, nullptr, nullptr, nullptr},
        {"supplier credit note: the protocol refused as registered, typed again, Tab onto N. doc.; a click back "
         "into the credited invoice's date",
         [] { return show(new mcca); }, PurchaseBooks,
         [](QWidget* w) {
             // Posted so that last("prot1") is a protocol already in use when the second document
             // asks for it.
             purchase(w, QStringLiteral("143"), QString(), QString(), true);
             click(w, "command1");
         },
         [](QWidget* w) {
             // Leaving text7 with the used protocol is refused and the caret stays there; the next
             // free number is then accepted and Tab moves on to text2.
             purchase(w, QStringLiteral("144"), QStringLiteral("1603"), last("prot1"), true);
             tab();
             EXPECT_EQ(focused(), QStringLiteral("text7"));
             retype(next("prot1"));
             tab();
             EXPECT_EQ(focused(), QStringLiteral("text2"));
             // Passing through the credited invoice's date must not put 10/02 in place of the
             // document's 16/03. The due date expected is the document's own day, with no month
             // added.
             clickInto(w, "text9");
             tab();
             click(w, "command1");
         },
         {QStringLiteral("Protocollo già registrato")}, "16/03", "144", "16/03"},
        {"sales invoice: Registra refused without the number, the number typed, Tab onto Data doc., Registra",
         [] { return show(new mcfv); }, SalesBooks, {},
         [](QWidget* w) {
             // The number is left empty, so Registra is refused and the caret goes to text2. Tab
             // then enters the date field, already filled in, and its date must stay as typed.
             sale(w, QString(), QStringLiteral("1603"));
             click(w, "command1");
             EXPECT_EQ(focused(), QStringLiteral("text2"));
             retype(QStringLiteral("141"));
             tab();
             EXPECT_EQ(focused(), QStringLiteral("text3"));
             click(w, "command1");
         },
         {QStringLiteral("NON E' STATO INSERITO IL NUMERO DEL DOCUMENTO")}, "16/03", "141", "16/04"},
        {"sales invoice: a click back into N. doc., Registra",
         [] { return show(new mcfv); }, SalesBooks, {},
         [](QWidget* w) {
             sale(w, QStringLiteral("142"), QStringLiteral("1603"));
             clickInto(w, "text2");
             click(w, "command1");
         },
         {}, "16/03", "142", "16/04"},
        {"sales invoice: a document date after the registration date, a click back into N. doc., Registra",
         [] { return show(new mcfv); }, SalesBooks, {},
         [](QWidget* w) {
             sale(w, QStringLiteral("143"), QStringLiteral("2003"));
             clickInto(w, "text2");
             click(w, "command1");
         },
         {afterRegistration}, nullptr, nullptr, nullptr},
        {"deferred-VAT invoice: the number refused as registered, typed again, Tab onto Data doc., Registra",
         [] { return show(new mcfv5); }, SalesBooks,
         [](QWidget* w) {
             // Takes number 144, which the second document tries before its own.
             sale(w, QStringLiteral("144"), QString());
             click(w, "command1");
         },
         [](QWidget* w) {
             sale(w, QStringLiteral("145"), QStringLiteral("1603"));
             // The free number 145 is overwritten with the used one, refused on Tab and typed
             // again, all after the date was entered.
             clickInto(w, "text2");
             retype(QStringLiteral("144"));
             tab();
             EXPECT_EQ(focused(), QStringLiteral("text2"));
             retype(QStringLiteral("145"));
             tab();
             EXPECT_EQ(focused(), QStringLiteral("text3"));
             click(w, "command1");
         },
         {QStringLiteral("Fattura già registrata")}, "16/03", "145", "16/04"},
        {"customer credit note: a click back into Data doc. and into the credited invoice's Data, Tab out of each, Registra",
         [] { return show(new mccv); }, SalesBooks, {},
         [](QWidget* w) {
             // Both date fields are entered and left again with nothing typed, so each must keep
             // its own date: 16/03 for the document, 10/02 for the invoice credited.
             sale(w, QStringLiteral("146"), QStringLiteral("1603"), true);
             clickInto(w, "text3");
             tab();
             clickInto(w, "text8");
             tab();
             click(w, "command1");
         },
         {}, "16/03", "146", "16/03"},
        {"takings: the number refused as registered, typed again, Tab onto Data doc., Registra",
         [] { return show(new mcco); }, TakingsBooks,
         [](QWidget* w) {
             // Uses up one number of the "co1" counter, which last("co1") then gives as the number
             // already registered.
             takings(w, QString());
             click(w, "command1");
         },
         [](QWidget* w) {
             takings(w, QStringLiteral("1603"));
             // takings() ends in the row of amounts, so the number field has to be entered again
             // before it can be typed over.
             clickInto(w, "text2");
             retype(last("co1"));
             tab();
             EXPECT_EQ(focused(), QStringLiteral("text2"));
             retype(next("co1"));
             tab();
             EXPECT_EQ(focused(), QStringLiteral("text3"));
             click(w, "command1");
         },
         {QStringLiteral("Documento già registrato")}, "16/03", nullptr, nullptr},
        {"takings: a document date after the registration date, a click back into N. doc., Registra",
         [] { return show(new mcco); }, TakingsBooks, {},
         [](QWidget* w) {
             takings(w, QStringLiteral("2003"));
             clickInto(w, "text2");
             click(w, "command1");
         },
         {afterRegistration}, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* window = c.open();
        if (c.before) {
            c.before(window);
            // A message here would mean the first document was not posted cleanly, and the case
            // would then test something else.
            ASSERT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
        }
        // Counted after the first document, so that it is left out of the comparison. The mid()
        // calls below rely on new records coming last in a dump.
        const qsizetype journalBefore = dump("mc").size();
        const qsizetype registerBefore = dump(c.books.registerArchive).size();
        const qsizetype duesBefore = c.books.dueDates ? dump(c.books.dueDates).size() : 0;
        c.typeAndConfirm(window);
        QStringList shown;
        for (const auto& message : messages.shown)
            shown << message.text;
        EXPECT_EQ(shown, c.messages) << shown.join(u'\n').toStdString();
        // The message list is shared by all cases, so it is emptied before the next one compares
        // its own.
        messages.shown.clear();

        const QStringList journal = dump("mc").mid(journalBefore);
        const QStringList lines = dump(c.books.registerArchive).mid(registerBefore);
        const QStringList dues = c.books.dueDates ? dump(c.books.dueDates).mid(duesBefore) : QStringList();
        // A refusal must leave all three archives as they were. The case ends here, since there is
        // no date to look for in them or in the print.
        if (!c.posted) {
            EXPECT_TRUE(journal.isEmpty()) << journal.join(u'\n').toStdString();
            EXPECT_TRUE(lines.isEmpty());
            EXPECT_TRUE(dues.isEmpty());
            window->close();
            continue;
        }
        ASSERT_FALSE(journal.isEmpty());
        // Every journal line of the document carries its date, in the fourth part, not just the
        // first line.
        for (const QString& line : journal)
            EXPECT_EQ(line.split(QStringLiteral(" | ")).value(3), ymd(c.posted)) << line.toStdString();
        ASSERT_FALSE(lines.isEmpty());
        const QString stored = c.books.registerDateStored ? ymd(c.posted) : dmy(c.posted);
        for (const QString& line : lines)
            EXPECT_EQ(line.split(QStringLiteral(" | ")).value(c.books.registerDateMember), stored) << line.toStdString();
        if (c.due) {
            // The terms give exactly one due date. Its record holds the document's date in the
            // third part and the day due in the sixth.
            ASSERT_EQ(dues.size(), 1);
            const QStringList due = dues[0].split(QStringLiteral(" | "));
            EXPECT_EQ(due.value(2), ymd(c.posted)) << dues[0].toStdString();
            EXPECT_EQ(due.value(5), ymd(c.due)) << dues[0].toStdString();
        }
        // The register prints the document with the date typed.
        const QString printed = c.number ? u' ' + QLatin1String(c.number) + u' ' + dmy(c.posted) : dmy(c.posted) + u' ';
        const QStringList book = printedMarch(c.books.printed);
        // Otherwise these messages would be counted among those of the next case.
        messages.shown.clear();  // what the print says of the numbering
        EXPECT_TRUE(std::any_of(book.begin(), book.end(), [&](const QString& line) {
            return c.number ? line.contains(printed) : line.startsWith(printed);
        })) << book.join(u'\n').toStdString();
        window->close();
    }
}

} // namespace
