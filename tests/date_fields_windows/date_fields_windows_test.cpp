// The date fields that offer the working year, window by window, entered and left in the orders a
// user takes (Tab through a date typed, Shift+Tab back into it, a click on another field and Tab
// through it, a refusal then a correction or the date typed again at once, a date cleared): the
// date the field holds is the one the confirmation stores, as the archives hold it afterwards, and
// the one a list or a print starts or ends at. The revision windows' date fields, and the entry
// windows' registration dates, take a date typed again at once after a refusal too.
#include "assets/windows/DIMISBENE.h"
#include "books/windows/STGC.h"
#include "books/windows/visched.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/messages/ShowMessage.h"
#include "core/records/FixedAssetRecord.h"
#include "core/windows/lists/ListControl.h"
#include "core/windows/lists/ListViewControl.h"
#include "core/windows/lists/LongListControl.h"
#include "documents/CollectionPositions.h"
#include "documents/CollectionPosting.h"
#include "documents/windows/CollectionRevisionWindow.h"
#include "documents/windows/CollectionWindow.h"
#include "documents/windows/CollectionWindowDesign.h"
#include "documents/windows/MCFA.h"
#include "documents/windows/MCFA2.h"
#include "documents/windows/OnAccountWindow.h"
#include "documents/windows/mcca.h"
#include "documents/windows/mcca2.h"
#include "documents/windows/mcco.h"
#include "documents/windows/mcco2.h"
#include "documents/windows/mccv.h"
#include "documents/windows/mccv2.h"
#include "documents/windows/mcfv.h"
#include "documents/windows/mcfv2.h"
#include "documents/windows/mcfv5.h"
#include "documents/windows/mcfv52.h"
#include "documents_windows/DocumentWindowFixture.h"
#include "journal/AutoEntrySchemes.h"
#include "journal/windows/MCMG.h"
#include "journal/windows/MCMG2.h"
#include "journal/windows/MCXX.h"
#include "journal/windows/VMC.h"
#include "journal/windows/annsr.h"
#include "parties/StoredScheduleItems.h"
#include "parties/windows/REGSCA.h"
#include "parties/windows/STSCAD.h"
#include "parties/windows/VISSCA.h"
#include "support/FocusSteps.h"
#include "support/QtPrinters.h"
#include "support/ScriptedPrint.h"
#include "vat/windows/RMIVA.h"
#include "yearend/windows/ClosingDialog.h"
#include "yearend_windows/ClosingAccounts.h"

#include <QComboBox>
#include <QPointer>

#include <algorithm>
#include <functional>

namespace {

const QString Refused = QStringLiteral("La data inserita non è valida");
const QString CancellationNotice = QStringLiteral(
    "L'opzione richiesta annulla solo una riga di registrazione di prima nota senza effettuare l'aggiornamento dei valori contabili "
    "del piano dei conti e senza annullare l'eventuale movimento iva. Per effettuare una cancellazione completa di un articolo di "
    "prima nota si deve scegliere la voce Revisione del menù Prima nota.");

// Where a confirmation keeps its dates: the members of the records it writes or rewrites (only
// those whose member `keyMember` is `key`, when named).
struct Stored {
    ArchiveDefinition archive;
    std::vector<int> members;
    const char* key = nullptr;
    int keyMember = 0;  // the member `key` names
};

QStringList records(const ArchiveDefinition& archive)
{
    QStringList lines;
    archive_dump::dump(ArchiveFullName(archive), lines);
    return lines;
}

// The members asked for of each record written or changed since `before`, each different set once.
QStringList storedMembers(const Stored& stored, const QStringList& before)
{
    QStringList values;
    for (const QString& line : records(stored.archive)) {
        if (before.contains(line))
            continue;
        const QStringList members = line.split(QStringLiteral(" | "));
        if (stored.key && members.value(stored.keyMember) != QLatin1String(stored.key))
            continue;
        QStringList wanted;
        for (const int m : stored.members)
            wanted << members.value(m);
        if (!values.contains(wanted.join(u' ')))
            values << wanted.join(u' ');
    }
    return values;
}

class DateFields : public DocumentWindowTest {
protected:
    void SetUp() override
    {
        DocumentWindowTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(putPurchaseAndTakingsAccounts());
        // What a field left untouched takes: never a date the cases type.
        TodayText = QStringLiteral("28/12/") + year();
    }

    static QString ymd(const char* dayMonth) { return year() + QLatin1String(dayMonth).mid(2, 2) + QLatin1String(dayMonth).left(2); }
    static QString dmy(const char* dayMonth) { return QLatin1String(dayMonth).left(2) + u'/' + QLatin1String(dayMonth).mid(2, 2) + u'/' + year(); }
    static void tab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }
    static void backtab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab); }
    static void clickInto(QWidget* window, const char* name) { QTest::mouseClick(find<QWidget>(window, QLatin1String(name)), Qt::LeftButton); }
    static QString focused() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }
    static void typeDate(QWidget* window, const char* name, const char* digits)
    {
        DocumentWindowTest::typeDate(window, QLatin1String(name), QLatin1String(digits));
    }
    static void type(QWidget* window, const char* name, const QString& text) { JournalWindowTest::type(window, QLatin1String(name), text); }

    // The rows of a generic entry, 100 from "Vendita merci" to "Cassa Forlì", and "Registra".
    static void genericRows(QWidget* window)
    {
        type(window, "conto(0)", QStringLiteral("Vendita merci"));
        type(window, "dare(0)", QStringLiteral("100"));
        type(window, "conto(1)", QStringLiteral("Cassa Forlì"));
        type(window, "avere(1)", QStringLiteral("100"));
        LeaveByTab(QApplication::focusWidget());
        click(window, "command1");
    }
    // A generic entry registered on 15 March: `documentDate` takes the user through the document
    // date, then the rows.
    static std::function<void(QWidget*)> genericEntry(std::function<void(QWidget*)> documentDate)
    {
        return [documentDate](QWidget* window) {
            typeDate(window, "text1", "1503");
            documentDate(window);
            genericRows(window);
        };
    }

    // `field` typed "32/03", refused on leaving, then the date typed again by `again`, and left.
    static std::function<void(QWidget*)> refusedThen(const char* field, std::function<void(QWidget*)> again)
    {
        return [field, again](QWidget* w) {
            typeDate(w, field, "3203");
            tab();
            EXPECT_EQ(focused(), QLatin1String(field));
            again(w);
            tab();
        };
    }
    // ... a click on its day, and `day` typed there.
    static std::function<void(QWidget*)> mendedOnItsDay(const char* field, const char* day)
    {
        return refusedThen(field, [field, day](QWidget* w) { typeDate(w, field, day); });
    }
    // ... `digits` typed at once, as the field was given back.
    static std::function<void(QWidget*)> typedAgainAtOnce(const char* field, const char* digits)
    {
        return refusedThen(field, [digits](QWidget*) { TypeText(QApplication::focusWidget(), QLatin1String(digits)); });
    }
    // ... `dayMonth` and the year typed at once, the whole date, as a field without the year's
    // template takes it.
    static std::function<void(QWidget*)> wholeDateAgainAtOnce(const char* field, const char* dayMonth)
    {
        return refusedThen(field, [dayMonth](QWidget*) { TypeText(QApplication::focusWidget(), QLatin1String(dayMonth) + year()); });
    }
    // A sales invoice `number` registered on 17 March, its document date proposed: `documentDate`
    // takes the user through it, then the customer, one row and "Registra".
    static std::function<void(QWidget*)> salesInvoice(const char* number, std::function<void(QWidget*)> documentDate)
    {
        return [number, documentDate](QWidget* w) {
            typeDate(w, "text1", "1703");
            type(w, "text2", QLatin1String(number));
            tab();
            EXPECT_EQ(text(w, QStringLiteral("text3")), dmy("1703"));
            documentDate(w);
            type(w, "text5", QStringLiteral("Bianchi Srl"));
            typeRow(w, 0, QStringLiteral("Vendita merci"), QStringLiteral("100"), QStringLiteral("01"));
            click(w, "command1");
        };
    }
    // `field` holding its date selected whole, as the focus came to it: day and month typed over
    // it, then Tab.
    static std::function<void(QWidget*)> typedOverWhole(const char* field, const char* dayMonth)
    {
        return [field, dayMonth](QWidget*) {
            ASSERT_EQ(focused(), QLatin1String(field));
            auto* date = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            EXPECT_EQ(date->selectedText(), date->text());
            TypeText(date, QLatin1String(dayMonth));
            tab();
        };
    }
    // The rest of a purchase invoice `number` after its registration date: the protocol proposed,
    // the supplier, one row and "Registra".
    static void purchaseAfterItsDate(QWidget* w, const char* number)
    {
        clickInto(w, "text7");
        type(w, "text2", QLatin1String(number));
        type(w, "text5", QStringLiteral("Società Forlì Forniture"));
        typeRow(w, 0, QStringLiteral("Acquisto merci"), QStringLiteral("100"), QStringLiteral("01"));
        click(w, "command1");
    }
    // The rest of takings `number` after their registration date: the cash account, one row and
    // "Registra".
    static void takingsAfterTheirDate(QWidget* w, const char* number)
    {
        type(w, "text2", QLatin1String(number));
        type(w, "text5", QStringLiteral("Cassa Forlì"));
        typeRow(w, 0, QStringLiteral("Vendita merci"), QStringLiteral("100"), QStringLiteral("01"));
        click(w, "command1");
    }
    // Two documents registered one after the other, numbered 1 and 2: the first on 17 March, the
    // second on the registration date given back after "Registra" with 18 March typed over it.
    // `rest` types each after its registration date.
    static std::function<void(QWidget*)> oneAfterTheOther(void (*rest)(QWidget*, const char*))
    {
        return [rest](QWidget* w) {
            typeDate(w, "text1", "1703");
            rest(w, "1");
            typedOverWhole("text1", "1803")(w);
            rest(w, "2");
        };
    }
    // Data doc. typed, then entered again by Shift+Tab (selected whole), cleared with `key` and left.
    static std::function<void(QWidget*)> heldDateClearedWith(Qt::Key key)
    {
        return [key](QWidget* w) {
            typeDate(w, "text3", "1003");
            tab();
            backtab();
            QTest::keyClick(QApplication::focusWidget(), key);
            tab();
        };
    }

    // The control Tab reaches from `field` (after it) or Shift+Tab (before it, `after` false).
    static QWidget* tabStopBeside(QWidget* field, bool after)
    {
        QWidget* stop = field;
        do
            stop = after ? stop->nextInFocusChain() : stop->previousInFocusChain();
        while (stop != field && !((stop->focusPolicy() & Qt::TabFocus) && stop->isVisible() && stop->isEnabled()));
        return stop;
    }

    // A revision window, the entry it revises and the date fields it shows.
    struct RevisedField {
        const char* name;
        const char* again;  // day and month typed again
        Stored stored;       // where the revision keeps the date
        QStringList expected;
    };
    struct Revision {
        const char* what;
        std::function<void()> post;
        std::function<QWidget*()> open;
        std::vector<RevisedField> fields;
        QStringList opening = {};  // shown as it opens
    };
    std::vector<Revision> revisionWindows();
    // The entry `revision` revises posted with nothing shown, and its revision window opened on
    // it; `before`, the records of `stored` then. Null when the entry was not posted.
    QWidget* postAndRevise(const Revision& revision, const Stored& stored, QStringList& before);
    // Each date field of each revision window: the entry posted, the revision opened, `steps`
    // taking the user through the field to its date typed again; "Registra" stores that date,
    // having shown `shown` besides what the window shows as it opens.
    void reviseEachDateField(const std::function<void(QWidget*, MaskedEdit*, const RevisedField&)>& steps, const QStringList& shown);

    ScriptedPreview preview;
    ScriptedPrinter printer;
    int lastNumber = 20;  // the last document number of the entries revised
};

