#include "core/windows/fields/NumericEdit.h"

#include "core/messages/ShowMessage.h"
#include "core/money/NumberFormat.h"
#include "core/windows/fields/KeyCodes.h"
#include "core/windows/focus/LeaveField.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QValidator>

namespace {

// The value of a text the validator accepted; 0 for an empty text or a lone sign.
double typedValue(const QString& text)
{
    QString plain = text;
    plain.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = plain.toDouble(&ok);
    return ok ? value : 0;
}

// Accepts what may still become a number of the field's form: "." marks anywhere in the integer
// part, at most `integerDigits` digits before the "," and `decimals` after it.
class NumberValidator : public QValidator {
public:
    NumberValidator(int integerDigits, int decimals, bool negative, double maximum, QObject* parent)
        : QValidator(parent), m_integerDigits(integerDigits), m_decimals(decimals), m_negative(negative), m_maximum(maximum)
    {
    }

    State validate(QString& input, int&) const override
    {
        qsizetype at = 0;
        if (m_negative && input.startsWith(QLatin1Char('-')))
            ++at;
        int integerDigits = 0;
        for (; at < input.size() && input[at] != QLatin1Char(','); ++at) {
            if (input[at].isDigit())
                ++integerDigits;
            else if (input[at] != QLatin1Char('.'))
                return Invalid;
        }
        if (integerDigits > m_integerDigits || typedValue(input) > m_maximum)
            return Invalid;
        if (at == input.size())
            return Acceptable;
        if (m_decimals == 0)
            return Invalid;
        const QString fraction = input.mid(at + 1);
        if (fraction.size() > m_decimals)
            return Invalid;
        for (QChar c : fraction) {
            if (!c.isDigit())
                return Invalid;
        }
        return Acceptable;
    }

private:
    int m_integerDigits;
    int m_decimals;
    bool m_negative;
    double m_maximum;
};

} // namespace

NumericEdit::NumericEdit(QWidget* parent) : EditField(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    updateValidator();
    // A character the field cannot take (no room for another digit, a second ",") is refused
    // aloud, never dropped without a sound.
    connect(this, &QLineEdit::inputRejected, this, [] { Beep(); });
}

void NumericEdit::setDecimals(int decimals)
{
    m_decimals = std::max(0, decimals);
    updateValidator();
}

void NumericEdit::setIntegerDigits(int digits)
{
    m_integerDigits = std::max(1, digits);
    updateValidator();
}

void NumericEdit::setMaximum(double maximum)
{
    m_maximum = maximum;
    updateValidator();
}

void NumericEdit::setNegativeAllowed(bool allowed)
{
    m_negativeAllowed = allowed;
    updateValidator();
}

void NumericEdit::updateValidator()
{
    delete validator();
    setValidator(new NumberValidator(m_integerDigits, m_decimals, m_negativeAllowed, m_maximum, this));
}

double NumericEdit::EditNumericValue() const
{
    return typedValue(text());
}

void NumericEdit::setEditNumericValue(double value)
{
    QString pattern = QStringLiteral("#,##0");
    if (m_decimals > 0)
        pattern += QLatin1Char('.') + QString(m_decimals, QLatin1Char('0'));
    setText(FormatNumber(value, pattern));
}

void NumericEdit::keyPressEvent(QKeyEvent* event)
{
    if (KeyCodeOf(*event) == KeyCode::KeypadDecimal && event->text() != QLatin1String(",")) {
        QKeyEvent comma(event->type(), Qt::Key_Comma, event->modifiers(), QStringLiteral(","));
        EditField::keyPressEvent(&comma);
        event->setAccepted(comma.isAccepted());
        return;
    }
    EditField::keyPressEvent(event);
}

void NumericEdit::focusOutEvent(QFocusEvent* event)
{
    EditField::focusOutEvent(event);
    // A field left empty stays empty; anything else shows its value as the program writes figures.
    // The focus only turning to another window leaves the text as typed.
    if (!text().isEmpty() && !LeftForAnotherWindow(this, event))
        setEditNumericValue(EditNumericValue());
}
