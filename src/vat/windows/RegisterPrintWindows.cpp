/*
 * Lays out and runs the window that prints a VAT register for one month. The constructor builds
 * the controls, selects today's month and proposes a heading; from then on a change of month
 * rewrites the heading, and leaving the register field refreshes both the heading and, for sales
 * and purchases, the progress. On "OK" the state of the controls is gathered into one
 * RegisterPrintChoices and passed to PrintVatRegister. The LoadedName remembers which register the
 * figures shown belong to, so its loaded() has to follow each refresh made for a register.
 */
#include "vat/windows/RegisterPrintWindows.h"

#include "books/windows/BookFrameChecks.h"
#include "core/RunValues.h"
#include "core/dates/MonthNames.h"
#include "core/dates/Today.h"
#include "core/messages/Refusal.h"
#include "core/windows/controls/ChoiceButtons.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/fields/NumericEdit.h"
#include "core/windows/focus/LoadedName.h"
#include "core/windows/focus/SelectOnEntry.h"
#include "journal/windows/DigitsOnly.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

// `digits` and `maximum` are set apart and have to agree: the callers pair 2 digits with 99 and 7
// digits with 9999999.
NumericEdit* wholeNumberField(QWidget* window, const char* name, const TwipsRect& place, int digits, double maximum)
{
    auto* field = MakeControlAt<NumericEdit>(window, name, place);
    field->setDecimals(0);
    field->setIntegerDigits(digits);
    field->setNegativeAllowed(false);
    field->setMaximum(maximum);
    return field;
}

QString caption(VatRegisterBook book)
{
    switch (book) {
    case VatRegisterBook::Sales:
        return QStringLiteral("Stampa registro iva vendite");
    case VatRegisterBook::Purchases:
        return QStringLiteral("Stampa registro iva acquisti");
    // Takings leaves the switch for the return after it, which also gives the function a result on
    // every path.
    case VatRegisterBook::Takings:
        break;
    }
    return QStringLiteral("Stampa registro iva corrispettivi");
}

} // namespace

// The order matters: the month buttons are connected before text50 exists, so none of them may be
// checked until the controls are complete. The progress likewise needs Label2 and text10 in place
// before it is shown.
RegisterPrintWindow::RegisterPrintWindow(VatRegisterBook book) : m_book(book)
{
    MakeControlAt<QLabel>(this, book == VatRegisterBook::Purchases ? "label3" : "Label1", {240, 270, 900, 255}, QStringLiteral("Registro:"));
    Text1 = MakeControlAt<EditField>(this, "Text1", {1200, 240, 300, 285});
    // Pressed straight from a register typed over, the heading and sheets shown are another
    // register's: told, rather than that register's printed on this one.
    m_proposedFor = new LoadedName(Text1, [](const QString&, const QString& loaded) {
        return QStringLiteral("L'intestazione e i fogli mostrati sono del registro %1: lasciare il campo Registro per aggiornarli.").arg(loaded);
    });
    Text1->setMaxLength(1);
    // A digit 1 to 9 only, also when pasted.
    Text1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[1-9]?")), Text1));
    Text1->setText(QStringLiteral("1"));
    AcceptDigitsOnly(Text1, '1');
    SelectAllOnEntry(Text1);
    if (definitiveBook()) {
        MakeControlAt<QLabel>(this, "Label3", {1800, 270, 2100, 255}, QStringLiteral("Ultimo mese stampato:"));
        Label2 = MakeControlAt<QLabel>(this, "Label2", {3960, 270, 1800, 255});
    }
    auto* months = new QButtonGroup(this);
    // The months fill three columns of four, downwards. June is m = 5: column 5 / 4 = 1 and row 5
    // % 4 = 1, so it stands at 240 + 1680 = 1920, 720 + 315 = 1035.
    for (int m = 0; m < 12; ++m) {
        const QByteArray name = "mese" + QByteArray::number(m + 1);
        mese[std::size_t(m)] = MakeControlAt<OptionButton>(this, name.constData(), {240.0 + (m / 4) * 1680, 720.0 + (m % 4) * 315, 1560, 255},
                                                           MonthNames[m + 1]);
        months->addButton(mese[std::size_t(m)]);
        // A change of month toggles two buttons, the one released and the one chosen; only the
        // chosen one rewrites the heading.
        connect(mese[std::size_t(m)], &QAbstractButton::toggled, this, [this](bool on) {
            if (on)
                proposeHeading();
        });
    }
    MakeControlAt<QLabel>(this, "Label6", {240, 2070, 3000, 255}, QStringLiteral("Descrizione intestazione registro"));
    text50 = MakeControlAt<EditField>(this, "text50", {240, 2340, 6480, 285});
    text50->setMaxLength(90);
    MakeControlAt<QLabel>(this, "Label7", {240, 2790, 1700, 255}, QStringLiteral("Salto righe iniziali:"));
    text40 = wholeNumberField(this, "text40", {2040, 2760, 500, 285}, 2, 99);
    Check4 = MakeControlAt<CheckBox>(this, "Check4", {240, 3210, 2400, 255}, QStringLiteral("Numerazione fogli dal n.:"));
    text10 = wholeNumberField(this, "text10", {2700, 3180, 1200, 285}, 7, 9999999);
    Check5 = MakeControlAt<CheckBox>(this, "Check5", {4080, 3210, 2640, 255}, QStringLiteral("Stampa: ") + CurrentYear + QStringLiteral("/numero"));
    Check2 = MakeControlAt<CheckBox>(this, "Check2", {240, 3570, 2400, 255}, QStringLiteral("Anteprima di stampa"));
    m_companyBlock = MakeControlAt<CheckBox>(this, definitiveBook() ? "Check3" : "Check1", {240, 3930, 2400, 255},
                                             QStringLiteral("Intestazione azienda "));
    // Only the sales and purchases windows have this box. In the takings window m_definitive stays
    // null, and whoever reads it has to test for that.
    if (definitiveBook())
        m_definitive = MakeControlAt<CheckBox>(this, "Check1", {240, 4290, 2400, 255}, QStringLiteral("Stampa definitiva"));
    command1 = MakeControlAt<QPushButton>(this, "command1", {1860, 4800, 1335, 375}, QStringLiteral("OK"));
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {3720, 4800, 1335, 375}, QStringLiteral("&Annulla"));
    m_frameChecks = new BookFrameChecks(m_companyBlock, Check4, text10, Check5);
    onLeave(Text1, nullptr, [this] { registerFieldLeft(); });
    connect(command1, &QPushButton::clicked, this, &RegisterPrintWindow::PrintRegister);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);

    applyDesign(FixedDialogDesign(caption(book), WindowPlace::MainArea, {0, 0, 6960, 5400}));
    if (definitiveBook())
        showProgress(true, true);
    // Checking the button runs the toggled handler, which writes text50. The array counts from 0,
    // so month 1 is mese[0].
    mese[std::size_t(Today().month() - 1)]->setChecked(true);
    proposeHeading();
    // Marks the heading and sheet number just proposed as those of the register in Text1; without
    // it the check made at "OK" would have no register to compare with.
    m_proposedFor->loaded();
}

