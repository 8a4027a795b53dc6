#include "core/windows/fields/YearDateField.h"

#include "core/RunValues.h"
#include "core/dates/DateFieldText.h"
#include "core/windows/fields/MaskedEdit.h"
#include "core/windows/focus/LeaveField.h"

#include <QKeyEvent>

namespace {

const QString DateMask = QStringLiteral("%%/%%/%%%%");
const QString EmptyDateMask = QStringLiteral("__/__/____");

void showYearTemplate(MaskedEdit* field)
{
    if (field->EditMask() != DateMask)
        field->setEditMask(DateMask);
    field->setText(YearDateMask);
    field->setCursorPosition(0);
}

// A digit typed over the whole text: the field starts from the year before the digit goes in.
class TypingOverWholeDate : public QObject {
public:
    explicit TypingOverWholeDate(MaskedEdit* field) : QObject(field), m_field(field) { field->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        if (typed.size() == 1 && typed[0].isDigit() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            && !m_field->text().isEmpty() && m_field->selectedText().size() == m_field->text().size())
            showYearTemplate(m_field);
        return false;
    }

private:
    MaskedEdit* m_field;
};

} // namespace

void StartDateFromYear(MaskedEdit* field)
{
    if (DateFieldHoldsNoDate(field->text())) {
        showYearTemplate(field);
        return;
    }
    // A date put there without the mask keeps its text under it, selected whole as it was (Tab).
    if (field->EditMask() != DateMask && field->text().size() == DateMask.size()) {
        const QString date = field->text();
        const bool selectedWhole = field->selectedText().size() == date.size();
        const int caret = field->cursorPosition();
        field->setEditMask(DateMask);
        field->setText(date);
        if (selectedWhole)
            field->selectAll();
        else
            field->setCursorPosition(caret);
    }
    // Masked only now, or entered as the window opens: the whole date is selected as the masked
    // field does on every entry.
    field->selectWholeWhenFilled();
}

void StartDateFromYearOnEntry(MaskedEdit* field)
{
    new TypingOverWholeDate(field);
    // Every place emptied by the user (a date cleared with Delete or Backspace): the field holds
    // no date, and shows so as on entering, so that leaving it is leaving an untouched field.
    QObject::connect(field, &QLineEdit::textEdited, field, [field](const QString& text) {
        if (text == EmptyDateMask)
            showYearTemplate(field);
    });
    onEnter(field, [field] { StartDateFromYear(field); });
}

void EmptyDateField(MaskedEdit* field)
{
    field->setEditMask(QString());
    field->clear();
}
