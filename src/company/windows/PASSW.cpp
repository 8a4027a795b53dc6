#include "company/windows/PASSW.h"

#include "company/CompanyChoice.h"
#include "company/PasswordChange.h"
#include "company/windows/PasswordField.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/focus/LeaveField.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

PASSW::PASSW()
    : Label1(MakeControl<QLabel>(this, "Label1", QStringLiteral("Password attuale"))),
      text1(MakeControl<PasswordField>(this, "text1", false)), Command3(MakeControl<QPushButton>(this, "Command3")),
      Label2(MakeControl<QLabel>(this, "Label2", QStringLiteral("Nuova password"))),
      text2(MakeControl<PasswordField>(this, "text2", true)),
      Label3(MakeControl<QLabel>(this, "Label3", QStringLiteral("Conferma password"))),
      text3(MakeControl<PasswordField>(this, "text3", true)),
      command1(MakeControl<QPushButton>(this, "command1", QStringLiteral("OK"))),
      Command2(MakeControl<QPushButton>(this, "Command2", QStringLiteral("&Annulla")))
{
    Command3->setFixedSize(1, 1);  // only a tab stop after the current password

    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(text1, 0, 1);
    layout->addWidget(Command3, 0, 2);
    layout->addWidget(Label2, 1, 0);
    layout->addWidget(text2, 1, 1);
    layout->addWidget(Label3, 2, 0);
    layout->addWidget(text3, 2, 1);
    layout->addWidget(command1, 3, 0);
    layout->addWidget(Command2, 3, 1);
    setTabOrder(text1, Command3);
    setTabOrder(Command3, text2);
    setTabOrder(text2, text3);
    setTabOrder(text3, command1);
    setTabOrder(command1, Command2);
    for (QWidget* w : std::initializer_list<QWidget*>{Label2, text2, Label3, text3, command1})
        w->setEnabled(false);

    // The current password is checked as the focus reaches the tab stop after it, the only control
    // leaving it reaches but "&Annulla": a check on leaving would take that stop for a button that
    // acts. OK stores the new password alone, so no check of the current one stands in its way.
    onEnter(Command3, [this] { leaveCurrentPassword(); });
    ConfirmReads(command1, {text2, text3});
    connect(command1, &QPushButton::clicked, this, &PASSW::store);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    applyDesign({.title = QStringLiteral("Cambio password")});
    text1->setFocus();
}

void PASSW::leaveCurrentPassword()
{
    // Shift+Tab from the new password passes the stop again: the password was accepted already.
    if (text2->isEnabled())
        return;
    if (!ChosenCompanyHasPassword()) {
        enableNewPassword();
        return;
    }
    if (text1->text().isEmpty())
        return;
    if (CurrentPasswordAccepted(text1->text())) {
        enableNewPassword();
        return;
    }
    Beep();
    text1->clear();
    QTimer::singleShot(0, text1, qOverload<>(&QWidget::setFocus));
}

void PASSW::enableNewPassword()
{
    for (QWidget* w : std::initializer_list<QWidget*>{text2, Label2, text3, Label3, command1})
        w->setEnabled(true);
    text2->setFocus();
}

void PASSW::store()
{
    if (!StoreNewCompanyPassword(text2->text(), text3->text())) {
        text2->setFocus();
        return;
    }
    close();
}
