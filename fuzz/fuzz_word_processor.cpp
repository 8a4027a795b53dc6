// The word processor's "Apri" on any file of its four kinds (the first byte chooses the kind, the
// rest is the file), into a text control with its companions as the window has them. A file that is
// refused says so once and leaves the text, the page, the caption and the current document as they
// were; one that loads opens again the same, and what it saves loads and saves again the same.
#include "FuzzInput.h"
#include "FuzzProgram.h"
#include "core/wordprocessor/DocumentFormats.h"
#include "core/wordprocessor/WordProcessorDocuments.h"
#include "office/windows/VisualWriter.h"
#include "office/windows/WriterCompanions.h"

#include <QApplication>
#include <QFile>

namespace {

const char* const Extensions[] = {"zpw", "rtf", "htm", "txt"};
const PageTwips StartingPage{1134, 850, 567, 1701, 16838, 11906};

// The text control of the window with the companions that follow its caret.
class Writer : public WordProcessorWindowPort {
public:
    Writer()
    {
        ruler.attach(&view);
        status.attach(&view);
        format.attach(&view);
        view.setPlainText(QStringLiteral("Lettera già scritta"));
        view.control().setPage(StartingPage);
    }
    TextControlDocument& textControl() override { return view.control(); }
    void setCaption(const QString& text) override { caption = text; }

    // What the window shows: text with its formats, page, caption, current document.
    QByteArray shown() const
    {
        return const_cast<VisualWriter&>(view).control().data(DocumentFormat::Rtf) + '\n' + caption.toUtf8() + '\n'
            + CurrentDocumentPath.toUtf8();
    }

    VisualWriter view;
    WriterRuler ruler;
    WriterStatusBar status;
    WriterFormatBar format;
    QString caption = QStringLiteral("ZelpaWrite");
};

QByteArray contents(const QString& path)
{
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return StartOffscreen<QApplication>(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static FuzzProgram program;
    const QString extension = QLatin1String(Extensions[data[0] % 4]);
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    CurrentDocumentPath.clear();
    program.takeShown();

    Writer writer;
    const QByteArray before = writer.shown();
    QString path = program.file(QStringLiteral("aperto.") + extension, bytes);
    OpenWordProcessorDocument(writer, path);
    const int shown = program.takeShown();
    if (CurrentDocumentPath.isEmpty()) {
        FUZZ_CHECK(shown == 1);
        FUZZ_CHECK(writer.shown() == before);
        return 0;
    }
    FUZZ_CHECK(shown <= 1);  // a foreign file that ends early loads with a warning
    const QByteArray loaded = writer.shown();

    // Opened again in the same window: the same document.
    OpenWordProcessorDocument(writer, path);
    FUZZ_CHECK(program.takeShown() == shown);
    FUZZ_CHECK(writer.shown() == loaded);

    const QString saved = program.path(QStringLiteral("salvato.") + extension);
    FUZZ_CHECK(SaveWordProcessorFile(writer, saved));
    Writer again;
    QString reopened = saved;
    OpenWordProcessorDocument(again, reopened);
    FUZZ_CHECK(program.takeShown() == 0);
    const QString savedAgain = program.path(QStringLiteral("salvato2.") + extension);
    FUZZ_CHECK(SaveWordProcessorFile(again, savedAgain));
    FUZZ_CHECK(contents(saved) == contents(savedAgain));
    return 0;
}
