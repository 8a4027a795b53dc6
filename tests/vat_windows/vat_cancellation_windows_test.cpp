// The cancellation windows, the deferred-VAT position and the takings summary as a user works
// them: questions answered No and Yes, the rows of each filter and their copy into the sheet,
// the rows of each rate.
#include "core/RunValues.h"
#include "core/dates/ItalianNames.h"
#include "core/dates/MonthNames.h"
#include "core/sheet/SheetModel.h"
#include "core/sheet/windows/F1Book1.h"
#include "core/sheet/windows/Foglio.h"
#include "core/windows/look/Twips.h"
#include "documents_windows/DocumentWindowFixture.h"
#include "shell/windows/LibraryWindows.h"
#include "shell/windows/MenuDispatcher.h"
#include "support/ChosenCompany.h"
#include "vat/ManualVatLine.h"
#include "vat/windows/ANNRIVA.h"
#include "vat/windows/RIEPCORR.h"
#include "vat/windows/VISIVAS.h"
#include "vat/windows/VatWindows.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRadioButton>
#include <QTreeView>

#include <algorithm>

namespace {

// Works the VAT cancellation, deferred-VAT and takings windows by simulated mouse and keyboard
// against archives that the tests fill through RegisterManualVatLine. A test writes its lines
// first, then shows a window through opened(), which drops the messages of the opening, and then
// fills the fields as a user would. Answers to questions are queued before the click that raises
// them. The outcome is read from three places: the messages recorded, the controls or the sheet,
// and the number of records left in the archives. A window held in a QPointer also tells by
// turning null that it has closed and been deleted.
class VatWindows : public DocumentWindowTest {
protected:
    void SetUp() override
    {
        DocumentWindowTest::SetUp();
        RegisterLibraryWindows();
    }
    // Invoice `number` of register 1 dated 3 February, with its deferred-VAT record when asked.
    static void salesLine(qint64 number, bool deferred, const char* code = "01")
    {
        // The registration date, 10 February, differs on purpose from the document date, 3
        // February: a search by the invoice's date cannot succeed by matching the wrong one.
        // Taxable 100 and VAT 22 give the 122,00 that the sheet test expects.
        const ManualVatLine line{.kind = ManualRegister::Sales,
                                 .vatRegister = QStringLiteral("1"),
                                 .registrationDate = date("10/02"),
                                 .documentNumber = number,
                                 .documentDate = date("03/02"),
                                 .protocol = 0,
                                 .partyName = QStringLiteral("Società Forlì"),
                                 .taxable = Money::fromDouble(100),
                                 .vatCode = QLatin1String(code),
                                 .vat = Money::fromDouble(22),
                                 .deferredVat = deferred};
        // A fatal assertion inside a helper leaves the helper, not the test that called it. The
        // test then goes on without its line, and its later counts fail as well.
        ASSERT_EQ(RegisterManualVatLine(line), ManualVatResult::Written);
    }
    // The year comes from CurrentYear, so "03/02" becomes "03/02/" followed by that year and the
    // tests are not tied to one year.
    static QString date(const char* dayAndMonth) { return QLatin1String(dayAndMonth) + QLatin1Char('/') + CurrentYear; }
    static int records(const QString& path)
    {
        // The dump has one line more than there are records, hence the one taken off: three lines
        // mean two records. A dump that gave no line at all would return -1, so an expected 0 also
        // shows that the dump wrote something.
        QStringList lines;
        archive_dump::dump(path, lines);
        return int(lines.size()) - 1;
    }
    // The path of the sales lines carries the year before the company code; that of the
    // deferred-VAT records has the company code alone.
    static int salesLines() { return records(DataPath + CurrentYear + CompanyCode + QLatin1String("iv")); }
    static int deferredRecords() { return records(DataPath + CompanyCode + QLatin1String("is")); }
    // Shows the window and hands back the same pointer, so that a test can create and keep it in
    // one line. The messages are emptied after the pending events have run: otherwise the warning
    // would be counted by the tests that expect exactly one box.
    template <class W> W* opened(W* window)
    {
        show(window);
        QApplication::processEvents();  // the warning on opening
        messages.shown.clear();
        return window;
    }
    // Tab goes to whichever widget has the focus after the typing, so the field is left and what
    // the window does on leaving it has happened before the next step.
    static void enter(QWidget* window, const char* name, const QString& text)
    {
        type(window, QLatin1String(name), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // Types the digits alone, from the first position: "03/02/2011" goes in as 03022011. The field
    // is not left here, so the next click or key of the test is what leaves it.
    static void typeWholeDate(QWidget* window, const QString& text)
    {
        auto* field = find<MaskedEdit>(window, QStringLiteral("text3"));
        field->setFocus();
        field->setCursorPosition(0);
        TypeText(field, QString(text).remove(QLatin1Char('/')));
    }
    // The sales register chosen, and invoice `number` of 3 February.
    static void chooseSalesInvoice(QWidget* window, const QString& number)
    {
        // The option comes first because the date field is enabled for sales only. The register
        // field is not touched: it keeps the 1 it offers, which is the register salesLine() writes
        // to.
        QTest::mouseClick(find<QRadioButton>(window, QStringLiteral("Option2")), Qt::LeftButton);
        enter(window, "text2", number);
        typeWholeDate(window, date("03/02"));
    }
};

TEST_F(VatWindows, SalesInvoiceCancelledWithItsRecord)
{
    // Two lines of the same invoice with different VAT codes, of which the first alone brings a
    // deferred-VAT record. The question must therefore count 2 lines and mention the record
    // besides.
    salesLine(15, true);
    salesLine(15, false, "05");
    QPointer<ANNRIVA> window = opened(new ANNRIVA);
    QTest::mouseClick(find<QRadioButton>(window, QStringLiteral("Option2")), Qt::LeftButton);
    enter(window, "text2", QStringLiteral("15"));
    typeWholeDate(window, date("03/02"));
    // The question is asked and answered while the click is being handled, so its answer must
    // already be waiting.
    messages.queueAnswer(MessageResult::No);
    click(window, "command1");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("Sono state trovate n. 2 registrazione/i. E' stata trovata anche")));
    EXPECT_EQ(salesLines(), 2);
    // After No the window is still open with its fields filled, and the second press below uses
    // them again without retyping.
    ASSERT_TRUE(window);
    messages.queueAnswer(MessageResult::Yes);
    click(window, "command1");
    // The pending events are handled before the pointer is read, as the deletion of the window
    // need not be finished when the click returns.
    QApplication::processEvents();
    EXPECT_FALSE(window);
    // One Yes removes both lines of the invoice and its deferred-VAT record together.
    EXPECT_EQ(salesLines(), 0);
    EXPECT_EQ(deferredRecords(), 0);
}

// "&Elimina" pressed from the register emptied, clicked or by Alt+E, acts on what the window
// shows: an empty register, a beep, the focus there, no question and nothing deleted. Left, the
// field shows register 1 again, and the invoice is found in it.
TEST_F(VatWindows, AnEmptiedRegisterIsRefusedByTheCancellation)
{
    salesLine(15, false);
    QPointer<ANNRIVA> window = opened(new ANNRIVA);
    chooseSalesInvoice(window, QStringLiteral("15"));
    auto* registerField = find<EditField>(window, QStringLiteral("text1"));
    // Both ways run on the same window, one after the other. The first ends with the register
    // empty and focused, and the second empties it again from there.
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Alt+E" : "a click on Elimina");
        QTest::mouseClick(registerField, Qt::LeftButton);
        registerField->selectAll();
        QTest::keyClick(registerField, Qt::Key_Backspace);
        ASSERT_EQ(registerField->text(), QString());
        // Set to zero after the emptying, so the single beep expected below can come from the
        // press of the button alone.
        messages.beeps = 0;
        auto* elimina = find<QPushButton>(window, QStringLiteral("command1"));
        if (byKey)
            QTest::keyClick(registerField, Qt::Key_E, Qt::AltModifier);
        else
            QTest::mouseClick(elimina, Qt::LeftButton);
        // Qt answers a button's Alt key with an animated click: the button stays down for a moment
        // and the click is signalled when it comes up. Without this wait the Alt+E pass would look
        // at the beeps before the window had acted.
        EXPECT_TRUE(QTest::qWaitFor([elimina] { return !elimina->isDown(); }));
        EXPECT_EQ(messages.beeps, 1);
        // The text after the arrows is evaluated only when the expectation fails, so front() is
        // not called on an empty list.
        EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
        EXPECT_EQ(QApplication::focusWidget(), registerField);
        EXPECT_EQ(registerField->text(), QString());
    }
    // Leaving the empty field brings back register 1. The cancellation is then pressed again, to
    // show that the earlier refusals left the invoice number and date usable.
    QTest::keyClick(registerField, Qt::Key_Tab);
    EXPECT_EQ(registerField->text(), QStringLiteral("1"));
    // No is enough here: the question proves that the invoice was found, and the line must still
    // be there afterwards.
    messages.queueAnswer(MessageResult::No);
    click(window, "command1");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("Sono state trovate n. 1 registrazione/i."))) << messages.shown[0].text.toStdString();
    EXPECT_EQ(salesLines(), 1);
    window->close();
}

