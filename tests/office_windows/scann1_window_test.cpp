// The document image viewer "SCANN1": the lookup of a document's pages, paging, "Ap&ri", the print
// of the page as read, the checks of "OK" and the document handed over at opening.
#include "OfficeWindowFixture.h"

#include "core/RunValues.h"
#include "core/imaging/ImageFiles.h"
#include "core/records/ParameterRecord.h"
#include "core/windows/controls/ImagingControl.h"
#include "core/windows/fields/NumericEdit.h"
#include "core/windows/controls/SpinArrows.h"
#include "office/images/DocumentImageFiles.h"
#include "office/windows/SCANN1.h"
#include "shell/windows/DocumentImageOffer.h"

#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

class ViewerWindow : public OfficeWindowTest {
protected:
    void SetUp() override
    {
        OfficeWindowTest::SetUp();
        ParameterArchive.Read.ImagesFolder = images.path();
        ParameterArchive.Read.DocumentImageFormat = 1;
    }

    DocumentImageKey document(DocumentSide side, int registerNumber, qint64 number) const
    {
        return {images.path(), CurrentYear, CompanyCode, side, registerNumber, number};
    }

    // A page is told apart by its width: 10 pixels more than its page part.
    static void writePage(const DocumentImageKey& key, int pagePart, int format)
    {
        QImage page(10 + pagePart, 20, QImage::Format_RGB32);
        page.fill(Qt::gray);
        const QString file = DocumentImageStem(key) + QString::number(pagePart) + ImageExtension(format);
        ASSERT_EQ(WriteImageFile(page, file, ImageWriterFormat(format)), QString()) << file.toStdString();
    }

    SCANN1* open() { return show(new SCANN1); }

    static void fill(SCANN1* window, DocumentSide side, int registerNumber, qint64 number)
    {
        find<QRadioButton>(window, side == DocumentSide::Sales ? "Option2" : "Option1")->setChecked(true);
        find<NumericEdit>(window, "text2")->setEditNumericValue(registerNumber);
        find<NumericEdit>(window, "text3")->setEditNumericValue(double(number));
    }

    static ImagingControl* lead(SCANN1* window) { return find<ImagingControl>(window, "Lead1"); }
    static QString pageLabel(SCANN1* window) { return find<QLabel>(window, "Label1")->text(); }
    static int shownWidth(SCANN1* window) { return lead(window)->hasImage() ? lead(window)->image().width() : 0; }
    static void nextPage(SCANN1* window)
    {
        QTest::mouseClick(find<SpinArrows>(window, "Spin2")->findChild<QToolButton*>("up"), Qt::LeftButton);
    }

    QStringList shownTexts() const
    {
        QStringList texts;
        for (const auto& shown : messages.shown)
            texts << shown.text;
        return texts;
    }

    QTemporaryDir images;
};

// The one-page file wins over page 1; pages count while they follow each other, up to 99; the image
// format setting names the files looked up and paged through; the spinner turns to the next page.
TEST_F(ViewerWindow, LookupCountsThePagesAndTheSpinnerPagesThroughThem)
{
    struct Case {
        const char* name;
        int format;
        std::vector<int> jpgPages;
        std::vector<int> bmpPages;
        int count;
        int firstWidth;
    };
    const Case cases[] = {
        {"pages 1, 2 and 4", 1, {1, 2, 4}, {}, 2, 11},
        {"one-page file and page 1", 1, {0, 1}, {}, 1, 10},
        {"bmp files", 2, {1, 2, 3, 4}, {1, 2, 3}, 3, 11},
    };
    qint64 number = 100;
    for (const Case& c : cases) {
        ++number;
        const DocumentImageKey key = document(DocumentSide::Sales, 3, number);
        for (int page : c.jpgPages)
            writePage(key, page, 1);
        for (int page : c.bmpPages)
            writePage(key, page, 2);
        ParameterArchive.Read.DocumentImageFormat = std::int16_t(c.format);
        SCANN1* window = open();
        fill(window, DocumentSide::Sales, 3, number);
        click(window, "Command2");
        EXPECT_EQ(pageLabel(window), QStringLiteral("1/") + QString::number(c.count)) << c.name;
        EXPECT_EQ(shownWidth(window), c.firstWidth) << c.name;
        nextPage(window);
        if (c.count > 1) {
            EXPECT_EQ(pageLabel(window), QStringLiteral("2/") + QString::number(c.count)) << c.name;
            EXPECT_EQ(shownWidth(window), 12) << c.name;
        } else {
            EXPECT_EQ(pageLabel(window), QStringLiteral("1/1")) << c.name;
        }
        window->close();
    }
    EXPECT_TRUE(messages.shown.empty()) << shownTexts().join(u'|').toStdString();
}

