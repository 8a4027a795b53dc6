#include "shell/windows/MenuDispatcher.h"

#include "core/RunValues.h"
#include "core/messages/ShowMessage.h"
#include "core/records/ParameterRecord.h"
#include "core/windows/ScreenPointer.h"
#include "shell/SessionArchives.h"
#include "shell/ToolbarTable.h"
#include "shell/windows/ExitSequence.h"
#include "shell/windows/MDIForm1.h"
#include "shell/windows/WindowRegistry.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QProcess>
#include <exception>

namespace {

using menu_table::Shown;

void reportLoadFailure(const std::exception& failure)
{
    ShowArrowPointer();
    ShowMessage(QStringLiteral("Impossibile caricare il modulo. Chiudere le finestre aperte e ritentare. (")
                    + QString::fromUtf8(failure.what()).trimmed() + u')',
                MessageStyle::Stop, QString());
}

// Runs one step of a command; a failure is reported and the command goes on with its next step.
template <class Step>
void step(Step&& action)
{
    try {
        action();
    } catch (const std::exception& failure) {
        reportLoadFailure(failure);
    }
}

void hourglass()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

// True when the main window is the only visible window; otherwise the refusal is shown.
bool aloneOnScreen(const QString& refusal)
{
    if (VisibleWindowCount() <= 1)
        return true;
    Beep();
    ShowMessage(refusal, MessageStyle::Exclamation, QString());
    return false;
}

void showNotes()
{
    const QString layout = ParameterArchive.Read.NotesLayout;
    if (layout.isEmpty() || layout == QLatin1String("1"))
        step([] { ShowWindow(QStringLiteral("NOTES"), Shown::Child); });
    if (layout == QLatin1String("2"))
        step([] { ShowWindow(QStringLiteral("NOTES2"), Shown::Child); });
}

void chooseCompany()
{
    step(hourglass);
    step(CloseCompanyArchives);
    step(ShowArrowPointer);
    step([] { ShowWindow(QStringLiteral("SCELTA"), Shown::Modal); });
}

// The desktop's calculator, whichever of the usual ones is installed.
void startCalculator()
{
    for (const char* program : {"gnome-calculator", "kcalc", "galculator", "mate-calc", "xcalc"}) {
        if (QProcess::startDetached(QLatin1String(program), {}))
            return;
    }
    ShowMessage(QStringLiteral("Impossibile avviare la calcolatrice"), MessageStyle::Exclamation, QString());
}

} // namespace

void ShowWindowReportingFailure(const QString& name, Shown how)
{
    step([&] { ShowWindow(name, how); });
}

void DispatchMenuCommand(const QString& key)
{
    const menu_table::Item* command = menu_table::FindCommand(key);
    if (!command) {
        ShowMessage(QStringLiteral("non identificato ") + key, MessageStyle::Information, QString());
        return;
    }
    if (command->guard != menu_table::Guard::None && !aloneOnScreen(menu_table::GuardMessage(*command)))
        return;

    const QString target = QString::fromUtf8(command->target);
    if (key == QLatin1String("a1")) {
        chooseCompany();
    } else if (key == QLatin1String("a4")) {
        RequestExit();
    } else if (key == QLatin1String("c8") || key == QLatin1String("c9")) {
        step(hourglass);
        step([&] { ShowWindow(target, Shown::Child); });
        step(ShowArrowPointer);
    } else if (key == QLatin1String("c12")) {
        NotaIntegrativaRequested = 1;
        ShowWindowReportingFailure(target, Shown::Child);
    } else if (key == QLatin1String("g1") || key == QLatin1String("g3")) {
        FoundCustomerSupplierName.clear();
        ShowWindowReportingFailure(target, Shown::Child);
    } else if (key == QLatin1String("v2")) {
        const bool alternative = ParameterArchive.Read.AlternativePaymentTermsWindow == QLatin1String("1");
        ShowWindowReportingFailure(alternative ? QStringLiteral("REGPAG2") : QStringLiteral("REGPAG"), Shown::Child);
    } else if (key == QLatin1String("v6")) {
        showNotes();
    } else {
        ShowWindowReportingFailure(target, command->shown);
    }
}

void RunToolbarButton(int index)
{
    using toolbar_table::Action;
    for (const toolbar_table::Button& button : toolbar_table::Buttons()) {
        if (button.index != index)
            continue;
        const QString target = QString::fromUtf8(button.target);
        switch (button.action) {
        case Action::Exit: RequestExit(); break;
        case Action::Cascade:
            if (MDIForm1* main = MainWindow())
                main->mdiArea()->cascadeSubWindows();
            break;
        case Action::Calculator: startCalculator(); break;
        case Action::ShowWindow: ShowWindowReportingFailure(target, Shown::Child); break;
        case Action::Notes: showNotes(); break;
        case Action::Backup:
            if (aloneOnScreen(menu_table::GuardMessage(*menu_table::FindCommand(QStringLiteral("v16")))))
                ShowWindowReportingFailure(target, Shown::Modal);
            break;
        }
        return;
    }
}