// The invoice date is used for sales only: out of use it shows light grey and holds nothing.
TEST_F(VatWindows, TheInvoiceDateIsGreyOutsideSales)
{
    auto* window = opened(new ANNRIVA);
    auto* dateField = find<MaskedEdit>(window, QStringLiteral("text3"));
    const QColor grey(224, 224, 224);
    // The window opens on a register other than sales, so the date starts disabled.
    EXPECT_FALSE(dateField->isEnabled());
    EXPECT_EQ(dateField->palette().color(QPalette::Base), grey);
    QTest::mouseClick(find<QRadioButton>(window, QStringLiteral("Option2")), Qt::LeftButton);
    EXPECT_TRUE(dateField->isEnabled());
    EXPECT_NE(dateField->palette().color(QPalette::Base), grey);
    // A date is typed before the register changes, so that the empty field checked at the end is
    // the result of the change and not of a field never filled.
    typeWholeDate(window, date("03/02"));
    QTest::mouseClick(find<QRadioButton>(window, QStringLiteral("Option3")), Qt::LeftButton);
    EXPECT_FALSE(dateField->isEnabled());
    EXPECT_EQ(dateField->palette().color(QPalette::Base), grey);
    EXPECT_TRUE(dateField->text().isEmpty());
}

// Whichever register is chosen, each caption stands whole before its field.
TEST_F(VatWindows, TheCaptionsStandWholeBeforeTheirFields)
{
    auto* window = opened(new ANNRIVA);
    for (const char* option : {"Option1", "Option2", "Option3"}) {
        QTest::mouseClick(find<QRadioButton>(window, QLatin1String(option)), Qt::LeftButton);
        // The captions and fields pair by number: Label1 with text1, up to 3.
        for (int i = 1; i <= 3; ++i) {
            const auto* label = find<QLabel>(window, QStringLiteral("Label%1").arg(i));
            const auto* field = find<QWidget>(window, QStringLiteral("text%1").arg(i));
            // The text must fit both in the label's own width and before the field begins. With a
            // label at 10, 80 wide, a text needing 70 and a field at 85, the text ends at 80,
            // within the smaller of 90 and 85.
            EXPECT_LE(label->x() + label->sizeHint().width(), std::min(label->x() + label->width(), field->x()))
                << option << " " << label->text().toStdString();
        }
    }
    window->close();
}

