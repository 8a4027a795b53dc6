#include "OfficeWindowFixture.h"

#include "core/RunValues.h"
#include "core/imaging/ScannerPort.h"
#include "core/records/ParameterRecord.h"
#include "core/windows/controls/ImagingControl.h"
#include "core/windows/fields/NumericEdit.h"
#include "core/windows/controls/SpinArrows.h"
#include "office/windows/OfficeToolWindows.h"
#include "office/windows/SCANN.h"
#include "shell/PickedFolder.h"
#include "shell/windows/DocumentImageOffer.h"
#include "shell/windows/WindowRegistry.h"
#include "support/ModalSteps.h"
#include "support/SaneTestBackend.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <optional>

namespace {

// A scanner layer answering as a test needs: no sources, or a source whose scans fail.
class FailingScanners : public ScannerPort {
public:
    explicit FailingScanners(QList<ScanSource> sources) : m_sources(std::move(sources)) { SetScannerPort(this); }
    ~FailingScanners() override { SetScannerPort(nullptr); }
    QList<ScanSource> sources() override { return m_sources; }
    ScanResult acquire(const QString&) override { return {{}, QStringLiteral("device busy")}; }

private:
    QList<ScanSource> m_sources;
};

// The capture window on SANE's test backend, the images folder a fresh temporary one, JPEG pages.
class ScannWindow : public OfficeWindowTest {
protected:
    void SetUp() override
    {
        OfficeWindowTest::SetUp();
        UseSaneTestBackend();
        ParameterArchive.Read.ImagesFolder = images.path();
        ParameterArchive.Read.DocumentImageFormat = 1;
    }

    QString pageFile(const char* side, const QString& document, const QString& page) const
    {
        return images.filePath(CurrentYear + CompanyCode + QLatin1String(side) + document + u'-' + page + QStringLiteral(".jpg"));
    }

    static ImagingControl* lead(QWidget* window) { return find<ImagingControl>(window, "Lead1"); }
    static QString label(QWidget* window, const char* name) { return find<QLabel>(window, name)->text(); }

