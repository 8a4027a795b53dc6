// The sales invoice window and its revision window, used through their controls.
#include "DocumentWindowFixture.h"

#include "accounts/windows/AccountField.h"
#include "core/records/ParameterRecord.h"
#include "core/windows/focus/WorkedOutFigures.h"
#include "documents/windows/mcfv.h"
#include "documents/windows/mcfv2.h"
#include "support/ChosenCompany.h"
#include "support/FaultyDisk.h"
#include "support/FocusSteps.h"

#include <QStyle>
#include <QStyleOptionFrame>
#include <sqlite3.h>

namespace {

class SalesInvoiceWindows : public DocumentWindowTest {
protected:
    // "&Registra" pressed by its access key from the field being typed: row 0 is worked out and
    // shown, its VAT `vat` and the total `total`, the user told to look, and nothing posted.
    void expectShownAtTheFirstPress(QWidget* window, const char* vat, const char* total)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([this] { return !messages.shown.empty(); }));
        EXPECT_EQ(messages.texts(), QStringList{FiguresWorkedOutText()});
        EXPECT_EQ(text(window, QStringLiteral("importoiva(0)")), QLatin1String(vat));
        EXPECT_EQ(text(window, QStringLiteral("text6")), QLatin1String(total));
        EXPECT_EQ(dump("mc").size(), 1);
        messages.shown.clear();
    }
};

TEST_F(SalesInvoiceWindows, AnInvoiceTypedRowByRowIsPostedAndTheWindowReadyForTheNext)
{
    auto* window = show(new mcfv);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Registrazione fattura vendita"));
    EXPECT_EQ(text(window, QStringLiteral("text1")), QStringLiteral("__/__/") + year());
    EXPECT_EQ(text(window, QStringLiteral("text7")), QStringLiteral("1"));
    EXPECT_EQ(text(window, QStringLiteral("text4")), QStringLiteral("Fattura vendita"));
    EXPECT_TRUE(find<MaskedEdit>(window, QStringLiteral("text1"))->hasFocus());

    typeHeader(window, QStringLiteral("12"), QStringLiteral("Società Forlì"));
    // Leaving the number gave the document date the registration date.
    EXPECT_EQ(text(window, QStringLiteral("text3")), QStringLiteral("15/03/") + year());
    typeRow(window, 0, QStringLiteral("Vendita merci"), QStringLiteral("1000"), QStringLiteral("01"));
    EXPECT_EQ(text(window, QStringLiteral("importoiva(0)")), QStringLiteral("220,00"));
    EXPECT_EQ(text(window, QStringLiteral("text6")), QStringLiteral("1.220,00"));
    typeRow(window, 1, QStringLiteral("Vendita merci"), QStringLiteral("200"), QStringLiteral("02"));
    typeRow(window, 2, QStringLiteral("Prestazioni di servizi"), QStringLiteral("4,75"), QStringLiteral("01"));
    EXPECT_EQ(text(window, QStringLiteral("importoiva(2)")), QStringLiteral("1,05"));
    EXPECT_EQ(text(window, QStringLiteral("text6")), QStringLiteral("1.445,80"));
    click(window, "command1");
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();

    const QStringList journal = dump("mc");
    ASSERT_EQ(journal.size(), 5);
    EXPECT_TRUE(journal[1].contains(QStringLiteral("| 00103 | 1445.8 | 0 | 1 | Fattura vendita | "))) << journal[1].toStdString();
    EXPECT_TRUE(journal[4].contains(QStringLiteral("| 00012 | 0 | 241.05 | 1 | Fattura vendita | "))) << journal[4].toStdString();
    EXPECT_EQ(dump("iv").size(), 3);
    EXPECT_EQ(dump("sd").size(), 3);
    // The registration date, the register and the description stay for the next invoice.
    for (const auto& [name, kept] : {std::pair{"text1", QStringLiteral("15/03/") + year()}, std::pair{"text7", QStringLiteral("1")},
                                     std::pair{"text4", QStringLiteral("Fattura vendita")}, std::pair{"text2", QString()},
                                     std::pair{"text3", QString()}, std::pair{"text5", QString()}, std::pair{"text6", QString()},
                                     std::pair{"controp(0)", QString()}, std::pair{"importoiva(2)", QString()}})
        EXPECT_EQ(text(window, QLatin1String(name)), kept) << name;
    EXPECT_TRUE(find<MaskedEdit>(window, QStringLiteral("text1"))->hasFocus());

    // The next invoice of the customer starts from the first row of this one.
    type(window, QStringLiteral("text5"), QStringLiteral("Società Forlì"));
    LeaveByTab(find<QWidget>(window, QStringLiteral("text5")));
    EXPECT_EQ(text(window, QStringLiteral("controp(0)")), QStringLiteral("Vendita merci"));
    EXPECT_EQ(text(window, QStringLiteral("codiva(0)")), QStringLiteral("01"));
    QStringList defaults;
    archive_dump::dump(ArchiveFullName(ArchiveDefs::EntryDefaultsArchive), defaults);
    EXPECT_EQ(defaults.value(1), QStringLiteral("FV00103 | 00101 | 01 |  |  | 0 | 0"));
    window->close();
}