// Beside the side panel the deferred-VAT list starts at the area's left edge; the other windows
// centre themselves in the width the panel leaves.
TEST_F(VatWindows, TheDeferredVatListMovesLeftBesideTheSidePanel)
{
    // The windows of this test are opened by menu key rather than created directly, so they have
    // to be registered first.
    RegisterVatWindows();
    // The panel's width is in twips, and is converted to pixels where the free width is worked out
    // below.
    SidePanelWidth = 1500;
    main->resize(1200, 900);
    main->show();
    // The positions are compared with the real size of the area, so the main window must be on
    // screen before a child window is placed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    for (auto [key, leftEdge] : {std::pair{"e10", true}, std::pair{"e16", false}}) {
        DispatchMenuCommand(QString::fromLatin1(key));
        QApplication::processEvents();
        // These windows do not pass through opened(), so whatever they say on opening is dropped
        // here.
        messages.shown.clear();
        QMdiSubWindow* frame = main->mdiArea()->subWindowList().value(0);
        ASSERT_NE(frame, nullptr) << key;
        // What is left of the area once the window and the panel are taken away. With an area of
        // 1200 pixels, a window of 600 and a panel of 100, 500 are free and a centred window
        // starts at 250.
        const int free = main->mdiArea()->viewport()->width() - frame->frameGeometry().width() - TwipsToPixelsX(1500);
        EXPECT_EQ(frame->x(), leftEdge ? TwipsToPixelsX(1) : free / 2) << key;
        main->mdiArea()->closeAllSubWindows();
        // Closing leaves the deletion of the frames pending. It is forced here so that the next
        // pass finds its own window as the first of the list, not the one just closed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(VatWindows, RecordWhoseLinesAreGoneOnlyByItself)
{
    // First half: cancelling through ANNRIVA takes the line and its record away together, which
    // leaves both archives empty for the second half.
    salesLine(16, true);
    QPointer<ANNRIVA> lines = opened(new ANNRIVA);
    chooseSalesInvoice(lines, QStringLiteral("16"));
    messages.queueAnswer(MessageResult::Yes);
    click(lines, "command1");
    EXPECT_EQ(salesLines(), 0);
    EXPECT_EQ(deferredRecords(), 0);

    salesLine(17, true);
    QPointer<ANNRIVA2> record = opened(new ANNRIVA2);
    // The register is matched as it is written: "01" does not find a record kept under "1". The
    // window stays open after the message, and correcting this one field is enough, since number
    // and date are still there.
    enter(record, "text1", QStringLiteral("01"));
    enter(record, "text2", QStringLiteral("17"));
    typeWholeDate(record, date("03/02"));
    click(record, "command1");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Non è stata trovata nessuna registrazione corrispondente"));
    enter(record, "text1", QStringLiteral("1"));
    messages.queueAnswer(MessageResult::Yes);
    click(record, "command1");
    QApplication::processEvents();
    EXPECT_FALSE(record);
    // ANNRIVA2 deletes the deferred-VAT record and leaves the line of invoice 17 in the sales
    // register, hence 0 and 1.
    EXPECT_EQ(deferredRecords(), 0);
    EXPECT_EQ(salesLines(), 1);
}

// A document standing in a month closed for good (January, settled) is refused before anything is
// asked, in each register, and so is the deferred-VAT record alone of such an invoice: one box, the
// refusal; nothing deleted; the window stays open.
TEST_F(VatWindows, ADocumentOfAMonthClosedForGoodIsRefusedBeforeAnyQuestion)
{
    // The names read from 1 to 12 are filled from a table that starts at 0, so entry 1 takes
    // Gennaio. The refusal expected below spells out the month.
    for (int m = 1; m <= 12; ++m)
        MonthNames[m] = QString::fromUtf8(ItalianMonthNames[m - 1]);
    // The purchase registered below names this party, so its chart entry is made first.
    ASSERT_TRUE(PutChartEntry({.code = "00106", .name = "Verdi Snc", .level = "f"}));
    // Writes a line of January in the register asked for. A purchase carries its number as
    // protocol as well, the others 0; the takings have no party.
    const auto january = [](ManualRegister kind, qint64 number, bool deferred) {
        const ManualVatLine line{.kind = kind,
                                 .vatRegister = QStringLiteral("1"),
                                 .registrationDate = date("10/01"),
                                 .documentNumber = number,
                                 .documentDate = date("05/01"),
                                 .protocol = kind == ManualRegister::Purchases ? number : 0,
                                 .partyName = kind == ManualRegister::Purchases ? QStringLiteral("Verdi Snc")
                                              : kind == ManualRegister::Sales   ? QStringLiteral("Società Forlì")
                                                                                : QString(),
                                 .taxable = Money::fromDouble(100),
                                 .vatCode = QStringLiteral("01"),
                                 .vat = Money::fromDouble(22),
                                 .deferredVat = deferred};
        ASSERT_EQ(RegisterManualVatLine(line), ManualVatResult::Written);
    };
    january(ManualRegister::Purchases, 1, false);
    january(ManualRegister::Sales, 15, true);
    january(ManualRegister::Sales, 16, false);
    january(ManualRegister::Takings, 1, false);
    // This counter, set to 01, is what the refusals below rest on. It is put after the January
    // lines so that the month is not yet marked while they are registered.
    ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("liqiva"), 0, QStringLiteral("01")));
    const QString registers = DataPath + CurrentYear + CompanyCode;
    // Counts in a fixed order: purchases, sales, takings, deferred-VAT records. The four lines
    // written above give 1, 2, 1, 1, as only invoice 15 has a record. The same list is compared
    // again at the end.
    const auto books = [&] {
        return std::vector<int>{records(registers + QLatin1String("ia")), salesLines(), records(registers + QLatin1String("ic")),
                                deferredRecords()};
    };
    const std::vector<int> before = books();
    ASSERT_EQ(before, (std::vector<int>{1, 2, 1, 1}));
    const std::string refusal = "La liquidazione iva è stata stampata in definitiva al mese di Gennaio: il mese di Gennaio è chiuso. "
                                "Le registrazioni di un periodo chiuso non possono essere annullate.";

    // Each register once, and sales twice: invoice 15 has a deferred-VAT record, 16 has none, and
    // both must meet the same refusal.
    for (const auto& [option, number] : {std::pair{"Option1", "1"}, std::pair{"Option2", "15"}, std::pair{"Option2", "16"},
                                         std::pair{"Option3", "1"}}) {
        SCOPED_TRACE(std::string(option) + " " + number);
        QPointer<ANNRIVA> window = opened(new ANNRIVA);
        QTest::mouseClick(find<QRadioButton>(window, QLatin1String(option)), Qt::LeftButton);
        enter(window, "text2", QLatin1String(number));
        // Only sales use the invoice date; for the other two registers the field is disabled.
        if (QLatin1String(option) == QLatin1String("Option2"))
            typeWholeDate(window, date("05/01"));
        click(window, "command1");
        QApplication::processEvents();
        // Joining the texts checks their number too: a second box would add a bar and its own
        // text, and the comparison would fail. No answer is queued, as no question may come up.
        EXPECT_EQ(messages.texts().join(u'|').toStdString(), refusal);
        ASSERT_TRUE(window);
        window->close();
    }
    QPointer<ANNRIVA2> record = opened(new ANNRIVA2);
    // The register is left as the window offers it, so number and date are all that is entered.
    enter(record, "text2", QStringLiteral("15"));
    typeWholeDate(record, date("05/01"));
    click(record, "command1");
    QApplication::processEvents();
    EXPECT_EQ(messages.texts().join(u'|').toStdString(), refusal);
    EXPECT_TRUE(record);
    EXPECT_EQ(books(), before);
}