    QTemporaryDir images;
};

// From the menu: a three-page document scanned, turned and saved page by page (parts 1, 2, 3),
// then the window is ready for the next document; a one-page document is saved with part "0".
TEST_F(ScannWindow, SavesTheDocumentsPageByPage)
{
    auto* window = show(new SCANN);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Acquisizione immagine"));
    auto* sources = find<QComboBox>(window, "Combo1");
    ASSERT_EQ(sources->count(), 2);
    EXPECT_EQ(sources->currentIndex(), 0);
    auto* total = find<QComboBox>(window, "Combo2");
    ASSERT_EQ(total->count(), 99);
    EXPECT_EQ(total->currentText(), QStringLiteral("1"));
    EXPECT_EQ(total->itemText(98), QStringLiteral("99"));
    EXPECT_EQ(find<EditField>(window, "text1")->text(), images.path());
    EXPECT_EQ(find<EditField>(window, "text2")->text(), QStringLiteral("1"));
    EXPECT_TRUE(find<QRadioButton>(window, "Option1")->isChecked());
    EXPECT_EQ(label(window, "Label4"), QStringLiteral("Pagina 1"));
    EXPECT_EQ(label(window, "Label8"), QStringLiteral("100"));

    type(window, "text3", QStringLiteral("25"));
    total->setCurrentIndex(2);
    for (int page = 1; page <= 3; ++page) {
        click(window, "Command13");
        ASSERT_TRUE(lead(window)->hasImage()) << page;
        EXPECT_EQ(lead(window)->image().size(), QSize(TestScanWidth, TestScanHeight));
        EXPECT_EQ(QApplication::focusWidget(), find<QWidget>(window, "Command12"));
        click(window, "Command9");
        click(window, "Command12");
        const QString saved = pageFile("-A-", QStringLiteral("1-00025"), QString::number(page));
        EXPECT_EQ(QImage(saved).size(), QSize(TestScanHeight, TestScanWidth)) << page;
        EXPECT_FALSE(lead(window)->hasImage());
        if (page < 3) {
            EXPECT_EQ(label(window, "Label4"), QStringLiteral("Pagina ") + QString::number(page + 1));
            EXPECT_EQ(find<QLineEdit>(window, "text50")->text(), QString::number(page + 1));
            EXPECT_EQ(QApplication::focusWidget(), find<QWidget>(window, "Command13"));
        }
    }
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(label(window, "Label4"), QStringLiteral("Pagina 1"));
    EXPECT_EQ(find<QLineEdit>(window, "text50")->text(), QStringLiteral("1"));
    EXPECT_EQ(find<EditField>(window, "text3")->text(), QString());
    EXPECT_EQ(total->currentText(), QStringLiteral("1"));
    EXPECT_EQ(QApplication::focusWidget(), find<QWidget>(window, "text3"));
    EXPECT_TRUE(find<QRadioButton>(window, "Option1")->isChecked());

    type(window, "text3", QStringLiteral("26"));
    click(window, "Command13");
    click(window, "Command12");
    EXPECT_TRUE(QFileInfo::exists(pageFile("-A-", QStringLiteral("1-00026"), QStringLiteral("0"))));
    EXPECT_FALSE(QFileInfo::exists(pageFile("-A-", QStringLiteral("1-00026"), QStringLiteral("1"))));
    EXPECT_TRUE(messages.shown.empty());
}

// After a registration the window takes the handed-over document and closes once its last page
// is saved, clearing the hand-over.
TEST_F(ScannWindow, HandedOverDocumentClosesAfterItsLastPage)
{
    ImageRegisterKind = 2;
    ImageRegisterNumber = 3;
    ImageDocumentNumber = 100025;
    ImageCaptureRequested = 1;
    QPointer<SCANN> window = show(new SCANN);
    EXPECT_TRUE(find<QRadioButton>(window, "Option2")->isChecked());
    EXPECT_EQ(find<NumericEdit>(window, "text2")->EditNumericValue(), 3);
    EXPECT_EQ(find<NumericEdit>(window, "text3")->EditNumericValue(), 100025);
    EXPECT_EQ(ImageCaptureRequested, 1);
    find<QComboBox>(window, "Combo2")->setCurrentIndex(1);
    for (int page = 1; page <= 2; ++page) {
        click(window, "Command13");
        click(window, "Command12");
        EXPECT_TRUE(QFileInfo::exists(pageFile("-V-", QStringLiteral("3-100025"), QString::number(page)))) << page;
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(!window || !window->isVisible());
    EXPECT_EQ(ImageCaptureRequested, 0);
}

// Each failing check beeps and shows its message, style 48, in this order, and keeps the image.
// A register of 0 comes only with a handed-over document: leaving the field puts 1 back.
TEST_F(ScannWindow, SaveChecksInOrder)
{
    ImageRegisterKind = 2;
    ImageCaptureRequested = 1;
    auto* window = show(new SCANN);
    const struct {
        std::function<void()> arrange;
        const char* message;
    } steps[] = {
        {[] {}, "Non esiste l'immagine da registrare"},
        {[&] {
             click(window, "Command13");
             type(window, "text1", QString());
         },
         "Non è stato indicato il percorso"},
        {[&] { type(window, "text1", images.path()); }, "Non è stato inserito il numero del registro"},
        {[&] { type(window, "text2", QStringLiteral("2")); }, "Non è stato inserito il numero della fattura"},
        {[&] { click(window, "Option1"); }, "Non è stato inserito il numero del protocollo"},
        {[&] {
             type(window, "text3", QStringLiteral("7"));
             type(window, "text1", images.filePath(QStringLiteral("missing")));
         },
         "Il percorso non esiste"},
    };
    int expected = 0;
    for (const auto& step : steps) {
        step.arrange();
        click(window, "Command12");
        ++expected;
        ASSERT_EQ(messages.shown.size(), std::size_t(expected)) << step.message;
        EXPECT_EQ(messages.shown.back().text, QString::fromUtf8(step.message));
        EXPECT_EQ(messages.shown.back().style, 48);
        EXPECT_EQ(messages.beeps, expected);
    }
    EXPECT_TRUE(lead(window)->hasImage());
    EXPECT_TRUE(QDir(images.path()).isEmpty());
    type(window, "text2", QStringLiteral("0"));
    EXPECT_EQ(find<NumericEdit>(window, "text2")->EditNumericValue(), 1);
}

// A register typed as 0 becomes 1 only as the user leaves it: "Registra", clicked or pressed by
// its key from the field, refuses the 0 shown and keeps the image; once the field is left, the
// page is saved under register 1.
TEST_F(ScannWindow, ARegisterOfZeroIsRefusedUntilItsFieldIsLeft)
{
    auto* window = show(new SCANN);
    auto* registerField = find<NumericEdit>(window, "text2");
    auto* save = find<QPushButton>(window, "Command12");
    const auto press = [&](bool byKey) {
        if (byKey)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
        else
            QTest::mouseClick(save, Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([save] { return !save->isDown(); }));
    };
    int document = 30;
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "by its key" : "clicked");
        const QString number = QString::number(++document);
        type(window, "text3", number);
        click(window, "Command13");
        QTest::mouseClick(registerField, Qt::LeftButton);
        registerField->selectAll();
        QTest::keyClicks(registerField, QStringLiteral("0"));
        messages.shown.clear();
        press(byKey);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("Non è stato inserito il numero del registro"));
        EXPECT_TRUE(lead(window)->hasImage());
        EXPECT_TRUE(QDir(images.path()).isEmpty());

