/*
 * Registers the word processor's windows and context-menu commands under the names by which they
 * are called. Windows are registered as factories, so none is built here. The context-menu
 * commands go through onWriter(), which finds the open ZPWRITE at the moment of the call and hands
 * it to the command.
 */
#include "office/windows/WriterWindows.h"

#include "core/contextmenus/ContextMenuCommands.h"
#include "office/windows/VisualWriter.h"
#include "office/windows/WRITE1.h"
#include "office/windows/WRITE5.h"
#include "office/windows/Write4.h"
#include "office/windows/ZPWRITE.h"
#include "office/windows/frmPageDlg.h"
#include "office/writer/WriterRunValues.h"
#include "shell/windows/WindowRegistry.h"

namespace {

// A command of the word processor's context menu, on the open window.
void onWriter(const QString& key, std::function<void(ZPWRITE&)> command)
{
    // The window is looked up on each call, not at registration, so the command works on the
    // window open then and does nothing when there is none.
    RegisterContextMenuCommand(key, [command = std::move(command)] {
        if (ZPWRITE* window = ZPWRITE::open())
            command(*window);
    });
}

} // namespace

void RegisterWriterWindows()
{
    // ZPWRITE's constructor reads this flag to load the notes document and then clears it, so it
    // must be set before the window is built.
    RegisterMenuPreparation(QStringLiteral("c12"), [] { FinancialNotesRequested = 1; });
    RegisterWindow(QStringLiteral("ZPWRITE"), [] { return new ZPWRITE; });
    RegisterWindow(QStringLiteral("frmPageDlg"), [] { return new frmPageDlg; });
    RegisterWindow(QStringLiteral("WRITE1"), [] { return new WRITE1; });
    RegisterWindow(QStringLiteral("Write4"), [] { return new Write4; });
    RegisterWindow(QStringLiteral("WRITE5"), [] { return new WRITE5; });

    onWriter(QStringLiteral("pop6b"), [](ZPWRITE& w) { w.zpwrite_inserisci_immagine(); });
    onWriter(QStringLiteral("pop6c"), [](ZPWRITE& w) { w.Inserisci_testo(); });
    const std::pair<const char*, const char*> fields[] = {
        {"pop66a", "[Ragione sociale 1°]"}, {"pop66b", "[Ragione sociale 2°]"}, {"pop66c", "[Indirizzo]"},
        {"pop66d", "[Cap]"}, {"pop66e", "[Città]"}, {"pop66f", "[Prov.]"}};
    // Each command keeps its own decoded copy of the token; fromUtf8 is needed for ° and à.
    for (const auto& [key, token] : fields)
        onWriter(QLatin1String(key), [token = QString::fromUtf8(token)](ZPWRITE& w) {
            w.writer()->InsertField(token);
            w.writer()->setFocus();
        });
    // 1, 2 and 3 are the numbers the toolbar passes for Taglia, Copia and Incolla.
    const std::pair<const char*, int> clipboard[] = {{"pop6d", 1}, {"pop6e", 2}, {"pop6f", 3}};
    for (const auto& [key, action] : clipboard)
        onWriter(QLatin1String(key), [action = action](ZPWRITE& w) {
            w.writer()->setFocus();
            w.writer()->ClipboardAction(action);
        });
    onWriter(QStringLiteral("pop6g"), [](ZPWRITE& w) {
        w.writer()->setSelectionStart(0);
        w.writer()->setSelectionLength(int(w.writer()->PlainText().size()));
    });
    onWriter(QStringLiteral("pop6h"), [](ZPWRITE& w) { w.writer()->FindReplaceDialog(1); });
    onWriter(QStringLiteral("pop6i"), [](ZPWRITE& w) { w.writer()->FindReplaceDialog(2); });
    onWriter(QStringLiteral("pop6l"), [](ZPWRITE& w) { w.zpwrite_dialog1(); });
    // The command makes no use of the window, yet through onWriter() it still runs only while one
    // is open.
    onWriter(QStringLiteral("pop6m"), [](ZPWRITE&) { ShowWindow(QStringLiteral("WRITE5"), menu_table::Shown::Modal); });
}