TEST_F(ViewerWindow, AllNinetyNinePagesAreFound)
{
    const DocumentImageKey key = document(DocumentSide::Purchase, 1, 25);
    for (int page = 1; page <= 100; ++page)
        writePage(key, page, 1);
    SCANN1* window = open();
    fill(window, DocumentSide::Purchase, 1, 25);
    click(window, "Command2");
    EXPECT_EQ(pageLabel(window), QStringLiteral("1/99"));
    EXPECT_EQ(shownWidth(window), 11);
    EXPECT_EQ(find<SpinArrows>(window, "Spin2")->maximum(), 99);
}

// The pages are named from the fields as they are when the spinner moves; a page that can't be read
// says so and leaves nothing shown.
TEST_F(ViewerWindow, PagingAfterTheNumberChangedReadsTheNewDocumentsPages)
{
    writePage(document(DocumentSide::Purchase, 1, 25), 1, 1);
    writePage(document(DocumentSide::Purchase, 1, 25), 2, 1);
    writePage(document(DocumentSide::Purchase, 1, 25), 3, 1);
    QImage other(40, 20, QImage::Format_RGB32);
    other.fill(Qt::black);
    ASSERT_EQ(WriteImageFile(other, DocumentImagePageFile(document(DocumentSide::Purchase, 1, 26), 2, 1), "jpg"), QString());
    SCANN1* window = open();
    fill(window, DocumentSide::Purchase, 1, 25);
    click(window, "Command2");
    ASSERT_EQ(pageLabel(window), QStringLiteral("1/3"));

    type(window, "text3", QStringLiteral("26"));
    nextPage(window);
    EXPECT_EQ(pageLabel(window), QStringLiteral("2/3"));
    EXPECT_EQ(shownWidth(window), 40);
    nextPage(window);
    EXPECT_EQ(pageLabel(window), QStringLiteral("3/3"));
    EXPECT_FALSE(lead(window)->hasImage());
    EXPECT_EQ(shownTexts(), QStringList{"Impossibile leggere il file"});
}