TEST_F(DateFields, TheDateAFieldHoldsIsTheOneStoredWhateverTheWayThroughIt)
{
    struct Case {
        const char* what;
        std::function<void()> prepare;  // the books the case needs besides the fixture's
        std::function<QWidget*()> open;
        std::function<void(QWidget*)> steps;  // up to and including the confirmation
        QStringList messages;                  // shown on the way, in order
        Stored stored;
        QStringList expected;  // the members stored, joined by a blank
    };
    const Case cases[] = {
        {"generic entry: Data doc. typed, a click on N. doc., Tab through Data doc.", {}, [] { return show(new MCMG); },
         genericEntry([](QWidget* w) {
             typeDate(w, "text3", "1003");
             clickInto(w, "text2");
             TypeText(QApplication::focusWidget(), QStringLiteral("9"));
             tab();
             EXPECT_EQ(focused(), QStringLiteral("text3"));
             tab();
         }),
         {}, {ArchiveDefs::JournalArchive, {1, 3}}, {ymd("1503") + u' ' + ymd("1003")}},
        {"generic entry: Data doc. typed, Tab on, Shift+Tab back into it, Tab", {}, [] { return show(new MCMG); },
         genericEntry([](QWidget* w) {
             typeDate(w, "text3", "1003");
             tab();
             backtab();
             EXPECT_EQ(focused(), QStringLiteral("text3"));
             tab();
         }),
         {}, {ArchiveDefs::JournalArchive, {1, 3}}, {ymd("1503") + u' ' + ymd("1003")}},
        {"generic entry: Data doc. refused, mended by a click on its day", {}, [] { return show(new MCMG); },
         genericEntry(mendedOnItsDay("text3", "10")),
         {Refused}, {ArchiveDefs::JournalArchive, {1, 3}}, {ymd("1503") + u' ' + ymd("1003")}},
        {"generic entry: Data doc. refused, typed again at once", {}, [] { return show(new MCMG); },
         genericEntry(typedAgainAtOnce("text3", "1003")),
         {Refused}, {ArchiveDefs::JournalArchive, {1, 3}}, {ymd("1503") + u' ' + ymd("1003")}},
        {"generic entry: Data reg. refused, typed again at once", {}, [] { return show(new MCMG); },
         genericEntry(wholeDateAgainAtOnce("text1", "1403")),
         {Refused}, {ArchiveDefs::JournalArchive, {1, 3}}, {ymd("1403") + u' ' + ymd("1403")}},
        // A held date cleared leaves the field with no date: left, it takes the registration date.
        {"generic entry: Data doc. typed, Shift+Tab back into it, cleared with Delete, Tab", {}, [] { return show(new MCMG); },
         genericEntry(heldDateClearedWith(Qt::Key_Delete)), {}, {ArchiveDefs::JournalArchive, {1, 3}}, {ymd("1503") + u' ' + ymd("1503")}},
        {"generic entry: Data doc. typed, Shift+Tab back into it, cleared with Backspace, Tab", {}, [] { return show(new MCMG); },
         genericEntry(heldDateClearedWith(Qt::Key_Backspace)), {}, {ArchiveDefs::JournalArchive, {1, 3}},
         {ymd("1503") + u' ' + ymd("1503")}},
        {"generic entry: Data doc. typed, each of its digits taken back with Backspace, Tab", {}, [] { return show(new MCMG); },
         genericEntry([](QWidget* w) {
             typeDate(w, "text3", "10032025");
             for (int digit = 0; digit < 8; ++digit)
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
             tab();
         }),
         {}, {ArchiveDefs::JournalArchive, {1, 3}}, {ymd("1503") + u' ' + ymd("1503")}},
        {"entry from a scheme: both dates typed, Shift+Tab back into Data reg., Tab through both",
         [] {
             AutoEntryScheme scheme;
             scheme.description = QStringLiteral("Giroconto");
             scheme.rows[0] = {QStringLiteral("Vendita merci"), {}, QStringLiteral("d")};
             scheme.rows[1] = {QStringLiteral("Cassa Forlì"), {}, QStringLiteral("a")};
             ASSERT_TRUE(SaveAutoEntryScheme(QStringLiteral("GIRO"), scheme));
         },
         [] { return show(new MCXX); },
         [](QWidget* w) {
             TypeText(find<QComboBox>(w, QStringLiteral("Combo1"))->lineEdit(), QStringLiteral("GIRO"));
             typeDate(w, "text1", "1503");
             type(w, "text2", QStringLiteral("9"));
             typeDate(w, "text3", "1003");
             backtab();
             backtab();
             EXPECT_EQ(focused(), QStringLiteral("text1"));
             tab();
             tab();
             EXPECT_EQ(focused(), QStringLiteral("text3"));
             tab();
             type(w, "dare(0)", QStringLiteral("100"));
             type(w, "avere(1)", QStringLiteral("100"));
             click(w, "command1");
         },
         {}, {ArchiveDefs::JournalArchive, {1, 3}}, {ymd("1503") + u' ' + ymd("1003")}},
        {"sales invoice: Data doc. proposed, typed over and refused, mended by a click on its day", {},
         [] { return show(new mcfv); }, salesInvoice("141", mendedOnItsDay("text3", "16")),
         {Refused}, {ArchiveDefs::JournalArchive, {1, 3}}, {ymd("1703") + u' ' + ymd("1603")}},
        {"sales invoice: Data doc. proposed, typed over and refused, typed again at once", {}, [] { return show(new mcfv); },
         salesInvoice("142", typedAgainAtOnce("text3", "1603")), {Refused}, {ArchiveDefs::JournalArchive, {1, 3}},
         {ymd("1703") + u' ' + ymd("1603")}},
        {"sales invoice: Data reg. refused, typed again at once", {}, [] { return show(new mcfv); },
         salesInvoice("143", wholeDateAgainAtOnce("text1", "1803")), {Refused}, {ArchiveDefs::JournalArchive, {1, 3}},
         {ymd("1803") + u' ' + ymd("1703")}},
        // A row's due date refused keeps the caret where the typing stopped, short of the year.
        {"collection: Scadenza of a typed row refused, typed again at once",
         [] { PutScheduleItem(ScheduleKind::CustomerRemittance, {QStringLiteral("00000002"), QStringLiteral("100014"), ymd("1703"),
                                                                 QStringLiteral("00103"), 305, ymd("3004"), {}, {}}); },
         [] { return show(new CollectionWindow(CustomerCollectionWindow())); },
         [](QWidget* w) {
             typeDate(w, "text1", "1204");
             type(w, "text5", QStringLiteral("Società Forlì"));
             type(w, "text7", QStringLiteral("Cassa Forlì"));
             type(w, "nfatt(0)", QStringLiteral("14"));
             typeDate(w, "dfatt(0)", "1703");
             tab();
             typedAgainAtOnce("dscad(0)", "3004")(w);
             type(w, "impfatt(0)", QStringLiteral("305"));
             tab();
             click(w, "command1");
         },
         {Refused}, {ArchiveDefs::CustomerRemittanceSchedule, {5, 6}}, {ymd("3004") + u' ' + ymd("1204")}},
        {"on-account collection: Data doc. typed, a click on N. doc., Tab through Data doc.",
         [] { PutScheduleItem(ScheduleKind::CustomerRemittance, {QStringLiteral("00000001"), QStringLiteral("100013"), ymd("1703"),
                                                                 QStringLiteral("00103"), 305, ymd("3004"), {}, {}}); },
         [] { return show(new OnAccountWindow(OnAccountCollectionWindow())); },
         [](QWidget* w) {
             typeDate(w, "text1", "1204");
             type(w, "text2", QStringLiteral("3"));
             typeDate(w, "text3", "0504");
             clickInto(w, "text2");
             tab();
             EXPECT_EQ(focused(), QStringLiteral("text3"));
             tab();
             type(w, "text5", QStringLiteral("Società Forlì"));
             type(w, "text6", QStringLiteral("100"));
             type(w, "text7", QStringLiteral("Cassa Forlì"));
             tab();
             auto* list = find<ListControl>(w, QStringLiteral("List1"));
             ASSERT_GT(list->count(), 0);
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
             click(w, "command1");
         },
         {}, {ArchiveDefs::JournalArchive, {1, 3}}, {ymd("1204") + u' ' + ymd("0504")}},
        {"due date registered by hand: Data fattura typed, Tab on, Shift+Tab back into it, Tab", {},
         [] { return show(new REGSCA); },
         [](QWidget* w) {
             type(w, "text1", QStringLiteral("Società Forlì"));
             type(w, "text2", QStringLiteral("13"));
             typeDate(w, "text3", "1703");
             tab();
             backtab();
             EXPECT_EQ(focused(), QStringLiteral("text3"));
             tab();
             type(w, "text4", QStringLiteral("305"));
             typeDate(w, "text5", "3004");
             tab();
             click(w, "command1");
         },
         {}, {ArchiveDefs::CustomerRemittanceSchedule, {2, 5}}, {ymd("1703") + u' ' + ymd("3004")}},
        {"VAT register by hand: Data doc. typed, Tab on, Shift+Tab back into it, Tab", {}, [] { return show(new RMIVA(false)); },
         [](QWidget* w) {
             typeDate(w, "text9", "1002");
             tab();
             type(w, "text2", QStringLiteral("15"));
             typeDate(w, "text3", "0302");
             tab();
             backtab();
             EXPECT_EQ(focused(), QStringLiteral("text3"));
             tab();
             type(w, "text4", QStringLiteral("7"));
             type(w, "text5", QStringLiteral("Società Forlì Forniture"));
             type(w, "text6", QStringLiteral("100"));
             type(w, "text7", QStringLiteral("01"));
             tab();
             click(w, "command1");
         },
         {}, {ArchiveDefs::PurchaseVatRegister, {12, 4}}, {dmy("1002") + u' ' + dmy("0302")}},
        {"asset disposal: Data typed, Tab on, Shift+Tab back into it, Tab",
         [] {
             OpenFixedAssetArchive();
             FixedAssetRecord asset;
             asset.Description = QStringLiteral("Tornio");
             asset.PurchaseDate = QStringLiteral("01/01/2011");
             asset.Cost = asset.ToDepreciate = 1000;
             asset.DepreciationPercent = 20;
             EXPECT_EQ(VmxPut(FixedAssetArchive.Handle, QStringLiteral("00001"), asset, WriteMode::Insert), 0);
             CloseFixedAssetArchive();
         },
         [] { return show(new DIMISBENE); },
         [this](QWidget* w) {
             type(w, "text17", QStringLiteral("Tornio"));
             tab();
             EXPECT_EQ(focused(), QStringLiteral("text4"));
             typeDate(w, "text4", "1503");
             tab();
             backtab();
             EXPECT_EQ(focused(), QStringLiteral("text4"));
             tab();
             messages.queueAnswer(MessageResult::Yes);
             click(w, "command1");
         },
         {QStringLiteral("Il bene ammortizzabile sarà dismesso definitivamente e non potrà essere annullata l'operazione. Confermare?")},
         {ArchiveDefs::FixedAssetArchive, {15}}, {dmy("1503")}},
        {"closing entry: Data registrazione typed, Tab on, Shift+Tab back into it, OK",
         [] { ASSERT_NO_FATAL_FAILURE(PutClosingAccounts()); },
         [] { return show(new ClosingDialog(ClosingKind::IncomeStatement)); },
         [](QWidget* w) {
             typeDate(w, "text1", "3012");
             tab();
             backtab();
             EXPECT_EQ(focused(), QStringLiteral("text1"));
             tab();
             click(w, "command1");
         },
         {QStringLiteral("L'operazione successiva è la registrazione dell'articolo: Profitti e perdite a utile/perdita d'esercizio")},
         {ArchiveDefs::JournalArchive, {1}}, {ymd("3012")}},
        // Day and month typed over a registration date selected whole take the working year: the
        // date given back after "Registra", reached again with Shift+Tab, given back after a refusal.
        {"generic entry: Data reg. given back after Registra, day and month typed over it", {}, [] { return show(new MCMG); },
         [](QWidget* w) {
             genericEntry([](QWidget* window) { typeDate(window, "text3", "1003"); })(w);
             typedOverWhole("text1", "1603")(w);
             genericRows(w);
         },
         {}, {ArchiveDefs::JournalArchive, {1, 3}}, {ymd("1503") + u' ' + ymd("1003"), ymd("1603") + u' ' + ymd("1603")}},
        {"generic entry: Data reg. typed, Tab on, Shift+Tab back into it, day and month typed over it", {},
         [] { return show(new MCMG); },
         [](QWidget* w) {
             typeDate(w, "text1", "1503");
             tab();
             backtab();
             typedOverWhole("text1", "1603")(w);
             genericRows(w);
         },
         {}, {ArchiveDefs::JournalArchive, {1, 3}}, {ymd("1603") + u' ' + ymd("1603")}},
        {"generic entry: Data reg. refused, day and month typed again at once", {}, [] { return show(new MCMG); },
         genericEntry(typedAgainAtOnce("text1", "1403")),
         {Refused}, {ArchiveDefs::JournalArchive, {1, 3}}, {ymd("1403") + u' ' + ymd("1403")}},
        {"sales invoice: Data reg. given back after Registra, day and month typed over it", {}, [] { return show(new mcfv); },
         [](QWidget* w) {
             salesInvoice("144", [](QWidget*) { tab(); })(w);
             typedOverWhole("text1", "1803")(w);
             type(w, "text2", QStringLiteral("145"));
             tab();
             EXPECT_EQ(text(w, QStringLiteral("text3")), dmy("1803"));
             type(w, "text5", QStringLiteral("Bianchi Srl"));
             typeRow(w, 0, QStringLiteral("Vendita merci"), QStringLiteral("100"), QStringLiteral("01"));
             click(w, "command1");
         },
         {}, {ArchiveDefs::JournalArchive, {1, 3}}, {ymd("1703") + u' ' + ymd("1703"), ymd("1803") + u' ' + ymd("1803")}},
        {"purchase invoice: Data reg. given back after Registra, day and month typed over it", {}, [] { return show(new MCFA); },
         oneAfterTheOther(purchaseAfterItsDate), {}, {ArchiveDefs::JournalArchive, {1, 3}},
         {ymd("1703") + u' ' + ymd("1703"), ymd("1803") + u' ' + ymd("1803")}},
        {"takings: Data reg. given back after Registra, day and month typed over it", {}, [] { return show(new mcco); },
         oneAfterTheOther(takingsAfterTheirDate), {}, {ArchiveDefs::JournalArchive, {1, 3}},
         {ymd("1703") + u' ' + ymd("1703"), ymd("1803") + u' ' + ymd("1803")}},
        {"journal book printed for good: both dates typed, Shift+Tab back into Dalla data, Tab through both",
         [] { putJournalLine(1, QStringLiteral("1001"), 10, 0); },
         [] { return show(new STGC); },
         [](QWidget* w) {
             typeDate(w, "text1", "0101");
             tab();
             typeDate(w, "text2", "3101");
             backtab();
             EXPECT_EQ(focused(), QStringLiteral("text1"));
             tab();
             tab();
             clickInto(w, "Check1");
             click(w, "command1");
         },
         {}, {ArchiveDefs::CounterArchive, {2}, "giornale"}, {ymd("3101")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.prepare) {
            ASSERT_NO_FATAL_FAILURE(c.prepare());
        }
        const QStringList before = records(c.stored.archive);
        QPointer<QWidget> window = c.open();
        c.steps(window);
        EXPECT_EQ(messages.texts(), c.messages) << messages.texts().join(u'\n').toStdString();
        messages.shown.clear();
        EXPECT_EQ(storedMembers(c.stored, before), c.expected) << records(c.stored.archive).join(u'\n').toStdString();
        if (window)
            window->close();
    }
}

// A click from another window straight into a control of an entry window enters that control and
// leaves the one the focus was in, as a click inside the window does: an empty date offers the
// working year, the takings number is proposed, an amount is kept in its row, and "Registra"
// clicked that way acts only once the field it left was checked.
TEST_F(DateFields, AControlClickedFromAnotherWindowIsEnteredAndTheOneLeftChecked)
{
    const auto rowsUpToTheLastAmount = [](QWidget* w) {
        type(w, "conto(0)", QStringLiteral("Vendita merci"));
        type(w, "dare(0)", QStringLiteral("100"));
        type(w, "conto(1)", QStringLiteral("Cassa Forlì"));
        type(w, "avere(1)", QStringLiteral("100"));
    };
    struct Case {
        const char* what;
        std::function<QWidget*()> open;
        std::function<void(QWidget*)> steps;  // up to and including the confirmation
        Stored stored;
        QStringList expected;
    };
    const Case cases[] = {
        {"generic entry: an empty Data doc. clicked, day and month typed", [] { return show(new MCMG); },
         [](QWidget* w) {
             typeDate(w, "text1", "1503");
             ClickFromAnotherWindow(find<QWidget>(w, QStringLiteral("text3")), QPoint(2, 5));
             ASSERT_EQ(focused(), QStringLiteral("text3"));
             EXPECT_EQ(text(w, QStringLiteral("text3")), YearDateMask);
             TypeText(QApplication::focusWidget(), QStringLiteral("1003"));
             tab();
             genericRows(w);
         },
         {ArchiveDefs::JournalArchive, {1, 3}}, {ymd("1503") + u' ' + ymd("1003")}},
        {"generic entry: the last amount typed, Descrizione clicked, then Registra", [] { return show(new MCMG); },
         [&rowsUpToTheLastAmount](QWidget* w) {
             typeDate(w, "text1", "1503");
             rowsUpToTheLastAmount(w);
             ClickFromAnotherWindow(find<QWidget>(w, QStringLiteral("text4")));
             EXPECT_EQ(focused(), QStringLiteral("text4"));
             click(w, "command1");
         },
         {ArchiveDefs::JournalArchive, {1, 6, 7}}, {ymd("1503") + QStringLiteral(" 100 0"), ymd("1503") + QStringLiteral(" 0 100")}},
        {"generic entry: the last amount typed, Registra clicked", [] { return show(new MCMG); },
         [&rowsUpToTheLastAmount](QWidget* w) {
             typeDate(w, "text1", "1503");
             rowsUpToTheLastAmount(w);
             ClickFromAnotherWindow(find<QWidget>(w, QStringLiteral("command1")));
         },
         {ArchiveDefs::JournalArchive, {1, 6, 7}}, {ymd("1503") + QStringLiteral(" 100 0"), ymd("1503") + QStringLiteral(" 0 100")}},
        {"takings: N. doc. clicked, the number proposed", [] { return show(new mcco); },
         [](QWidget* w) {
             typeDate(w, "text1", "1703");
             ClickFromAnotherWindow(find<QWidget>(w, QStringLiteral("text2")));
             EXPECT_EQ(text(w, QStringLiteral("text2")), QStringLiteral("1"));
             type(w, "text5", QStringLiteral("Cassa Forlì"));
             typeRow(w, 0, QStringLiteral("Vendita merci"), QStringLiteral("100"), QStringLiteral("01"));
             click(w, "command1");
         },
         {ArchiveDefs::JournalArchive, {1, 2}}, {ymd("1703") + QStringLiteral(" 000001")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList before = records(c.stored.archive);
        QPointer<QWidget> window = c.open();
        c.steps(window);
        EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'\n').toStdString();
        messages.shown.clear();
        EXPECT_EQ(storedMembers(c.stored, before), c.expected) << records(c.stored.archive).join(u'\n').toStdString();
        if (window)
            window->close();
    }
}

// The list and print windows store nothing: the range they take is what they show, here the
// lines that fall in it (journal lines of 10 January and 10 March, due dates of 15 February and
// 30 April).
TEST_F(DateFields, AListOrAPrintTakesTheRangeItsFieldsHoldWhateverTheWayThroughThem)
{
    putJournalLine(1, QStringLiteral("1001"), 10, 0);
    putJournalLine(2, QStringLiteral("1003"), 10, 0);
    PutScheduleItems(ScheduleKind::CustomerRemittance,
                     {{QStringLiteral("00000001"), QStringLiteral("100012"), ymd("1002"), QStringLiteral("00103"), 100, ymd("1502"), {}, {}},
                      {QStringLiteral("00000002"), QStringLiteral("100013"), ymd("1703"), QStringLiteral("00103"), 305, ymd("3004"), {}, {}}});
    const auto listed = [](const char* name) {
        return [name](QWidget* w) -> int {
            QWidget* list = find<QWidget>(w, QLatin1String(name));
            if (auto* l = qobject_cast<ListControl*>(list))
                return l->ListCount();
            if (auto* l = qobject_cast<LongListControl*>(list))
                return l->ListCount();
            return qobject_cast<ListViewControl*>(list)->ListCount();
        };
    };
    struct Case {
        const char* what;
        std::function<QWidget*()> open;
        std::function<void(QWidget*)> steps;
        QStringList messages;
        std::vector<std::pair<const char*, QString>> fields;  // what the date fields hold at the end
        std::function<int(QWidget*)> shown;                   // the lines listed or printed in the range
        int expected;
    };
    // The lines of the print preview that name 30 April.
    const auto printedOn30April = [this](QWidget*) {
        int lines = 0;
        for (const auto& document : preview.shown) {
            for (int page = 1; page <= document.pageCount(); ++page)
                lines += int(document.pageText(page).filter(dmy("3004")).size());
        }
        return lines;
    };
    const Case cases[] = {
        {"due dates view: Dalla scadenza typed, Tab on, Shift+Tab back into it, Tab", [] { return show(new VISSCA); },
         [](QWidget* w) {
             typeDate(w, "text1", "0103");
             tab();
             backtab();
             EXPECT_EQ(focused(), QStringLiteral("text1"));
             tab();
         },
         {}, {{"text1", dmy("0103")}}, listed("List1"), 1},
        {"due dates print: both dates typed, Shift+Tab back into Dalla scadenza, Tab through both",
         [] { return show(new STSCAD); },
         [this](QWidget* w) {
             typeDate(w, "text1", "0103");
             tab();
             typeDate(w, "text2", "3004");
             backtab();
             EXPECT_EQ(focused(), QStringLiteral("text1"));
             tab();
             tab();
             clickInto(w, "Check1");
             preview.shown.clear();
             click(w, "command1");
         },
         {}, {{"text1", dmy("0103")}, {"text2", dmy("3004")}}, printedOn30April, 1},
        {"due dates print: Dalla scadenza typed, Tab into Alla scadenza, OK clicked from it at once",
         [] { return show(new STSCAD); },
         [this](QWidget* w) {
             clickInto(w, "Check1");
             typeDate(w, "text1", "3004");
             tab();
             EXPECT_EQ(focused(), QStringLiteral("text2"));
             preview.shown.clear();
             click(w, "command1");
         },
         {}, {{"text1", dmy("3004")}, {"text2", dmy("3004")}}, printedOn30April, 1},
        {"journal view: both dates typed, Shift+Tab back into Dalla data, Tab through both", [] { return show(new VMC); },
         [](QWidget* w) {
             typeDate(w, "text1", "0103");
             tab();
             typeDate(w, "text2", "3103");
             backtab();
             EXPECT_EQ(focused(), QStringLiteral("text1"));
             tab();
             tab();
         },
         {}, {{"text1", dmy("0103")}, {"text2", dmy("3103")}}, listed("XPLV1"), 2},
        {"single line cancellation: Dalla data refused, mended by a click on its day", [] { return show(new annsr); },
         mendedOnItsDay("text1", "01"), {CancellationNotice, Refused}, {{"text1", dmy("0103")}}, listed("List1"), 2},
        {"single line cancellation: Dalla data refused, typed again at once", [] { return show(new annsr); },
         typedAgainAtOnce("text1", "0103"), {CancellationNotice, Refused}, {{"text1", dmy("0103")}}, listed("List1"), 2},
        {"account card: Dalla data typed, Tab on, a click back into it, Tab", [] { return show(new visched(visched::Account::ByName)); },
         [](QWidget* w) {
             type(w, "text2", QStringLiteral("Iva acquisti"));
             tab();
             EXPECT_EQ(focused(), QStringLiteral("text1"));
             typeDate(w, "text1", "0103");
             tab();
             clickInto(w, "text1");
             tab();
         },
         {}, {{"text1", dmy("0103")}}, listed("XPLV1"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QPointer<QWidget> window = c.open();
        c.steps(window);
        EXPECT_EQ(messages.texts(), c.messages) << messages.texts().join(u'\n').toStdString();
        messages.shown.clear();
        for (const auto& [field, date] : c.fields)
            EXPECT_EQ(text(window, QLatin1String(field)), date) << field;
        EXPECT_EQ(c.shown(window), c.expected);
        window->close();
    }
}

// The revision windows and their date fields. Each entry is posted as its entry window posts it,
// its document under a number of its own: registered on 15 March, its document of 10 March, the
// invoice it credits or collects of 10 February.
std::vector<DateFields::Revision> DateFields::revisionWindows()
{
    const auto document = [this](std::function<QWidget*()> open, std::function<void(QWidget*)> rest) {
        return [this, open, rest] {
            QWidget* w = open();
            type(w, "text1", QStringLiteral("1503") + year());
            type(w, "text2", QString::number(++lastNumber));
            typeDate(w, "text3", "1003");
            rest(w);
            click(w, "command1");
            w->close();
        };
    };
    const auto sold = [](const char* party) {
        return [party](QWidget* w) {
            type(w, "text5", QString::fromUtf8(party));
            typeRow(w, 0, QStringLiteral("Vendita merci"), QStringLiteral("100"), QStringLiteral("01"));
        };
    };
    const auto bought = [](QWidget* w) {
        QTest::mouseClick(find<QWidget>(w, QStringLiteral("text7")), Qt::LeftButton);  // the protocol proposed
        type(w, "text5", QStringLiteral("Società Forlì Forniture"));
        typeRow(w, 0, QStringLiteral("Acquisto merci"), QStringLiteral("100"), QStringLiteral("01"));
    };
    const auto crediting = [](const char* number, const char* date, std::function<void(QWidget*)> rest) {
        return [number, date, rest](QWidget* w) {
            type(w, number, QStringLiteral("12"));
            typeDate(w, date, "1002");
            rest(w);
        };
    };
    const auto generic = [] {
        QWidget* w = show(new MCMG);
        genericEntry([](QWidget* window) {
            type(window, "text2", QStringLiteral("9"));
            typeDate(window, "text3", "1003");
        })(w);
        w->close();
    };
    const auto collection = [](const CollectionKind& kind, const CollectionPositions& positions, const char* party) {
        return [&kind, &positions, party] {
            CollectionRows rows;
            rows[0] = {QStringLiteral("12"), dmy("1002"), {}, QStringLiteral("100,00"), {}, Money::fromCents(10000), {}, {}};
            const CollectionHeader header{dmy("1503"), QStringLiteral("7"), dmy("1003"), QStringLiteral("Incasso"),
                                          QString::fromUtf8(party), QStringLiteral("Cassa Forlì"), Money::fromCents(10000)};
            ASSERT_TRUE(PostCollection(kind, header, rows, positions).posted);
        };
    };
    const auto revising = [](const CollectionWindowDesign& design) {
        return [&design] { return show(new CollectionRevisionWindow(design)); };
    };
    const QString notUpdated = QStringLiteral("Lo scadenzario non viene aggiornato");

    // Where the revision keeps each date: the registration and document dates of every line, the
    // reference to the invoice on the party's line.
    const Stored dates{ArchiveDefs::JournalArchive, {1, 3}};
    const RevisedField registration{"text1", "1603", dates, {ymd("1603") + u' ' + ymd("1003")}};
    const RevisedField documentDate{"text3", "1203", dates, {ymd("1503") + u' ' + ymd("1203")}};
    const auto invoiceDate = [](const char* name, const char* party) {
        return RevisedField{name, "1202", {ArchiveDefs::JournalArchive, {10}, party, 5},
                            {QLatin1String(party) + ymd("1202") + QStringLiteral("000012")}};
    };
    return {
        {"generic entry", generic, [] { return show(new MCMG2); }, {registration, documentDate}},
        {"sales invoice", document([] { return show(new mcfv); }, sold("Società Forlì")), [] { return show(new mcfv2); },
         {registration, documentDate}},
        {"deferred-VAT sales invoice", document([] { return show(new mcfv5); }, sold("Società Forlì")), [] { return show(new mcfv52); },
         {registration, documentDate}},
        {"customer credit note", document([] { return show(new mccv); }, crediting("text7", "text8", sold("Società Forlì"))),
         [] { return show(new mccv2); }, {registration, documentDate, invoiceDate("text8", "00103")}},
        {"purchase invoice", document([] { return show(new MCFA); }, bought), [] { return show(new MCFA2); }, {registration, documentDate}},
        {"supplier credit note", document([] { return show(new mcca); }, crediting("text8", "text9", bought)), [] { return show(new mcca2); },
         {registration, documentDate, invoiceDate("text9", "00202")}},
        {"takings", document([] { return show(new mcco); }, sold("Cassa Forlì")), [] { return show(new mcco2); }, {registration, documentDate}},
        {"collection", collection(CustomerCollection(), CustomerCollectionPositions, "Società Forlì"),
         revising(CustomerCollectionRevisionWindow()), {registration, documentDate, invoiceDate("dfatt(0)", "00103")}, {notUpdated}},
        {"payment", collection(SupplierPayment(), SupplierPaymentPositions, "Società Forlì Forniture"),
         revising(SupplierPaymentRevisionWindow()), {registration, documentDate, invoiceDate("dfatt(0)", "00202")}, {notUpdated}},
    };
}

QWidget* DateFields::postAndRevise(const Revision& revision, const Stored& stored, QStringList& before)
{
    messages.shown.clear();
    const QStringList journal = records(ArchiveDefs::JournalArchive);
    revision.post();
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'\n').toStdString();
    const QStringList posted = records(ArchiveDefs::JournalArchive);
    const auto first = std::find_if(posted.begin(), posted.end(), [&journal](const QString& line) { return !journal.contains(line); });
    if (HasFatalFailure() || first == posted.end()) {
        ADD_FAILURE() << "the entry to revise was not posted";
        return nullptr;
    }
    SelectedEntryNumber = first->split(QStringLiteral(" | ")).value(8);
    before = records(stored.archive);
    QWidget* window = revision.open();
    EXPECT_TRUE(window && window->isVisible());
    return window;
}

void DateFields::reviseEachDateField(const std::function<void(QWidget*, MaskedEdit*, const RevisedField&)>& steps,
                                     const QStringList& shown)
{
    for (const Revision& r : revisionWindows()) {
        for (const RevisedField& f : r.fields) {
            SCOPED_TRACE(std::string(r.what) + ", " + f.name);
            QStringList before;
            QPointer<QWidget> window = postAndRevise(r, f.stored, before);
            ASSERT_TRUE(window);
            auto* field = find<MaskedEdit>(window, QLatin1String(f.name));
            steps(window, field, f);
            EXPECT_EQ(field->text(), dmy(f.again));
            click(window, "command1");
            EXPECT_EQ(messages.texts(), r.opening + shown);
            EXPECT_EQ(storedMembers(f.stored, before), f.expected) << records(f.stored.archive).join(u'\n').toStdString();
            EXPECT_FALSE(window && window->isVisible()) << "the revision is still open";
            if (window)
                window->close();
        }
    }
}

// The revision windows' date fields, masked from the start, hold the dates of the entry revised.
// A date refused on leaving is given back to its field, and the date typed again at once, day,
// month and year, goes over it whole: the revision stores it.
TEST_F(DateFields, ARevisionStoresTheDateTypedAgainAtOnceAfterARefusal)
{
    reviseEachDateField(
        [](QWidget* window, MaskedEdit*, const RevisedField& f) { wholeDateAgainAtOnce(f.name, f.again)(window); },
        {Refused});
}

// The same date fields reached with Tab from the field before them (the registration date, the
// first, with Shift+Tab from the one after it) hold their date selected whole: day and month typed
// over it take the working year, and the revision stores that date.
TEST_F(DateFields, ARevisionTakesDayAndMonthTypedOverADateWithTheWorkingYear)
{
    reviseEachDateField(
        [](QWidget*, MaskedEdit* field, const RevisedField& f) {
            const bool first = field->objectName() == QLatin1String("text1");
            tabStopBeside(field, first)->setFocus(Qt::OtherFocusReason);
            first ? backtab() : tab();
            ASSERT_EQ(QApplication::focusWidget(), field);
            EXPECT_EQ(field->selectedText(), field->text());
            TypeText(field, QLatin1String(f.again));
        },
        {});
}

} // namespace
