/*
 * Builds the dialog of the journal book, gathers its choices and starts the print. The dates come
 * from a PrintDateRange, the frame's options from BookFrameChecks, and the next line and sheet
 * from the stored progress, which the user may overtype. A click checks the dates first, then the
 * first sheet, and only then prints. The progress is read again only when the print was recorded.
 */
#include "books/windows/STGC.h"

#include "books/JournalBook.h"
#include "books/windows/BookFrameChecks.h"
#include "core/RunValues.h"
#include "core/windows/controls/ChoiceButtons.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/DecimalKey.h"
#include "core/windows/fields/MaskedEdit.h"
#include "core/windows/fields/NumericEdit.h"
#include "journal/windows/PrintDateRange.h"

#include <QLabel>
#include <QPushButton>

#include <cmath>

namespace {

// A field for whole numbers from 0 to 9999999: the seven digits and the maximum express the same
// limit, so change them together.
NumericEdit* wholeNumberField(QWidget* window, const char* name, const TwipsRect& place)
{
    auto* field = MakeControlAt<NumericEdit>(window, name, place);
    field->setDecimals(0);
    field->setIntegerDigits(7);
    field->setNegativeAllowed(false);
    field->setMaximum(9999999);
    return field;
}

} // namespace

STGC::STGC()
{
    m_dates = new PrintDateRange(this, 240, 240);
    MakeControlAt<QLabel>(this, "Label3", {240, 750, 1700, 255}, QStringLiteral("Data ultima stampa:"));
    Label4 = MakeControlAt<QLabel>(this, "Label4", {1980, 750, 1200, 255});
    MakeControlAt<QLabel>(this, "Label5", {3540, 750, 1300, 255}, QStringLiteral("Numero progr.:"));
    text3 = wholeNumberField(this, "text3", {4800, 720, 1200, 285});
    Check4 = MakeControlAt<CheckBox>(this, "Check4", {240, 1230, 2400, 255}, QStringLiteral("Numerazione fogli dal n.:"));
    text10 = wholeNumberField(this, "text10", {2700, 1200, 1200, 285});
    // The caption takes the year once, when the window is built.
    Check5 = MakeControlAt<CheckBox>(this, "Check5", {4080, 1230, 2640, 255},
                                     QStringLiteral("Stampa: ") + CurrentYear + QStringLiteral("/numero"));
    Check2 = MakeControlAt<CheckBox>(this, "Check2", {240, 1710, 2400, 255}, QStringLiteral("Anteprima di stampa"));
    Check3 = MakeControlAt<CheckBox>(this, "Check3", {240, 2070, 2400, 255}, QStringLiteral("Intestazione azienda "));
    Check1 = MakeControlAt<CheckBox>(this, "Check1", {240, 2430, 2400, 255}, QStringLiteral("Stampa definitiva"));
    command1 = MakeControlAt<QPushButton>(this, "command1", {1860, 2940, 1335, 375}, QStringLiteral("OK"));
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {3720, 2940, 1335, 375}, QStringLiteral("&Annulla"));
    // Made after its four controls, because its constructor connects them and sets their starting
    // state. The order is company block, sheet numbering, first sheet, year and number.
    m_frameChecks = new BookFrameChecks(Check3, Check4, text10, Check5);
    connect(command1, &QPushButton::clicked, this, &STGC::PrintBook);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    DecimalKeyAsComma(this);

    applyDesign(FixedDialogDesign(QStringLiteral("Stampa giornale di contabilità"), WindowPlace::MainArea, {0, 0, 6960, 3540}));
    showProgress();
    m_dates->enterFromDate();
}

void STGC::showProgress()
{
    const JournalBookProgress progress = ReadJournalBookProgress();
    Label4->setText(progress.printedTo);
    text3->setEditNumericValue(progress.nextLine);
    // Without a next sheet the field keeps the number it has. The value is set even while the
    // field is grey, so it is there when numbering is ticked.
    if (progress.nextSheet)
        text10->setEditNumericValue(*progress.nextSheet);
}

void STGC::PrintBook()
{
    if (!m_dates->checked())
        return;
    JournalBookChoices choices;
    // This fills the whole options structure, so the preview has to be set after it; set earlier,
    // it would be overwritten.
    choices.options = m_frameChecks->options();
    if (!FirstSheetAccepted(choices.options))
        return;
    choices.fromDate = m_dates->text1->text();
    choices.toDate = m_dates->text2->text();
    // The field gives a floating value, and lround takes the nearest whole number where a plain
    // cast would cut: 41.9999 becomes 42, not 41.
    choices.firstLine = std::int32_t(std::lround(text3->EditNumericValue()));
    choices.options.preview = Check2->isChecked();
    choices.definitive = Check1->isChecked();
    // Only a recorded print moves the book: after a question answered No, or pages that did not
    // reach the printer, the numbers typed stay for the next try.
    if (PrintJournalBook(choices) == DefinitiveRun::Recorded)
        showProgress();
}