// "OK" checks folder, register and number, in this order, then looks up; each message comes after
// a beep, with style 48 and the program's title.
TEST_F(ViewerWindow, OkChecksTheFieldsThenLooksUp)
{
    QFile broken(DocumentImageFile(document(DocumentSide::Sales, 2, 7), 1, 1, 1));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("non è un'immagine");
    broken.close();
    struct Case {
        QString folder;
        int registerNumber;
        DocumentSide side;
        qint64 number;
        const char* message;
    };
    const Case cases[] = {
        {QString(), 0, DocumentSide::Sales, 0, "Non è stato indicato il percorso"},
        {images.path(), 0, DocumentSide::Sales, 0, "Non è stato inserito il numero del registro"},
        {images.path(), 1, DocumentSide::Sales, 0, "Non è stato inserito il numero della fattura"},
        {images.path(), 1, DocumentSide::Purchase, 0, "Non è stato inserito il numero del protocollo"},
        {images.path(), 1, DocumentSide::Purchase, 25, "Il file non risulta registrato. Verificare il percorso."},
        {images.path() + QStringLiteral("/manca"), 2, DocumentSide::Sales, 7,
         "Il file non risulta registrato. Verificare il percorso."},
        {images.path(), 2, DocumentSide::Sales, 7, "Impossibile leggere il file"},
    };
    SCANN1* window = open();
    for (const Case& c : cases) {
        messages.shown.clear();
        messages.beeps = 0;
        find<EditField>(window, "text1")->setText(c.folder);
        fill(window, c.side, c.registerNumber, c.number);
        // By its access key, as the register field keeps the focus: a field left at 0 becomes 1.
        find<QPushButton>(window, "Command2")->click();
        ASSERT_EQ(messages.shown.size(), 1u) << c.message;
        EXPECT_EQ(messages.shown[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages.shown[0].style, 48) << c.message;
        EXPECT_EQ(messages.shown[0].title, QString()) << c.message;
        EXPECT_EQ(messages.beeps, 1) << c.message;
        EXPECT_FALSE(lead(window)->hasImage()) << c.message;
    }
}

// "Ap&ri" offers the files of the image format from the folder field; a cancelled dialog or a file
// that can't be read changes nothing and says nothing; a chosen file is shown, the pages as they were.
TEST_F(ViewerWindow, OpenShowsAnyFileAndACancelChangesNothing)
{
    ParameterArchive.Read.DocumentImageFormat = 2;
    const DocumentImageKey key = document(DocumentSide::Purchase, 1, 25);
    writePage(key, 1, 2);
    writePage(key, 2, 2);
    SCANN1* window = open();
    fill(window, DocumentSide::Purchase, 1, 25);
    click(window, "Command2");

    const QString other = images.filePath(QStringLiteral("altro.bmp"));
    QImage picture(33, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_EQ(WriteImageFile(picture, other, "bmp"), QString());
    for (const QString& answer : {QString(), images.filePath(QStringLiteral("manca.bmp")), other})
        dialogs.queueAnswer(answer);
    for (int expectedWidth : {11, 11, 33}) {
        click(window, "Command3");
        EXPECT_EQ(shownWidth(window), expectedWidth);
        EXPECT_EQ(pageLabel(window), QStringLiteral("1/2"));
    }
    ASSERT_EQ(dialogs.files.size(), 3u);
    EXPECT_EQ(dialogs.files[0].filter, QStringLiteral("*.bmp|*.bmp|*.*|*.*"));
    EXPECT_EQ(dialogs.files[0].filterIndex, 1);
    EXPECT_EQ(dialogs.files[0].fileName, QString());
    EXPECT_EQ(dialogs.files[0].initialFolder, images.path());
    EXPECT_EQ(dialogs.files[0].flags, FileDialogFlags::HideReadOnly);
    EXPECT_TRUE(messages.shown.empty());
}

// "S&tampa" prints nothing without an image; with one, the page as read from its file at (50, 50)
// twips, whatever the display's turns and zoom, straight to the printer.
TEST_F(ViewerWindow, PrintPlacesThePageAsReadNotAsShown)
{
    SCANN1* window = open();
    click(window, "command4");
    EXPECT_TRUE(printer.printed.empty());

    writePage(document(DocumentSide::Sales, 1, 9), 0, 1);
    fill(window, DocumentSide::Sales, 1, 9);
    click(window, "Command2");
    click(window, "Command9");
    QTest::mouseClick(find<SpinArrows>(window, "CSSpin1")->findChild<QToolButton*>("up"), Qt::LeftButton);
    ASSERT_EQ(lead(window)->image().size(), QSize(20, 10)) << "turned on screen";
    click(window, "command4");

    ASSERT_EQ(printer.printed.size(), 1u);
    const PageDocument& printed = printer.printed[0];
    ASSERT_EQ(printed.pageCount(), 1);
    ASSERT_EQ(printed.pages[0].pictures.size(), 1u);
    const PagePicture& placed = printed.pages[0].pictures[0];
    EXPECT_EQ(placed.rect.topLeft(), QPointF(2.5, 2.5));
    const QImage& picture = printed.pictures[std::size_t(placed.picture)];
    EXPECT_EQ(picture.size(), QSize(10, 20));
    EXPECT_GT(placed.rect.height(), placed.rect.width());
}

// A document handed over (by the account cards) fills the fields and is looked up as the window
// shows, without the checks; the hand-over is taken once.
TEST_F(ViewerWindow, AHandedOverDocumentIsLookedUpAtOnce)
{
    const DocumentImageKey key = document(DocumentSide::Sales, 3, 25);
    writePage(key, 1, 1);
    writePage(key, 2, 1);
    ImageRegisterKind = 2;
    ImageRegisterNumber = 3;
    ImageDocumentNumber = 25;
    ImageCaptureRequested = 1;
    SCANN1* window = open();
    QCoreApplication::processEvents();
    EXPECT_EQ(ImageCaptureRequested, 0);
    EXPECT_TRUE(find<QRadioButton>(window, "Option2")->isChecked());
    EXPECT_EQ(find<NumericEdit>(window, "text2")->EditNumericValue(), 3);
    EXPECT_EQ(find<NumericEdit>(window, "text3")->EditNumericValue(), 25);
    EXPECT_EQ(find<EditField>(window, "text1")->text(), images.path());
    EXPECT_EQ(pageLabel(window), QStringLiteral("1/2"));
    EXPECT_EQ(shownWidth(window), 11);
    window->close();

    SCANN1* again = open();
    QCoreApplication::processEvents();
    EXPECT_TRUE(find<QRadioButton>(again, "Option1")->isChecked());
    EXPECT_EQ(find<NumericEdit>(again, "text2")->EditNumericValue(), 1);
    EXPECT_EQ(find<EditField>(again, "text3")->text(), QString());
    EXPECT_EQ(pageLabel(again), QStringLiteral("1/1"));
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace
