#include "company/windows/PASS.h"

#include "company/PasswordChange.h"
#include "company/windows/PasswordField.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/CentreOnScreen.h"
#include "shell/windows/ProgramEnd.h"
#include "shell/windows/WindowLook.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>

namespace {
constexpr int WrongEntriesAllowed = 5;
}

PASS::PASS() : m_password(new PasswordField(QStringLiteral("text1"), false, this)), m_ok(new QPushButton(QStringLiteral("OK"), this))
{
    setWindowTitle(QStringLiteral("Password"));
    m_ok->setObjectName(QStringLiteral("command1"));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_password);
    layout->addWidget(m_ok);
    connect(m_ok, &QPushButton::clicked, this, &PASS::check);
    connect(m_password, &QLineEdit::returnPressed, this, &PASS::check);
    ApplyDialogBackground(this);
    adjustSize();
    CentreOnScreen(this);
    m_password->setFocus();
}

void PASS::check()
{
    if (CurrentPasswordAccepted(m_password->text())) {
        m_accepted = true;
        close();
        return;
    }
    Beep();
    m_password->clear();
    if (++m_wrongEntries > WrongEntriesAllowed) {
        EndProgram();
        return;
    }
    m_password->setFocus();
}

void PASS::closeEvent(QCloseEvent* event)
{
    if (!m_accepted)
        EndProgram();
    event->accept();
}