TEST_F(VatWindows, DeferredVatPositionAndItsCopy)
{
    ASSERT_TRUE(PutChartEntry({.code = "00400", .name = "Rossi & Figli", .level = "c"}));
    salesLine(15, true);
    auto* window = opened(new VISIVAS);
    auto* list = find<QTreeView>(window, QStringLiteral("XPLV1"));
    EXPECT_EQ(list->model()->rowCount(), 1);
    EXPECT_EQ(list->model()->index(0, 4).data().toString(), QStringLiteral("Società Forlì"));
    // The same invoice is listed on opening and under Option1 but not under Option3, so the list
    // must be filled anew at each choice.
    QTest::mouseClick(find<QRadioButton>(window, QStringLiteral("Option3")), Qt::LeftButton);
    EXPECT_EQ(list->model()->rowCount(), 0);
    QTest::mouseClick(find<QRadioButton>(window, QStringLiteral("Option1")), Qt::LeftButton);
    EXPECT_EQ(list->model()->rowCount(), 1);
    click(window, "Command1");
    auto* sheetWindow = SpreadsheetWindow();
    ASSERT_NE(sheetWindow, nullptr);
    const sheet::SheetModel& sheet = sheetWindow->book()->sheet();
    // The sheet counts rows and columns from 1 and has its headings in row 1, so the first invoice
    // is in row 2. The name in column 4 of the list, which counts from 0, is under the heading of
    // column 5.
    EXPECT_EQ(sheet.cellText(1, 5), QStringLiteral("Cliente"));
    EXPECT_EQ(sheet.cellText(2, 1), date("03/02"));
    EXPECT_EQ(sheet.cellText(2, 3), QStringLiteral("15"));
    // Taxable 100 plus VAT 22.
    EXPECT_EQ(sheet.cellText(2, 8), QStringLiteral("122,00"));
}

