/*
 * Catches whatever a command's step throws and turns it into one stop message, so the caller's
 * next statement still runs.
 */
#include "shell/windows/CommandStep.h"

#include "core/ScreenPointer.h"
#include "core/messages/ShowMessage.h"
#include "shell/windows/WindowRegistry.h"

#include <exception>

namespace {

void reportLoadFailure(const QString& description)
{
    // A failed step may have left the hourglass showing, so the arrow comes back before the
    // message appears.
    ShowArrowPointer();
    ShowMessage(QStringLiteral("Impossibile caricare il modulo. Chiudere le finestre aperte e ritentare. (")
                    + description.trimmed() + u')',
                MessageStyle::Stop, QString());
}

} // namespace

void RunStep(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::exception& failure) {
        reportLoadFailure(QString::fromUtf8(failure.what()));
    } catch (...) {
        reportLoadFailure(QString());
    }
}

void ShowWindowReportingFailure(const QString& name, menu_table::Shown how)
{
    RunStep([&] { ShowWindow(name, how); });
}