        QTest::mouseClick(registerField, Qt::LeftButton);
        QTest::keyClick(registerField, Qt::Key_Tab);
        EXPECT_EQ(registerField->EditNumericValue(), 1);
        press(byKey);
        EXPECT_EQ(messages.shown.size(), 1u);
        const QString saved = pageFile("-A-", QStringLiteral("1-000") + number, QStringLiteral("0"));
        EXPECT_TRUE(QFileInfo::exists(saved)) << saved.toStdString();
        QFile::remove(saved);
    }
}

// A page saved over an existing file asks first (No preselected); No keeps the image, the page and
// the fields, Yes writes.
TEST_F(ScannWindow, OverwriteAsksFirst)
{
    auto* window = show(new SCANN);
    type(window, "text3", QStringLiteral("25"));
    click(window, "Command13");
    click(window, "Command12");
    const QString file = pageFile("-A-", QStringLiteral("1-00025"), QStringLiteral("0"));
    ASSERT_TRUE(QFileInfo::exists(file));
    const QDateTime written = QFileInfo(file).lastModified();

    type(window, "text3", QStringLiteral("25"));
    click(window, "Command13");
    click(window, "Command9");
    messages.queueAnswer(MessageResult::No);
    click(window, "Command12");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Il file già esiste. Registrare lo stesso?"));
    EXPECT_EQ(messages.shown[0].style, 292);
    EXPECT_EQ(messages.beeps, 1);
    EXPECT_TRUE(lead(window)->hasImage());
    EXPECT_EQ(find<NumericEdit>(window, "text3")->EditNumericValue(), 25);
    EXPECT_EQ(QImage(file).size(), QSize(TestScanWidth, TestScanHeight));

    messages.queueAnswer(MessageResult::Yes);
    click(window, "Command12");
    EXPECT_EQ(QImage(file).size(), QSize(TestScanHeight, TestScanWidth));
    EXPECT_FALSE(lead(window)->hasImage());
    EXPECT_EQ(find<EditField>(window, "text3")->text(), QString());
    EXPECT_GE(QFileInfo(file).lastModified(), written);
}

// A link another user put at the name the window builds for a page, leading to a file of this
// user's or to a name outside not taken yet: the page is saved at its own name, the link replaced
// (after the usual question when it led to a file), and nothing outside changes. "Immagini", a
// link the user made to a folder of theirs, is followed.
TEST_F(ScannWindow, ALinkAtAPagesNameLeadsNothingOutside)
{
    QTemporaryDir outside;
    const QString letter = outside.filePath(QStringLiteral("lettera.txt"));
    const QString notTaken = outside.filePath(QStringLiteral("nuovo.jpg"));
    {
        QFile file(letter);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("da non toccare\n");
    }
    const QString imagesLink = DataPath + QStringLiteral("Immagini");
    QDir(DataPath).rmdir(QStringLiteral("Immagini"));
    ASSERT_TRUE(QFile::link(images.path(), imagesLink));
    ParameterArchive.Read.ImagesFolder = imagesLink;

    auto* window = show(new SCANN);
    for (const QString& target : {notTaken, letter}) {
        const QString page = pageFile("-A-", QStringLiteral("1-00025"), QStringLiteral("0"));
        QFile::remove(page);
        ASSERT_TRUE(QFile::link(target, page));
        messages.shown.clear();
        type(window, "text3", QStringLiteral("25"));
        click(window, "Command13");
        ASSERT_TRUE(lead(window)->hasImage());
        const bool asked = QFileInfo::exists(page);
        if (asked)
            messages.queueAnswer(MessageResult::Yes);
        click(window, "Command12");

        EXPECT_EQ(messages.shown.size(), asked ? 1u : 0u) << target.toStdString();
        EXPECT_FALSE(lead(window)->hasImage()) << "saved";
        EXPECT_FALSE(QFileInfo(page).isSymLink()) << target.toStdString();
        EXPECT_EQ(QImage(page).size(), QSize(TestScanWidth, TestScanHeight)) << target.toStdString();
        EXPECT_EQ(QDir(outside.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("lettera.txt")});
        QFile file(letter);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "da non toccare\n");
    }
    EXPECT_TRUE(QFileInfo(imagesLink).isSymLink());
}

