/*
 * Opens and saves the word processor's files for a window: it gets a name, picks the format from
 * its ending, moves text and page through the window's TextControlDocument and reports failures in
 * a message. A load runs in a fixed order, the text first, then the page, then the current path
 * and the caption, so a refused file leaves all of them as they were. The filter chosen in a
 * dialog is kept in the window and preselects the one in the save dialog.
 */
#include "core/wordprocessor/WordProcessorDocuments.h"

#include "core/ScreenPointer.h"
#include "core/dialogs/SystemDialogs.h"
#include "core/messages/ShowMessage.h"
#include "core/wordprocessor/DocumentFormats.h"
#include "core/wordprocessor/OwnDocumentFile.h"
#include "core/wordprocessor/TextControlDocument.h"

#include <QFileInfo>

namespace {

// Both filters list the kinds of file in the same order, because the index chosen on opening is
// used again on saving.
const QString OpenFilter = QStringLiteral(
    "ZelpaWrite (*.zpw)|*.zpw|Rich Text Format (*.rtf)|*.rtf|Hypertext Markup Language (*.htm)|*.htm|Solo testo (*.txt)|*.txt");
const QString SaveFilter = QStringLiteral("ZelpaWrite (*.zpw)|*.zpw|Rich Text Format (*.rtf)|*.rtf|Hypertext Markup "
                                          "Language(*.htm, *.html)|*.htm|Solo testo (*.txt)|*.txt");

// The wait pointer while a file loads, the arrow again however the load ends.
class WaitPointer {
public:
    WaitPointer() { ShowHourglassPointer(); }
    ~WaitPointer() { ShowArrowPointer(); }
    // A copy would bring back the arrow when it is destroyed, while the load is still running.
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;
};

// Returns false so that a failing caller can report and leave in one statement.
bool refuse(const QString& text, const QString& path)
{
    ShowMessage(text + path, MessageStyle::Exclamation, QString());
    return false;
}

void becomeCurrent(WordProcessorWindowPort& window, const QString& path)
{
    CurrentDocumentPath = path;
    window.setCaption(QStringLiteral("ZelpaWrite (") + path + QStringLiteral(")"));
}

using Load = TextControlDocument::Load;

// The same for the loaders, which answer with a Load instead of a bool.
Load refused(const QString& text, const QString& path)
{
    refuse(text, path);
    return Load::Refused;
}

// The header is read first, as it gives both the reason for a refusal and the offset at which the
// control's document starts.
Load loadOwnDocument(WordProcessorWindowPort& window, const QString& path)
{
    const OwnDocumentHeader header = ReadOwnDocumentHeader(path);
    switch (header.status) {
    case OwnDocumentHeader::Status::CannotOpen:
        return refused(QStringLiteral("Impossibile aprire il file: "), path);
    case OwnDocumentHeader::Status::WrongType:
        return refused(QStringLiteral("Wrong file type: "), path);
    case OwnDocumentHeader::Status::Cut:
    case OwnDocumentHeader::Status::Damaged:
        return refused(QStringLiteral("Impossibile caricare il file: "), path);
    case OwnDocumentHeader::Status::Read:
        break;
    }
    TextControlDocument& control = window.textControl();
    const Load loaded = control.load(path, header.dataOffset, DocumentFormat::OwnDocument);
    if (loaded == Load::Refused)
        return refused(QStringLiteral("Impossibile caricare il file: "), path);
    // The page is set once the text has loaded, so that a failed load leaves the page as it was.
    control.setPage(header.page);
    // Version 20 holds no page: the control then gets the default page from the header, and
    // PageLayout keeps its value.
    if (header.version == OwnDocumentVersion)
        PageLayout = header.page;
    return loaded;
}

Load loadForeignDocument(WordProcessorWindowPort& window, const QString& path, int format)
{
    TextControlDocument& control = window.textControl();
    // Asks the load to fill attributes 0 to 5; without it they would all be 0 and no page value
    // would be taken over below. The attribute stays set afterwards.
    control.setLoadSaveAttribute(37, 1);
    const Load loaded = control.load(path, 0, format);
    if (loaded == Load::Refused)
        return refused(QStringLiteral("Impossibile caricare il file: "), path);
    // A page value the file does not give (0 or less) leaves the control's as it was.
    const auto take = [&control](int attribute, void (TextControlDocument::*set)(int)) {
        if (const int value = control.loadSaveAttribute(attribute); value > 0)
            (control.*set)(value);
    };
    // Each setter signals pageChanged by itself when its value differs, so one load can signal up
    // to six times. A file that gives just a width of 11906 leaves height and margins alone.
    take(0, &TextControlDocument::setPageWidth);
    take(1, &TextControlDocument::setPageHeight);
    take(2, &TextControlDocument::setPageMarginL);
    take(3, &TextControlDocument::setPageMarginT);
    take(4, &TextControlDocument::setPageMarginR);
    take(5, &TextControlDocument::setPageMarginB);
    return loaded;
}

// Whether an own document can be written there: an existing file that opens for writing, or a new
// one in a folder that takes files. Nothing is created or changed.
bool writable(const QString& path)
{
    const QFileInfo file(path);
    // A folder of that name exists too, but is no file to write to.
    if (file.exists())
        return file.isFile() && file.isWritable();
    // For a new file the folder decides; a bare name is taken relative to the current directory.
    const QFileInfo folder(file.absolutePath());
    return folder.isDir() && folder.isWritable();
}

bool saveAs(TextControlDocument& control, const QString& path, int format)
{
    switch (format) {
    case DocumentFormat::OwnDocument:
        return WriteOwnDocumentFile(path, control);
    case DocumentFormat::PlainText:
        return control.save(path, format);
    default: {
        // For RTF and HTML the page is written from the attributes, so the control's page is
        // copied there before the save. The own document takes its header from the page directly,
        // and plain text holds none.
        const PageTwips& page = control.page();
        const int values[6] = {page.width, page.height, page.marginLeft, page.marginTop, page.marginRight, page.marginBottom};
        for (int attribute = 0; attribute < 6; ++attribute)
            control.setLoadSaveAttribute(attribute, values[attribute]);
        return control.save(path, format);
    }
    }
}

} // namespace