// "&Registra" by its access key leaves the field being typed in first, as a click does: a VAT
// code just typed gives its row's VAT, shown before anything is posted; the next press posts it.
TEST_F(SalesInvoiceWindows, TheAccessKeyPostsWhatTheFieldBeingTypedHolds)
{
    auto* window = show(new mcfv);
    typeHeader(window, QStringLiteral("7"), QStringLiteral("Bianchi Srl"));
    type(window, QStringLiteral("controp(0)"), QStringLiteral("Vendita merci"));
    type(window, QStringLiteral("imponibile(0)"), QStringLiteral("100"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    TypeText(QApplication::focusWidget(), QStringLiteral("01"));
    // The shortcut presses the button as a click does, released a moment later.
    expectShownAtTheFirstPress(window, "22,00", "122,00");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([] { return dump("mc").size() > 1; }));
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
    const QStringList journal = dump("mc");
    ASSERT_EQ(journal.size(), 4);
    EXPECT_TRUE(journal[1].contains(QStringLiteral("| 00105 | 122 | 0 | 1 |"))) << journal[1].toStdString();
    window->close();
}

// "&Registra" pressed by its access key in a taxable amount just changed shows the row worked out
// anew from it, its VAT and the total with it, and posts nothing; the next press posts them.
TEST_F(SalesInvoiceWindows, TheAccessKeyInATaxableAmountShowsTheRowWorkedOutThenPostsIt)
{
    auto* window = show(new mcfv);
    typeHeader(window, QStringLiteral("7"), QStringLiteral("Bianchi Srl"));
    typeRow(window, 0, QStringLiteral("Vendita merci"), QStringLiteral("100"), QStringLiteral("01"));
    type(window, QStringLiteral("imponibile(0)"), QStringLiteral("200"));
    expectShownAtTheFirstPress(window, "44,00", "244,00");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([] { return dump("mc").size() > 1; }));
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
    const QStringList journal = dump("mc");
    ASSERT_EQ(journal.size(), 4);
    EXPECT_TRUE(journal[1].contains(QStringLiteral("| 00105 | 244 | 0 | 1 |"))) << journal[1].toStdString();
    EXPECT_TRUE(journal[2].contains(QStringLiteral("| 00101 | 0 | 200 | 1 |"))) << journal[2].toStdString();
    EXPECT_TRUE(journal[3].contains(QStringLiteral("| 00012 | 0 | 44 | 1 |"))) << journal[3].toStdString();
    window->close();
}

