#include "app/AllWindows.h"
#include "core/ProgramMemory.h"
#include "core/isam/WholeArchives.h"
#include "core/launcher/ProgramLauncher.h"
#include "core/isam/DeferredDamageChecks.h"
#include "core/windows/printing/SystemPrinter.h"
#include "core/windows/messages/WidgetMessagePresenter.h"
#include "core/windows/printing/WidgetPreviewPresenter.h"
#include "core/windows/dialogs/WidgetSystemDialogs.h"
#include "shell/windows/MDIForm1.h"
#include "shell/windows/ProgramEnd.h"
#include "shell/windows/StartApplication.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

int main(int argc, char* argv[])
{
    KeepLargeBlocksForReuse();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelpa6-Vestoria"));
    // The toolkit's own dialogs (files, folders, colours, fonts) speak Italian like the program.
    QTranslator toolkitTexts;
    if (toolkitTexts.load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&toolkitTexts);
    RegisterAllWindows();
    WidgetMessagePresenter messages;
    WidgetPreviewPresenter preview;
    SystemPrinter printer;
    WidgetSystemDialogs dialogs;
    DesktopLauncher launcher;
    DeferredDamageChecks damageChecks;
    std::unique_ptr<MDIForm1> window(StartApplication(StartupOptions{}));
    const int code = window && !ProgramHasEnded() ? app.exec() : 0;
    // The archives' connections close here, while everything they use still lives, not among the
    // statics destroyed at exit.
    window.reset();
    VmxCloseKeptConnections();
    return code;
}