void SayTheEndMayBeMissing(const QString& path)
{
    ShowMessage(QStringLiteral("Il file potrebbe essere incompleto: ") + path, MessageStyle::Exclamation, QString());
}

bool SaveWordProcessorFile(WordProcessorWindowPort& window, const QString& path)
{
    const int format = SaveFormatOfName(path);
    // The object needs a name to live until the function returns; an unnamed one would bring the
    // arrow back at once.
    const WaitPointer wait;
    // A file that cannot be written is a save refused, whatever step finds it out.
    if ((format == DocumentFormat::OwnDocument && !writable(path)) || !saveAs(window.textControl(), path, format))
        return refuse(QStringLiteral("Impossibile salvare il file: "), path);
    // Only the caption follows the saved name here; CurrentDocumentPath is not changed, unlike
    // after a load.
    window.setCaption(QStringLiteral("ZelpaWrite (") + path + QStringLiteral(")"));
    return true;
}

bool LoadWordProcessorFile(WordProcessorWindowPort& window, const QString& path, int format)
{
    const WaitPointer wait;
    const Load loaded = format == DocumentFormat::OwnDocument ? loadOwnDocument(window, path)
                                                              : loadForeignDocument(window, path, format);
    // The loader has already shown its message, so none is added here.
    if (loaded == Load::Refused)
        return false;
    becomeCurrent(window, path);
    // Said over the document it concerns, which is shown and current by now.
    if (loaded == Load::OpenEnd)
        SayTheEndMayBeMissing(path);
    return true;
}

// The caller's path is changed in place: it receives the name chosen in the dialog, or its own
// name without quotes, even when the load is then refused.
void OpenWordProcessorDocument(WordProcessorWindowPort& window, QString& path)
{
    if (path.isEmpty()) {
        FileDialogRequest request;
        request.title = QStringLiteral("Apri");
        request.filter = OpenFilter;
        request.filterIndex = 1;
        request.flags = 6148;
        const std::optional<FileDialogAnswer> answer = CurrentSystemDialogs().chooseFile(request);
        // On cancel the path stays empty and the document is left alone.
        if (!answer)
            return;
        window.fileDialogFilter = answer->filterIndex;
        path = answer->path;
    }
    // The quotes must go before the format is chosen, as a name ending in .rtf" would otherwise
    // count as plain text. The length test keeps a lone quote, which both starts and ends the
    // name, from passing as a pair.
    if (path.size() >= 2 && path.startsWith(u'"') && path.endsWith(u'"'))
        path = path.mid(1, path.size() - 2);
    LoadWordProcessorFile(window, path, OpenFormatOfName(path));
}

// Only asks for a name and saves nothing. Cancelling gives an empty string and leaves the window's
// filter as it was.
QString AskWordProcessorSaveFileName(WordProcessorWindowPort& window)
{
    FileDialogRequest request;
    request.save = true;
    request.title = QStringLiteral("Salva");
    request.filter = SaveFilter;
    request.filterIndex = window.fileDialogFilter;
    request.defaultExtension = QStringLiteral("zpw");
    request.fileName = CurrentDocumentPath;
    request.flags = 2054;
    const std::optional<FileDialogAnswer> answer = CurrentSystemDialogs().chooseFile(request);
    if (!answer)
        return QString();
    window.fileDialogFilter = answer->filterIndex;
    return answer->path;
}