// A from date refused as it is left (by Tab, Shift+Tab, a click on the list) keeps the focus and
// the list as it was; corrected and left, the list is from the date shown. "Copia nel foglio el."
// copies the list shown, also while a date typed over the from date was not left yet.
TEST_F(VatWindows, TheDeferredVatListIsOfTheDateShown)
{
    salesLine(15, true);
    // Each entry is a way of leaving the field, with the name shown when it fails; the function is
    // given the window and the field.
    const RefusedMove moves[] = {
        {"Tab", [](QWidget*, QWidget* field) { QTest::keyClick(field, Qt::Key_Tab); }},
        {"Shift+Tab", [](QWidget*, QWidget* field) { QTest::keyClick(field, Qt::Key_Backtab); }},
        {"a click on the list", [](QWidget* window, QWidget*) {
             QTest::mouseClick(find<QTreeView>(window, QStringLiteral("XPLV1"))->viewport(), Qt::LeftButton);
         }},
    };
    auto* window = opened(new VISIVAS);
    auto* list = find<QTreeView>(window, QStringLiteral("XPLV1"));
    auto* from = find<MaskedEdit>(window, QStringLiteral("text1"));
    ASSERT_EQ(list->model()->rowCount(), 1);
    for (const RefusedMove& move : moves) {
        SCOPED_TRACE(move.way);
        // Day 32 of month 13 cannot be a date, so the field must refuse it.
        typeDate(window, QStringLiteral("text1"), QStringLiteral("3213"));
        expectDateRefused(window, from, move);
        // A fatal failure in expectDateRefused ends that helper alone, so the test has to stop
        // itself here.
        if (HasFatalFailure())
            return;
        EXPECT_EQ(list->model()->rowCount(), 1);
        EXPECT_TRUE(find<QRadioButton>(window, QStringLiteral("Option2"))->isChecked());
        type(window, QStringLiteral("text1"), date("04/02"));
        QTest::keyClick(from, Qt::Key_Tab);
        EXPECT_EQ(from->text(), date("04/02"));
        EXPECT_EQ(list->model()->rowCount(), 0) << "the invoice of 3 February comes before the date shown";
        // A start of 1 January takes the invoice in again, so that each way of leaving begins with
        // one row listed.
        typeDate(window, QStringLiteral("text1"), QStringLiteral("0101"));
        QTest::keyClick(from, Qt::Key_Tab);
        ASSERT_EQ(list->model()->rowCount(), 1);
    }
    // 4 February would empty the list if it were applied. It is typed but not confirmed, so the
    // copy must still hold invoice 15 and the list its one row.
    typeDate(window, QStringLiteral("text1"), QStringLiteral("0402"));
    click(window, "Command1");
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
    auto* sheetWindow = SpreadsheetWindow();
    ASSERT_NE(sheetWindow, nullptr);
    EXPECT_EQ(sheetWindow->book()->sheet().cellText(2, 3), QStringLiteral("15"));
    EXPECT_EQ(list->model()->rowCount(), 1);
}

