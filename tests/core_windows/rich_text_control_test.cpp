/*
 * Types into the rich text control, saves the document and loads it into a second window, then
 * drives the file dialog of the widget system dialogs. Loading works on a window port, which
 * ControlWindow supplies: it hands over the control to fill and takes the caption to show. The
 * dialog blocks its caller, so its input comes from a timer set beforehand.
 */
#include "core/windows/controls/Controls.h"
#include "core/windows/richtext/RichTextControl.h"
#include "core/windows/look/Twips.h"
#include "core/windows/dialogs/WidgetSystemDialogs.h"
#include "core/wordprocessor/DocumentFormats.h"
#include "core/wordprocessor/OwnDocumentFile.h"
#include "core/wordprocessor/WordProcessorDocuments.h"
#include "support/WidgetTestApp.h"

#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Types text as a keyboard with accented keys does: one key event per character.
void type(QWidget* widget, const QString& text)
{
    // With key code 0 the character travels only in the event's text, so the control has to insert
    // from that. sendEvent delivers at once, which lets the events live on the stack.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

class ControlWindow : public WordProcessorWindowPort {
public:
    ControlWindow() : text(MakeControl<RichTextControl>(&window, "VisualWriter1")) {}
    TextControlDocument& textControl() override { return text->control(); }
    void setCaption(const QString& caption) override { window.setWindowTitle(caption); }

    // Has to stay declared before the control: members are initialised in this order, and the
    // constructor passes the window as the control's parent.
    QWidget window;
    RichTextControl* text;
};

TEST(RichTextControl, TypedTextIsSavedAndLoadedWithItsPageAndTheTextAreaFollowsThePage)
{
    WidgetTestApp app;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lettera.zpw"));

    ControlWindow first;
    first.window.show();
    RichTextControl* text = first.window.findChild<RichTextControl*>(QStringLiteral("VisualWriter1"));
    ASSERT_TRUE(text);
    text->setFocus();
    type(text, QStringLiteral("Gentile cliente"));
    QTest::keyClick(text, Qt::Key_Return);
    type(text, QStringLiteral("àèìòù €"));
    text->control().setPage({2000, 1000, 2000, 1000, 16838, 11906});
    // The text width is the last page value less the two 2000 margins: 11906 - 4000 = 7906 twips,
    // or 527 pixels at 96 dots per inch.
    EXPECT_EQ(text->lineWrapColumnOrWidth(), TwipsToPixelsX(11906 - 4000));
    ASSERT_TRUE(WriteOwnDocumentFile(path, text->control()));

    ControlWindow second;
    // A fresh window, so the text, page and wrap width checked below can only come from the file.
    ASSERT_TRUE(LoadWordProcessorFile(second, path, DocumentFormat::OwnDocument));
    EXPECT_EQ(second.text->toPlainText(), QStringLiteral("Gentile cliente\nàèìòù €"));
    EXPECT_EQ(second.text->control().page(), (PageTwips{2000, 1000, 2000, 1000, 16838, 11906}));
    EXPECT_EQ(second.text->lineWrapColumnOrWidth(), TwipsToPixelsX(11906 - 4000));
    EXPECT_EQ(second.window.windowTitle(), QStringLiteral("ZelpaWrite (") + path + QStringLiteral(")"));
}

// The widget dialog shows the request's title and filters, and answers the typed name with the
// filter chosen.
TEST(WidgetSystemDialogs, TheFileDialogShowsTitleAndFiltersAndAnswersThePathAndFilter)
{
    WidgetTestApp app;
    WidgetSystemDialogs dialogs;
    QTemporaryDir dir;
    FileDialogRequest request;
    request.save = true;
    request.title = QStringLiteral("Salva");
    // Labels and patterns alternate between the bars, so these eight pieces make four filters.
    request.filter = QStringLiteral("ZelpaWrite (*.zpw)|*.zpw|Rich Text Format (*.rtf)|*.rtf|Hypertext Markup "
                                    "Language(*.htm, *.html)|*.htm|Solo testo (*.txt)|*.txt");
    // Counted from 1: 2 is Rich Text Format, the filter expected to be selected when the dialog
    // opens.
    request.filterIndex = 2;
    request.defaultExtension = QStringLiteral("zpw");
    request.fileName = dir.filePath(QStringLiteral("vecchia.rtf"));
    request.flags = 2054;

    QString title;
    QStringList filters;
    QString shownFilter;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        shownFilter = dialog->selectedNameFilter();
        // The list counts from 0 and the answer from 1, so filters[3] comes back as filterIndex 4.
        dialog->selectNameFilter(filters[3]);
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(name);
        // A bare name, which the dialog resolves in the folder of the request's fileName.
        name->setText(QStringLiteral("nuova.txt"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    const std::optional<FileDialogAnswer> answer = dialogs.chooseFile(request);
    EXPECT_EQ(title, QStringLiteral("Salva"));
    // A label already ending in its pattern stays as it is; the third names two patterns but
    // carries only *.htm, so that is appended.
    EXPECT_EQ(filters, (QStringList{"ZelpaWrite (*.zpw)", "Rich Text Format (*.rtf)",
                           "Hypertext Markup Language(*.htm, *.html) (*.htm)", "Solo testo (*.txt)"}));
    EXPECT_EQ(shownFilter, QStringLiteral("Rich Text Format (*.rtf)"));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->path, dir.filePath(QStringLiteral("nuova.txt")));
    EXPECT_EQ(answer->filterIndex, 4);

    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_FALSE(dialogs.chooseFile(request)) << "closed without a choice";
}

} // namespace
