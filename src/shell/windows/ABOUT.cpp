/*
 * Builds the information dialog and opens the program's help. The constructor lays out picture
 * rows, each a picture with its captions, and marks the labels of a row with the picture's name. A
 * left click on one of them reaches the event filter, which passes the label to the step that
 * reads the mark and picks the row's action.
 */
#include "shell/windows/ABOUT.h"

#include "shell/StartupValues.h"
#include "core/launcher/ProgramLauncher.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/controls/Controls.h"
#include "shell/AboutLinks.h"

#include <QEvent>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

constexpr double PictureSize = 480;
// Leaves 120 twips beside the pictures, which start at 240: 240 + 480 + 120 = 840.
constexpr double CaptionLeft = 840;
constexpr double CaptionWidth = 2400;

QLabel* makeCaption(QWidget* parent, const char* name, const TwipsRect& place, const char* text, bool bold = false)
{
    auto* caption = MakeControlAt<QLabel>(parent, name, place, QString::fromUtf8(text));
    if (bold) {
        QFont font = caption->font();
        font.setBold(true);
        caption->setFont(font);
    }
    return caption;
}

const char* const LegalNotice =
    "Zelpa 6 Contabilità Vestoria è protetto dalle leggi sul diritto d'autore e dai trattati internazionali. "
    "La riproduzione o la distribuzione non autorizzata di questo programma, o di parte di esso, sarà perseguita "
    "civilmente e penalmente nella misura massima consentita dalla legge.";

} // namespace

// Checks for the file first, so that a missing help file and a missing program to open it give
// different messages.
void OpenProgramHelp()
{
    const QString help = HelpFilePath;
    if (!QFileInfo(help).isFile()) {
        ShowMessage(QStringLiteral("Impossibile aprire il file: ") + help, MessageStyle::Exclamation, QString());
        return;
    }
    // The file is there: the user learns where, to open it by hand.
    const auto notOpened = [help] {
        // The path is captured by value, so the message keeps its own copy even if the launcher
        // calls it after this function has returned.
        ShowMessage(QStringLiteral("Impossibile aprire il file: ") + help + QStringLiteral("\rNessun programma trovato per aprirlo."),
                    MessageStyle::Exclamation, QString());
    };
    // A false result is reported here; the launcher also gets the same callback.
    if (!CurrentProgramLauncher().openWithDesktop(help, notOpened))
        notOpened();
}

ABOUT::ABOUT()
{
    Label2 = makeCaption(this, "Label2", {240, 240, 3600, 255}, "  Versione: 6.0.15", true);
    Label1 = makeCaption(this, "Label1", {240, 540, 3600, 255}, "  Filename: Zelpa6-Vestoria");
    Label6 = makeCaption(this, "Label6", {CaptionLeft, 960, CaptionWidth, 240}, "Avvia la");
    Label7 = makeCaption(this, "Label7", {CaptionLeft, 1200, CaptionWidth, 240}, "GUIDA IN LINEA", true);
    // The captions must be made before their row, which takes them as pointers. Two captions of
    // 240 twips match the picture's height of 480.
    Image1 = addPictureRow("Image1", "help-browser", 960, {Label6, Label7});
    Label3 = makeCaption(this, "Label3", {CaptionLeft, 1740, CaptionWidth, 240}, "Richiedi Assistenza!", true);
    Image2 = addPictureRow("Image2", "mail-message-new", 1620, {Label3});
    Label4 = makeCaption(this, "Label4", {CaptionLeft, 2400, CaptionWidth, 240}, "Invia Suggerimento!", true);
    Image4 = addPictureRow("Image4", "mail-forward", 2280, {Label4});
    Label5 = makeCaption(this, "Label5", {CaptionLeft, 2940, 1500, 720}, "   Aggiorna      via Internet  il programma!", true);
    // The text is too long for the 1500 twips of width, so it wraps within the 720 of height.
    Label5->setWordWrap(true);
    Image3 = addPictureRow("Image3", "system-software-update", 2940, {Label5});

    Text1 = MakeControlAt<QPlainTextEdit>(this, "Text1", {3600, 960, 3600, 2700});
    Text1->setReadOnly(true);
    Text1->setPlainText(QString::fromUtf8(LegalNotice));
    command1 = MakeControlAt<QPushButton>(this, "command1", {5625, 3900, 1575, 405}, QStringLiteral("OK"));
    command1->setDefault(true);
    connect(command1, &QPushButton::clicked, this, &QWidget::close);
    applyDesign(FixedDialogDesign(QStringLiteral("Zelpa 6 Contabilità Vestoria"), WindowPlace::Screen, {0, 0, 7440, 4560}));
}

// Makes the picture and ties the captions to it, so that a click on any of them counts as a click
// on the row. An icon missing from the desktop's theme leaves the picture blank, but the row still
// works.
QLabel* ABOUT::addPictureRow(const char* name, const char* icon, double top, std::initializer_list<QLabel*> captions)
{
    auto* picture = MakeControlAt<QLabel>(this, name, {240, top, PictureSize, PictureSize});
    picture->setPixmap(QIcon::fromTheme(QLatin1String(icon)).pixmap(picture->size()));
    QList<QLabel*> clickable{picture};
    clickable.append(captions);
    for (QLabel* label : clickable) {
        // Captions carry the picture's name, not their own: Label7 is marked "Image1". The name
        // must match one tested in run(), or the click does nothing.
        label->setProperty("pictureRow", QLatin1String(name));
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
    }
    return picture;
}

// Acts on the release of the left button and ends that event here by returning true; other events
// go on to the base class.
bool ABOUT::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        run(watched);
        return true;
    }
    return ProgramDialog::eventFilter(watched, event);
}

void ABOUT::run(QObject* clicked)
{
    const QString row = clicked->property("pictureRow").toString();
    if (row == QLatin1String("Image1"))
        OpenProgramHelp();
    else if (row == QLatin1String("Image2"))
        CurrentProgramLauncher().openWithDesktop(SupportRequestLink());
    else if (row == QLatin1String("Image4"))
        CurrentProgramLauncher().openWithDesktop(SuggestionLink());
    else if (row == QLatin1String("Image3"))
        ShowMessage(QString::fromUtf8(UpdatesText), MessageStyle::Information, QString());
}