// A first date refused as it is left (by Tab, a click on the last date or on "OK"; Shift+Tab goes
// to "&Annulla", which closes without a check) keeps the focus and sums nothing; corrected, "OK" clicked from the last date sums the dates
// shown: the last date typed there, or the first date for a last date left as offered.
TEST_F(VatWindows, TheTakingsSummaryIsOfTheDatesShown)
{
    // Two takings of 110 each, 100 plus 10, on 10 and 20 February: the range chosen decides
    // whether one or both are summed.
    for (const auto& [code, day] : {std::pair{"01", "10/02"}, std::pair{"02", "20/02"}}) {
        const ManualVatLine line{.kind = ManualRegister::Takings,
                                 .vatRegister = QStringLiteral("1"),
                                 .registrationDate = date(day),
                                 .documentNumber = 1,
                                 .documentDate = date(day),
                                 .protocol = 0,
                                 .partyName = {},
                                 .taxable = Money::fromDouble(100),
                                 .vatCode = QLatin1String(code),
                                 .vat = Money::fromDouble(10),
                                 .deferredVat = false};
        ASSERT_EQ(RegisterManualVatLine(line), ManualVatResult::Written);
    }
    const RefusedMove moves[] = {
        {"Tab", [](QWidget*, QWidget* field) { QTest::keyClick(field, Qt::Key_Tab); }},
        {"a click on Alla data", [](QWidget* window, QWidget*) { QTest::mouseClick(find<QWidget>(window, QStringLiteral("text2")), Qt::LeftButton); }},
        {"a click on OK", [](QWidget* window, QWidget*) { click(window, "command1"); }},
    };
    // From 10 February, a range up to the 28th takes both days, 220,00. With no last date typed
    // the range ends on the first date too, so the day of the 10th alone gives 110,00.
    const struct {
        const char* to;  // typed into "Alla data:"; none: left as offered
        const char* total;
    } ranges[] = {{"2802", "220,00"}, {nullptr, "110,00"}};
    for (const RefusedMove& move : moves) {
        for (const auto& range : ranges) {
            SCOPED_TRACE(std::string(move.way) + (range.to ? ", to 28/02" : ", to as offered"));
            auto* window = opened(new RIEPCORR);
            auto* from = find<MaskedEdit>(window, QStringLiteral("text1"));
            typeDate(window, QStringLiteral("text1"), QStringLiteral("3213"));
            expectDateRefused(window, from, move);
            if (HasFatalFailure())
                return;
            // The total is still blank, also when the refused move was the click on OK itself.
            EXPECT_EQ(find<QLabel>(window, QStringLiteral("Label3"))->text(), QString());
            type(window, QStringLiteral("text1"), date("10/02"));
            QTest::keyClick(from, Qt::Key_Tab);
            if (range.to)
                TypeText(find<MaskedEdit>(window, QStringLiteral("text2")), QLatin1String(range.to));
            click(window, "command1");
            EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
            EXPECT_EQ(text(window, QStringLiteral("text1")), date("10/02"));
            // A last date left as offered must come to show the first date, so that the dates on
            // screen are the ones summed.
            EXPECT_EQ(text(window, QStringLiteral("text2")), date(range.to ? "28/02" : "10/02"));
            EXPECT_EQ(find<QLabel>(window, QStringLiteral("Label3"))->text(), QLatin1String(range.total));
            window->close();
            // Ends the test at the first combination that fails, instead of repeating the same
            // failure through the remaining ones.
            if (HasFailure())
                return;
        }
    }
}