// A field that refuses what it holds keeps "&Registra" pressed by its access key from posting:
// its message shows once and the focus stays there; the date mended, the same key posts.
TEST_F(SalesInvoiceWindows, TheAccessKeyPostsNothingWhileTheFieldLeftRefusesItsText)
{
    auto* window = show(new mcfv);
    typeHeader(window, QStringLiteral("7"), QStringLiteral("Bianchi Srl"));
    typeRow(window, 0, QStringLiteral("Vendita merci"), QStringLiteral("100"), QStringLiteral("01"));
    auto* documentDate = find<MaskedEdit>(window, QStringLiteral("text3"));
    documentDate->setFocus();
    TypeText(documentDate, QStringLiteral("3213"));
    messages.shown.clear();
    QTest::keyClick(documentDate, Qt::Key_R, Qt::AltModifier);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("La data inserita non è valida"));
    EXPECT_EQ(QApplication::focusWidget(), documentDate);
    EXPECT_EQ(dump("mc").size(), 1);

    EXPECT_EQ(documentDate->text(), QStringLiteral("32/13/") + year());
    TypeText(documentDate, QStringLiteral("1403"));
    messages.shown.clear();
    QTest::keyClick(documentDate, Qt::Key_R, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([] { return dump("mc").size() > 1; }));
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
    EXPECT_EQ(dump("mc").size(), 4);
    window->close();
}

TEST_F(SalesInvoiceWindows, VatCodesComputeTheirRowAndRefuseWhatSalesCannotTake)
{
    auto* window = show(new mcfv);
    typeHeader(window, QStringLiteral("1"), QStringLiteral("Bianchi Srl"));
    auto* code = find<EditField>(window, QStringLiteral("codiva(0)"));
    auto* vat = find<NumericEdit>(window, QStringLiteral("importoiva(0)"));
    typeRow(window, 0, QStringLiteral("Vendita merci"), QStringLiteral("-2,25"), QStringLiteral("02"));
    EXPECT_EQ(vat->text(), QStringLiteral("-0,23"));
    EXPECT_TRUE(vat->isReadOnly());

    // A VAT typed by hand, once the field was opened, is replaced when the code is left again.
    QTest::mouseDClick(vat, Qt::LeftButton);
    EXPECT_FALSE(vat->isReadOnly());
    type(window, QStringLiteral("importoiva(0)"), QStringLiteral("-0,22"));
    LeaveByTab(vat);
    EXPECT_EQ(text(window, QStringLiteral("text6")), QStringLiteral("-2,47"));
    code->setFocus();
    LeaveByTab(code);
    EXPECT_EQ(vat->text(), QStringLiteral("-0,23"));
    EXPECT_EQ(text(window, QStringLiteral("text6")), QStringLiteral("-2,48"));

    // A code missing from the table, or one with a non-deductible share, keeps the focus.
    for (const char* refused : {"1", "99", "10"}) {
        const int beeps = messages.beeps;
        code->setFocus();
        code->setText(QLatin1String(refused));
        LeaveByTab(code);
        EXPECT_TRUE(code->hasFocus()) << refused;
        EXPECT_EQ(messages.beeps - beeps, 1) << refused;
        EXPECT_EQ(vat->text(), QStringLiteral("-0,23")) << refused;
    }
    // An exempt code shows its wording and leaves no VAT.
    code->setText(QStringLiteral("05"));
    LeaveByTab(code);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Esente art. 10 D.P.R. 633/72"));
    EXPECT_EQ(messages.shown[0].style, 64);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("CODICE IVA"));
    EXPECT_EQ(vat->text(), QString());
    EXPECT_EQ(text(window, QStringLiteral("text6")), QStringLiteral("-2,25"));
    window->close();
}

