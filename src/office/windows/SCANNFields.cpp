#include "office/windows/SCANNFields.h"

#include "core/RunValues.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/controls/ChoiceButtons.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/controls/ImagingControl.h"
#include "core/windows/fields/NumericEdit.h"
#include "core/windows/controls/SpinArrows.h"
#include "core/windows/focus/LeaveField.h"
#include "office/images/DocumentImageSave.h"
#include "shell/PickedFolder.h"
#include "shell/windows/CommandStep.h"
#include "shell/windows/DocumentImageOffer.h"
#include "shell/windows/WindowRegistry.h"

#include <QLabel>
#include <QPushButton>

#include <cmath>

namespace {

const QString FolderPicker = QStringLiteral("SCANN2");

NumericEdit* wholeNumberField(QWidget* window, const char* name, int digits)
{
    auto* field = MakeControl<NumericEdit>(window, name);
    field->setDecimals(0);
    field->setIntegerDigits(digits);
    field->setNegativeAllowed(false);
    return field;
}

// The zoom as a whole percent; nothing for 0.
QString zoomText(double zoom)
{
    const auto whole = std::lround(zoom);
    return whole == 0 ? QString() : QString::number(whole);
}

} // namespace

DocumentImageFields::DocumentImageFields(QWidget* window, ImagingControl* lead) : QObject(window), m_lead(lead)
{
    text1 = MakeControl<EditField>(window, "text1");
    Label2 = MakeControl<QLabel>(window, "Label2", QStringLiteral("Percorso"));
    command11 = MakeControl<QPushButton>(window, "command11", QStringLiteral("Sfoglia"));
    Option1 = MakeControl<OptionButton>(window, "Option1", QStringLiteral("Acquisto"));
    Option2 = MakeControl<OptionButton>(window, "Option2", QStringLiteral("Vendita"));
    Option1->setChecked(true);
    Label5 = MakeControl<QLabel>(window, "Label5", QStringLiteral("Registro:"));
    text2 = wholeNumberField(window, "text2", 4);
    text2->setEditNumericValue(1);
    Label3 = MakeControl<QLabel>(window, "Label3", QStringLiteral("Numero:"));
    text3 = wholeNumberField(window, "text3", 9);
    CSSpin1 = MakeControl<SpinArrows>(window, "CSSpin1");
    Label8 = MakeControl<QLabel>(window, "Label8", zoomText(lead->displayZoom()));
    Label8->setAlignment(Qt::AlignCenter);
    Label7 = MakeControl<QLabel>(window, "Label7", QStringLiteral("Zoom"));
    Command9 = MakeControl<QPushButton>(window, "Command9", QStringLiteral("Ruota"));

    // A convenience of leaving: a confirm refuses a register 0 it finds (checkFields).
    onLeave(text2, nullptr, [this] {
        if (text2->EditNumericValue() == 0)
            text2->setEditNumericValue(1);
    });
    // The picker exists once its window does; until then the button offers nothing.
    command11->setEnabled(IsWindowRegistered(FolderPicker));
    connect(command11, &QPushButton::clicked, this, &DocumentImageFields::browse);
    connect(CSSpin1, &SpinArrows::upClicked, this, [this] { zoomBy(10); });
    connect(CSSpin1, &SpinArrows::downClicked, this, [this] { zoomBy(-10); });
    connect(Command9, &QPushButton::clicked, m_lead, &ImagingControl::rotateQuarterTurn);
}

DocumentSide DocumentImageFields::side() const
{
    return Option2->isChecked() ? DocumentSide::Sales : DocumentSide::Purchase;
}

DocumentImageKey DocumentImageFields::key() const
{
    return {text1->text(), CurrentYear, CompanyCode, side(), int(text2->EditNumericValue()),
            qint64(std::llround(text3->EditNumericValue()))};
}

void DocumentImageFields::takeHandOver()
{
    if (ImageRegisterKind == 1)
        Option1->setChecked(true);
    else if (ImageRegisterKind == 2)
        Option2->setChecked(true);
    text2->setEditNumericValue(ImageRegisterNumber);
    text3->setEditNumericValue(ImageDocumentNumber);
}

bool DocumentImageFields::checkFields() const
{
    const QString fault = DocumentFieldsFault(text1->text(), int(text2->EditNumericValue()), side(), text3->EditNumericValue());
    if (fault.isEmpty())
        return true;
    Beep();
    ShowMessage(fault, MessageStyle::Exclamation, QString());
    return false;
}

// The picker's answer replaces the folder as it is: a cancelled picker leaves the folder empty,
// and the next save or lookup asks for one; a picker closed by its frame keeps its last answer.
void DocumentImageFields::browse()
{
    ShowWindowReportingFailure(FolderPicker, menu_table::Shown::Modal);
    text1->setText(PickedDirectoryPath);
}

// The zoom the control refuses leaves the zoom and its figure as they were.
void DocumentImageFields::zoomBy(double step)
{
    if (m_lead->setDisplayZoom(m_lead->displayZoom() + step))
        Label8->setText(zoomText(m_lead->displayZoom()));
}