TEST_F(VatWindows, TakingsSummaryRows)
{
    // Code 01 comes twice, apart from each other, so its lines must be added into one row: 100 +
    // 10 taxable with 10 + 1 VAT makes 121. Code 02 gives 50 + 5 = 55, and the two rows together
    // 176.
    for (const auto& [code, amount] : {std::pair{"01", 100.0}, std::pair{"02", 50.0}, std::pair{"01", 10.0}}) {
        const ManualVatLine line{.kind = ManualRegister::Takings,
                                 .vatRegister = QStringLiteral("1"),
                                 .registrationDate = date("10/02"),
                                 .documentNumber = 1,
                                 .documentDate = date("10/02"),
                                 .protocol = 0,
                                 .partyName = {},
                                 .taxable = Money::fromDouble(amount),
                                 .vatCode = QLatin1String(code),
                                 .vat = Money::fromDouble(amount / 10),
                                 .deferredVat = false};
        ASSERT_EQ(RegisterManualVatLine(line), ManualVatResult::Written);
    }
    auto* window = opened(new RIEPCORR);
    // The dates are set directly, without typing or leaving the fields, as only the sums matter
    // here.
    find<MaskedEdit>(window, QStringLiteral("text1"))->setText(date("01/02"));
    find<MaskedEdit>(window, QStringLiteral("text2"))->setText(date("28/02"));
    click(window, "command1");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(find<QLabel>(window, QStringLiteral("Imponibile(1)"))->text(), QStringLiteral("110,00"));
    EXPECT_EQ(find<QLabel>(window, QStringLiteral("Totale(2)"))->text(), QStringLiteral("55,00"));
    // Two codes make two rows, so no label of a third row may exist.
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("Aliquota(3)")), nullptr);
    EXPECT_EQ(find<QLabel>(window, QStringLiteral("Label3"))->text(), QStringLiteral("176,00"));
}

} // namespace
