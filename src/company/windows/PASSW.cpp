#include "company/windows/PASSW.h"

#include "company/CompanyChoice.h"
#include "company/PasswordChange.h"
#include "company/windows/PasswordField.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/CentreOnScreen.h"
#include "shell/windows/WindowLook.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

PASSW::PASSW()
    : m_label1(new QLabel(QStringLiteral("Password attuale"), this)),
      m_current(new PasswordField(QStringLiteral("text1"), false, this)), m_command3(new QPushButton(this)),
      m_label2(new QLabel(QStringLiteral("Nuova password"), this)),
      m_new(new PasswordField(QStringLiteral("text2"), true, this)),
      m_label3(new QLabel(QStringLiteral("Conferma password"), this)),
      m_confirmation(new PasswordField(QStringLiteral("text3"), true, this)),
      m_ok(new QPushButton(QStringLiteral("OK"), this)), m_cancel(new QPushButton(QStringLiteral("&Annulla"), this))
{
    setWindowTitle(QStringLiteral("Cambio password"));
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_command3->setObjectName(QStringLiteral("Command3"));
    m_command3->setFixedSize(1, 1);  // only a tab stop after the current password
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_label3->setObjectName(QStringLiteral("Label3"));
    m_ok->setObjectName(QStringLiteral("command1"));
    m_cancel->setObjectName(QStringLiteral("Command2"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_label1, 0, 0);
    layout->addWidget(m_current, 0, 1);
    layout->addWidget(m_command3, 0, 2);
    layout->addWidget(m_label2, 1, 0);
    layout->addWidget(m_new, 1, 1);
    layout->addWidget(m_label3, 2, 0);
    layout->addWidget(m_confirmation, 2, 1);
    layout->addWidget(m_ok, 3, 0);
    layout->addWidget(m_cancel, 3, 1);
    setTabOrder(m_current, m_command3);
    setTabOrder(m_command3, m_new);
    setTabOrder(m_new, m_confirmation);
    setTabOrder(m_confirmation, m_ok);
    setTabOrder(m_ok, m_cancel);
    for (QWidget* w : std::initializer_list<QWidget*>{m_label2, m_new, m_label3, m_confirmation, m_ok})
        w->setEnabled(false);

    m_current->installEventFilter(this);
    connect(m_ok, &QPushButton::clicked, this, &PASSW::store);
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
    ApplyDialogBackground(this);
    adjustSize();
    CentreOnScreen(this);
    m_current->setFocus();
}

bool PASSW::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_current && event->type() == QEvent::FocusOut
        && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        leaveCurrentPassword();
    return QWidget::eventFilter(watched, event);
}

void PASSW::leaveCurrentPassword()
{
    if (!ChosenCompanyHasPassword()) {
        enableNewPassword();
        return;
    }
    if (m_current->text().isEmpty())
        return;
    if (CurrentPasswordAccepted(m_current->text())) {
        enableNewPassword();
        return;
    }
    Beep();
    m_current->clear();
    QTimer::singleShot(0, m_current, qOverload<>(&QWidget::setFocus));
}

void PASSW::enableNewPassword()
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_new, m_label2, m_confirmation, m_label3, m_ok})
        w->setEnabled(true);
    m_new->setFocus();
}

void PASSW::store()
{
    if (!StoreNewCompanyPassword(m_new->text(), m_confirmation->text())) {
        m_new->setFocus();
        return;
    }
    close();
}
