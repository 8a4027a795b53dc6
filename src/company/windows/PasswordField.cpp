/*
 * Masks and limits what is typed and, when asked to, stops blanks in two places: the key handler
 * and a validator.
 */
#include "company/windows/PasswordField.h"

#include "company/CompanyPassword.h"
#include "core/messages/ShowMessage.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>

PasswordField::PasswordField(bool refusesBlank, QWidget* parent)
    : QLineEdit(parent), m_refusesBlank(refusesBlank)
{
    setMaxLength(CompanyPasswordMaxLength);
    setEchoMode(QLineEdit::Password);
    setStyleSheet(QStringLiteral("lineedit-password-character: 42"));  // "*"
    if (refusesBlank)  // also for pasted text
        setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^ ]*")), this));
}

void PasswordField::keyPressEvent(QKeyEvent* event)
{
    // Caught before QLineEdit sees the key: the validator would refuse the blank too, but without
    // the beep.
    if (m_refusesBlank && event->text() == QLatin1String(" ")) {
        Beep();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