// The refusals of the confirmation, in their order, each sending the focus where it says.
TEST_F(SalesInvoiceWindows, RefusedInvoicesSayWhyAndKeepWhatWasTyped)
{
    auto* window = show(new mcfv);
    type(window, QStringLiteral("text1"), QStringLiteral("1503") + year());
    type(window, QStringLiteral("text2"), QStringLiteral("7"));
    typeDate(window, QStringLiteral("text3"), QStringLiteral("1603"));
    typeRow(window, 0, QStringLiteral("Vendita merci"), QStringLiteral("100"), QStringLiteral("01"));
    struct Step {
        std::function<void()> before;
        const char* message;
        const char* focus;  // nothing: the focus stays
    };
    const Step steps[] = {
        {[] {}, "La data di registrazione è precedente alla data del documento", nullptr},
        // The date typed stays when the field is entered again: it is typed over whole.
        {[&] { type(window, QStringLiteral("text3"), QStringLiteral("1503") + year()); }, "NON E' STATO INSERITO IL CLIENTE", "text5"},
        {[&] {
             type(window, QStringLiteral("text5"), QStringLiteral("Rossi Spa"));
             type(window, QStringLiteral("text2"), QString());
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
         },
         "NON E' STATO INSERITO IL NUMERO DEL DOCUMENTO", "text2"},
        {[&] {
             type(window, QStringLiteral("text2"), QStringLiteral("7"));
             type(window, QStringLiteral("controp(1)"), QStringLiteral("Vendita merci"));
         },
         "E' STATA INSERITA LA CONTROPARTITA MA NON L'IMPONIBILE", "imponibile(1)"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.message);
        step.before();
        messages.shown.clear();
        click(window, "command1");
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, QString::fromUtf8(step.message));
        if (step.focus) {
            EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(step.focus));
        }
    }
    EXPECT_EQ(dump("mc").size(), 1);
    EXPECT_EQ(text(window, QStringLiteral("controp(0)")), QStringLiteral("Vendita merci"));
    window->close();
}

TEST_F(SalesInvoiceWindows, ANumberAlreadyRegisteredIsRefusedOnLeavingItsField)
{
    auto* window = show(new mcfv);
    typeInvoice(window);
    click(window, "command1");
    ASSERT_EQ(dump("mc").size(), 5);
    auto* number = find<EditField>(window, QStringLiteral("text2"));
    type(window, QStringLiteral("text2"), QStringLiteral("012"));
    LeaveByTab(number);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Fattura già registrata"));
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Errore"));
    EXPECT_TRUE(number->hasFocus());
    // Register 2 holds no invoice 12.
    type(window, QStringLiteral("text2"), QStringLiteral("13"));
    type(window, QStringLiteral("text7"), QStringLiteral("2"));
    type(window, QStringLiteral("text2"), QStringLiteral("12"));
    LeaveByTab(number);
    EXPECT_EQ(messages.shown.size(), 1u);
    window->close();
}

// A write that fails while the invoice is posted (the disk full) writes nothing, is reported once,
// and the window keeps the invoice to be posted again.
TEST_F(SalesInvoiceWindows, AFailedWriteKeepsTheInvoiceInTheWindow)
{
    auto* window = show(new mcfv);
    typeInvoice(window);
    const QStringList journal = dump("mc"), register_ = dump("iv"), chart = dump("pc");
    FaultyDisk disk;
    disk.failWrite(12, SQLITE_FULL);
    click(window, "command1");
    disk.failWrite(0, SQLITE_OK);
    EXPECT_EQ(dump("mc"), journal);
    EXPECT_EQ(dump("iv"), register_);
    EXPECT_EQ(dump("pc"), chart);
    ASSERT_EQ(messages.shown.size(), 2u);  // the disk's box and the call's report
    // The full disk's fixed text is followed by the words that say what was not saved.
    EXPECT_TRUE(messages.shown[0].text.startsWith(
        QStringLiteral("DISCO PIENO\rLa registrazione non è stata effettuata: il sistema non ha consentito la scrittura nell'archivio \"")))
        << messages.shown[0].text.toStdString();
    EXPECT_TRUE(messages.shown[0].text.endsWith(QStringLiteral("\" perché lo spazio sul disco è esaurito.")));
    EXPECT_TRUE(messages.shown[1].text.contains(QStringLiteral("Operazione: registrazione dati")));
    EXPECT_EQ(text(window, QStringLiteral("text2")), QStringLiteral("12"));
    EXPECT_EQ(text(window, QStringLiteral("text5")), QStringLiteral("Società Forlì"));
    EXPECT_EQ(text(window, QStringLiteral("imponibile(2)")), QStringLiteral("500,00"));
    click(window, "command1");
    EXPECT_EQ(dump("mc").size(), 5);
    window->close();
}