// No source: beep and the device message; a failing scan: its message without a beep of the
// window's own, the focus on "Registra".
TEST_F(ScannWindow, AcquireWithoutSourceOrWithAFailingOne)
{
    {
        FailingScanners none({});
        auto* window = show(new SCANN);
        click(window, "Command13");
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("Non è stato trovato un device Twain"));
        EXPECT_EQ(messages.shown[0].style, 48);
        EXPECT_EQ(messages.beeps, 1);
        window->close();
    }
    FailingScanners busy({{QStringLiteral("x:0"), QStringLiteral("Scanner")}});
    auto* window = show(new SCANN);
    click(window, "Command13");
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("Si è verificato un errore nell'acquisizione dell'immagine"));
    EXPECT_EQ(messages.beeps, 1);
    EXPECT_FALSE(lead(window)->hasImage());
    EXPECT_EQ(QApplication::focusWidget(), find<QWidget>(window, "Command12"));
    window->close();
}

// The capture window holds a use of the scanners while it lives: the scanner layer ends when the
// last such use goes, while the program still runs.
TEST_F(ScannWindow, TheWindowHoldsTheScannersWhileItLives)
{
    const int before = ScannerUse::held();
    auto* window = show(new SCANN);
    EXPECT_EQ(ScannerUse::held(), before + 1);
    delete window;
    EXPECT_EQ(ScannerUse::held(), before);
}

// "Sfoglia" puts the picker's answer in the folder as it is: a cancelled picker empties it, one
// closed by its frame answers what it answered before. The zoom moves by 10 and stops where the
// control can show no more.
TEST_F(ScannWindow, BrowseAndZoom)
{
    RegisterWindow(QStringLiteral("SCANN2"), [] { return new QWidget; });
    auto* window = show(new SCANN);
    const struct {
        std::optional<QString> answer;  // none: closed without a button
        QString folder;
    } cases[] = {{images.path(), images.path()}, {std::nullopt, images.path()}, {QString(), QString()}};
    for (const auto& c : cases) {
        WhenModalShows([answer = c.answer](QWidget* picker) {
            if (answer)
                PickedDirectoryPath = *answer;
            picker->close();
        });
        click(window, "command11");
        EXPECT_EQ(find<EditField>(window, "text1")->text(), c.folder);
    }

    auto* zoom = find<SpinArrows>(window, "CSSpin1");
    QTest::mouseClick(zoom->findChild<QToolButton*>(QStringLiteral("up")), Qt::LeftButton);
    EXPECT_EQ(label(window, "Label8"), QStringLiteral("110"));
    EXPECT_EQ(lead(window)->displayZoom(), 110);
    for (int i = 0; i < 12; ++i)
        QTest::mouseClick(zoom->findChild<QToolButton*>(QStringLiteral("down")), Qt::LeftButton);
    EXPECT_EQ(label(window, "Label8"), QStringLiteral("10"));
    EXPECT_EQ(lead(window)->displayZoom(), 10);
}

// The capture is the window of the menu's "v10" and of the offer after a registration.
TEST_F(ScannWindow, OfferedAfterARegistration)
{
    RegisterOfficeToolWindows();
    ParameterArchive.Read.DocumentImageOption = 1;
    ImageRegisterKind = 1;
    ImageRegisterNumber = 2;
    ImageDocumentNumber = 31;
    bool shown = false;
    WhenModalShows([&](QWidget* window) {
        shown = window->objectName() == QStringLiteral("SCANN");
        EXPECT_EQ(find<NumericEdit>(window, "text3")->EditNumericValue(), 31);
        EXPECT_EQ(find<NumericEdit>(window, "text2")->EditNumericValue(), 2);
        click(window, "Command1");
    });
    OfferDocumentImageCapture();
    EXPECT_TRUE(shown);
    // Left before its last page, the document stays handed over.
    EXPECT_EQ(ImageCaptureRequested, 1);
}

} // namespace
