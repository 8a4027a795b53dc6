/*
 * Checks the typed password, from the button or Return alike, and lets the program go on only
 * after a match. check and closeEvent share m_accepted, which tells a close after a match from any
 * other.
 */
#include "company/windows/PASS.h"

#include "company/PasswordChange.h"
#include "company/windows/PasswordField.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/controls/Controls.h"
#include "shell/windows/ProgramEnd.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>

namespace {
constexpr int WrongEntriesAllowed = 5;
}

PASS::PASS()
    : text1(MakeControl<PasswordField>(this, "text1", false)),
      command1(MakeControl<QPushButton>(this, "command1", QStringLiteral("OK")))
{
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(text1);
    layout->addWidget(command1);
    connect(command1, &QPushButton::clicked, this, &PASS::check);
    connect(text1, &QLineEdit::returnPressed, this, &PASS::check);
    applyDesign({.title = QStringLiteral("Password")});
    text1->setFocus();
}

void PASS::check()
{
    if (CurrentPasswordAccepted(text1->text())) {
        // Set before close(), which runs closeEvent at once: otherwise the right password would
        // end the program.
        m_accepted = true;
        close();
        return;
    }
    Beep();
    text1->clear();
    // The fifth wrong entry gives 5 > 5, false; the sixth gives 6 > 5.
    if (++m_wrongEntries > WrongEntriesAllowed) {
        EndProgram();
        return;
    }
    text1->setFocus();
}

void PASS::closeEvent(QCloseEvent* event)
{
    if (!m_accepted)
        EndProgram();
    event->accept();
}