TEST_F(SalesInvoiceWindows, TheRevisionReplacesOrRemovesOnlyWhenAsked)
{
    auto* entry = show(new mcfv);
    typeInvoice(entry);
    click(entry, "command1");
    entry->close();
    const QStringList journal = dump("mc"), chart = dump("pc"), dues = dump("sd");

    SelectedEntryNumber = QStringLiteral("1");
    auto* revision = show(new mcfv2);
    EXPECT_EQ(revision->windowTitle(), QStringLiteral("Revisione fattura vendita"));
    EXPECT_EQ(text(revision, QStringLiteral("text2")), QStringLiteral("12"));
    EXPECT_EQ(text(revision, QStringLiteral("text5")), QStringLiteral("Società Forlì"));
    EXPECT_EQ(text(revision, QStringLiteral("text6")), QStringLiteral("2.050,00"));
    EXPECT_EQ(text(revision, QStringLiteral("controp(2)")), QStringLiteral("Prestazioni di servizi"));
    EXPECT_EQ(text(revision, QStringLiteral("importoiva(1)")), QStringLiteral("20,00"));
    EXPECT_TRUE(find<QCheckBox>(revision, QStringLiteral("Check1"))->isChecked());
    // Its own number is no duplicate.
    LeaveByTab(find<QWidget>(revision, QStringLiteral("text2")));
    revision->close();
    EXPECT_EQ(dump("mc"), journal);
    EXPECT_EQ(dump("pc"), chart);
    EXPECT_EQ(dump("sd"), dues);
    EXPECT_TRUE(messages.shown.empty());

    revision = show(new mcfv2);
    type(revision, QStringLiteral("imponibile(2)"), QStringLiteral("300"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(text(revision, QStringLiteral("text6")), QStringLiteral("1.806,00"));
    click(revision, "command1");
    EXPECT_TRUE(messages.shown.empty());
    const QStringList revised = dump("mc");
    ASSERT_EQ(revised.size(), 5);
    EXPECT_TRUE(revised[1].startsWith(QStringLiteral("00000005 |"))) << revised[1].toStdString();
    EXPECT_TRUE(revised[1].contains(QStringLiteral("| 1806 | 0 | 5 |"))) << revised[1].toStdString();
    EXPECT_EQ(dump("sd").value(1).section(QStringLiteral(" | "), 4, 4), QStringLiteral("903"));

    // A month printed for good keeps its invoices: the deletion is refused, saying so, and the
    // window stays with the invoice as it was.
    ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("regiv1"), 0, QStringLiteral("03")));
    SelectedEntryNumber = QStringLiteral("5");
    revision = show(new mcfv2);
    click(revision, "command4");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.endsWith(QStringLiteral(" è chiuso. Le registrazioni di un periodo chiuso non possono essere annullate.")))
        << messages.shown[0].text.toStdString();
    EXPECT_TRUE(revision->isVisible());
    EXPECT_EQ(dump("mc"), revised);
    revision->close();
    messages.shown.clear();

    ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("regiv1"), 0, QStringLiteral("02")));
    revision = show(new mcfv2);
    click(revision, "command4");
    EXPECT_EQ(dump("mc").size(), 1);
    EXPECT_EQ(dump("iv").size(), 1);
    EXPECT_EQ(dump("sd").size(), 1);
    EXPECT_TRUE(messages.shown.empty());
}