// Gives 1 to 12. With no button checked it falls back to today's month, so callers need not handle
// an empty choice.
int RegisterPrintWindow::chosenMonth() const
{
    for (int m = 0; m < 12; ++m) {
        if (mese[std::size_t(m)]->isChecked())
            return m + 1;
    }
    return Today().month();
}

// A heading typed by hand lasts only until the month changes or the register field is left, so the
// text to print has to be typed after those two choices.
void RegisterPrintWindow::proposeHeading()
{
    text50->setText(RegisterHeadingText(m_book, Text1->text(), chosenMonth()));
}

// To be called only where definitiveBook() holds: in the takings window Label2 is null. When the
// progress can't be read the month is blanked rather than left from another register, and text10
// keeps the number it had.
void RegisterPrintWindow::showProgress(bool atLoad, bool emptyAsNone)
{
    const RegisterProgress progress = ReadRegisterProgress(m_book, Text1->text(), atLoad);
    if (!progress.read) {
        Label2->clear();
        return;
    }
    // Month 0 means no month printed yet, and MonthNames is indexed only above it. Month 3 shows
    // the third month's name; month 0 shows "(nessuno)" or nothing, as `emptyAsNone` asks.
    Label2->setText(progress.month > 0 ? MonthNames[progress.month] : emptyAsNone ? QStringLiteral("(nessuno)") : QString());
    // The next print goes on from the last sheet: after sheet 12 the field proposes 13, and with
    // none printed it proposes 1.
    text10->setEditNumericValue(progress.lastSheet + 1.0);
}

void RegisterPrintWindow::fillRegister()
{
    if (Text1->text().isEmpty())
        Text1->setText(QStringLiteral("1"));
}

// The empty field is filled first, because the progress and the heading are both looked up by the
// text of Text1. The register is marked as loaded last, once everything shown is its own.
void RegisterPrintWindow::registerFieldLeft()
{
    fillRegister();
    if (definitiveBook())
        showProgress(false, false);
    proposeHeading();
    m_proposedFor->loaded();
}

// Each check can end the click before anything is printed, leaving the window as it stands. The
// heading isn't proposed again here, so a text typed by hand reaches the print.
void RegisterPrintWindow::PrintRegister()
{
    // The print is of what the window shows: the heading and the first sheet stay as they stand.
    fillRegister();
    if (!m_proposedFor->confirmMay())
        return;
    RegisterPrintChoices choices;
    choices.book = m_book;
    choices.options = m_frameChecks->options();
    // The sheet options are judged before the rest is gathered; a refusal returns with nothing
    // passed to the print.
    if (!FirstSheetAccepted(choices.options))
        return;
    choices.options.leadingBlankLines = int(text40->EditNumericValue());
    choices.options.preview = Check2->isChecked();
    choices.vatRegister = Text1->text();
    choices.month = chosenMonth();
    choices.heading = text50->text();
    // The pointer is tested first, so the takings window, which has no such box, gives false.
    choices.definitive = m_definitive && m_definitive->isChecked();
    PrintVatRegister(choices);
    // A definitive print can move the last month and sheet on, so both are read again and the next
    // print starts from the new number. Label2 exists here, since only the windows that have it
    // can ask for a definitive print.
    if (choices.definitive)
        showProgress(true, true);
}
