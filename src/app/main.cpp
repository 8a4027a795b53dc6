#include "accounts/windows/AccountWindows.h"
#include "balance/windows/BalanceWindows.h"
#include "books/windows/BookWindows.h"
#include "vat/windows/VatWindows.h"
#include "company/windows/CompanyWindows.h"
#include "documents/windows/DocumentWindows.h"
#include "journal/windows/JournalWindows.h"
#include "office/windows/OfficeWindows.h"
#include "office/windows/OfficeToolWindows.h"
#include "office/windows/WriterWindows.h"
#include "parties/windows/PartyWindows.h"
#include "yearend/windows/YearEndWindows.h"
#include "lists/windows/ListWindows.h"
#include "withholding/windows/WithholdingWindows.h"
#include "assets/windows/AssetWindows.h"
#include "maintenance/windows/MaintenanceWindows.h"
#include "core/ProgramMemory.h"
#include "core/launcher/ProgramLauncher.h"
#include "core/windows/DeferredDamageChecks.h"
#include "core/windows/SystemPrinter.h"
#include "core/windows/WidgetMessagePresenter.h"
#include "core/windows/WidgetPreviewPresenter.h"
#include "core/windows/WidgetSystemDialogs.h"
#include "shell/windows/LibraryWindows.h"
#include "shell/windows/MDIForm1.h"
#include "shell/windows/ProgramEnd.h"
#include "shell/windows/ShellWindows.h"
#include "shell/windows/StartApplication.h"
#include "lists/windows/AnnexWindows.h"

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
    RegisterLibraryWindows();
    RegisterShellWindows();
    RegisterCompanyWindows();
    RegisterAccountWindows();
    RegisterJournalWindows();
    RegisterPartyWindows();
    RegisterDocumentWindows();
    RegisterBookWindows();
    RegisterVatWindows();
    RegisterBalanceWindows();
    RegisterYearEndWindows();
    RegisterWithholdingWindows();
    RegisterListWindows();
    RegisterAssetWindows();
    RegisterMaintenanceWindows();
    RegisterOfficeWindows();
    RegisterOfficeToolWindows();
    RegisterWriterWindows();
    RegisterAnnexWindows();
    WidgetMessagePresenter messages;
    WidgetPreviewPresenter preview;
    SystemPrinter printer;
    WidgetSystemDialogs dialogs;
    DesktopLauncher launcher;
    DeferredDamageChecks damageChecks;
    const std::unique_ptr<MDIForm1> window(StartApplication(StartupOptions{}));
    if (!window || ProgramHasEnded())
        return 0;
    return app.exec();
}