// Rows shown from the typed rows were never checked by their fields: a counter-account renamed in
// the chart since is refused by the confirmation, and a settled due date keeps the box unticked.
TEST_F(SalesInvoiceWindows, TheRevisionChecksRowsItWasGivenAndKeepsSettledDueDates)
{
    auto* entry = show(new mcfv);
    typeInvoice(entry);
    click(entry, "command1");
    entry->close();
    ASSERT_TRUE(PutChartEntry({.code = "00102", .name = "Servizi", .level = "s", .mastro = "00003", .conto = "00009"}));
    {
        ArchiveHandle h = 0;
        ASSERT_EQ(VmxOpen(dir.path() + CurrentYear + CompanyCode + QStringLiteral("sd"), 0, 3, h), 0);
        CustomerRemittanceDueRecord due;
        QString indexKey, key;
        ASSERT_EQ(VmxGet(h, 0, ReadMode::Equal, QStringLiteral("00000001"), indexKey, key, due), 0);
        due.SettlementDate = year() + QStringLiteral("0430");
        ASSERT_EQ(VmxPut(h, key, due, WriteMode::Replace), 0);
        VmxClose(h);
    }
    SelectedEntryNumber = QStringLiteral("1");
    auto* revision = show(new mcfv2);
    EXPECT_FALSE(find<QCheckBox>(revision, QStringLiteral("Check1"))->isChecked());
    click(revision, "command1");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("La descrizione di un sottoconto non risulta più registrata (Prestazioni di servizi)"));
    type(revision, QStringLiteral("controp(2)"), QStringLiteral("Servizi"));
    click(revision, "command1");
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(dump("mc").value(1).left(8), QStringLiteral("00000005"));
    // The settled due date stays, and with the box unticked the one still owed as it stood.
    const QStringList dues = dump("sd");
    ASSERT_EQ(dues.size(), 3);
    EXPECT_TRUE(dues[1].startsWith(QStringLiteral("00000001 |")));
    EXPECT_TRUE(dues[2].startsWith(QStringLiteral("00000002 |")));
}

// A total too wide for its field is shown whole, in a smaller type; a total that fits again takes
// the window's type back.
TEST_F(SalesInvoiceWindows, ALargeTotalIsShownWhole)
{
    auto* window = show(new mcfv);
    auto* total = find<QLineEdit>(window, QStringLiteral("text6"));
    const auto fits = [total] {
        QStyleOptionFrame option;
        option.initFrom(total);
        option.lineWidth = total->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, total);
        const int room = total->style()->subElementRect(QStyle::SE_LineEditContents, &option, total).width();
        return QFontMetrics(total->font()).horizontalAdvance(total->text()) < room;
    };
    typeHeader(window, QStringLiteral("12"), QStringLiteral("Società Forlì"));
    typeRow(window, 0, QStringLiteral("Vendita merci"), QStringLiteral("99999999"), QStringLiteral("01"));
    EXPECT_EQ(total->text(), QStringLiteral("121.999.998,78"));
    EXPECT_TRUE(fits());
    typeRow(window, 0, QStringLiteral("Vendita merci"), QStringLiteral("100"), QStringLiteral("01"));
    EXPECT_EQ(total->text(), QStringLiteral("122,00"));
    EXPECT_EQ(total->font(), window->font());
    window->close();
}

// Once an invoice is posted the capture of its image may be offered in a modal window. The invoice
// window closed meanwhile (a script can close it, a person cannot) is left alone when the capture
// window ends, and the invoice stands.
TEST_F(SalesInvoiceWindows, AWindowClosedWhileItsImageIsOfferedIsLeftAlone)
{
    ParameterArchive.Read.DocumentImageOption = 3;  // offered after every registration, without asking
    auto* window = show(new mcfv);
    const QPointer<QWidget> alive(window);
    int offered = 0;
    closeWhileShown(QStringLiteral("SCANN"), alive, offered);
    typeHeader(window, QStringLiteral("12"), QStringLiteral("Società Forlì"));
    typeRow(window, 0, QStringLiteral("Vendita merci"), QStringLiteral("1000"), QStringLiteral("01"));
    const qsizetype journalBefore = dump("mc").size();
    find<QPushButton>(window, QStringLiteral("command1"))->click();
    EXPECT_EQ(offered, 1);
    EXPECT_TRUE(alive.isNull());
    EXPECT_GT(dump("mc").size(), journalBefore);
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
}

} // namespace
