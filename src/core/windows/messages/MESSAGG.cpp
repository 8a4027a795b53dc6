/*
 * Shows the program's message box with either OK or SI and NO. The constructor builds every
 * control once, then load() fills them from MessageBoxText, MessageBoxTitle and MessageBoxStyle,
 * which must therefore be set before the box is made. The style decides the buttons, icon and
 * first focus, and the measured width of the text decides the geometry. A button ends in answer(),
 * which leaves the code in MessageBoxResult and closes the box.
 */
#include "core/windows/messages/MESSAGG.h"

#include "core/messages/ShowMessage.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/messages/MessageBoxLayout.h"
#include "core/windows/messages/MessageIcons.h"
#include "core/ScreenPointer.h"
#include "core/windows/look/Twips.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QtMath>

using namespace MessageBoxDesign;

namespace {

// All four icons share one place, so they start hidden and load() shows the one the style names.
QLabel* makeIcon(QWidget* parent, const char* name, MessageIcon icon)
{
    auto* image = MakeControlAt<QLabel>(parent, name, {IconLeft, IconTop, IconSize, IconSize});
    image->setPixmap(MessageIconPixmap(icon));
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image->hide();
    return image;
}

} // namespace

MESSAGG::MESSAGG(QWidget* parent)
    : ProgramDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
{
    buildControls();
    // Must follow buildControls(), as it uses the controls made there.
    load();
}

void MESSAGG::buildControls()
{
    setObjectName(QStringLiteral("MESSAGG"));
    // Creation order is the designed tab order: OK, SI, NO.
    command1 = MakeControlAt<QPushButton>(this, "command1", {1665, ButtonTop, OkWidth, ButtonHeight}, QStringLiteral("OK"));
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {1050, ButtonTop, YesWidth, ButtonHeight}, QStringLiteral("SI"));
    Command3 = MakeControlAt<QPushButton>(this, "Command3", {2385, ButtonTop, NoWidth, ButtonHeight}, QStringLiteral("NO"));
    Command2->hide();
    Command3->hide();
    // The buttons only report through answer(), so Esc can use the same path by clicking OK.
    connect(command1, &QPushButton::clicked, this, [this] { answer(MessageResult::Ok); });
    connect(Command2, &QPushButton::clicked, this, [this] { answer(MessageResult::Yes); });
    connect(Command3, &QPushButton::clicked, this, [this] { answer(MessageResult::No); });

    // Plain text only: messages often carry names and codes typed by the user.
    Label1 = MakeControlAt<QLabel>(this, "Label1", {960, 480, 3375, Label1Height});
    Label1->setTextFormat(Qt::PlainText);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A label lies under the window's controls: the text never takes a click meant for a button.
    Label1->lower();

    // A hidden label used for measuring: Label1 wraps its text, while this one gives the width the
    // text would take unwrapped. Its width starts at 0 and is set in load().
    Label2 = MakeControlAt<QLabel>(this, "Label2", {Label2Left, 0, 0, Label2Height});
    Label2->setTextFormat(Qt::PlainText);
    Label2->hide();

    Image1 = makeIcon(this, "Image1", MessageIcon::Exclamation);
    Image2 = makeIcon(this, "Image2", MessageIcon::Information);
    Image3 = makeIcon(this, "Image3", MessageIcon::Question);
    Image4 = makeIcon(this, "Image4", MessageIcon::Stop);
    Image1->show();

    // Comes before load(), which measures with the font set here and then replaces the designed
    // width.
    applyDesign({.size = TwipsRect{0, 0, ClientWidth, ClientHeight},
                 .fixedSize = true,
                 .fontFamily = QStringLiteral("MS Sans Serif"),
                 .fontPoints = 9.75,
                 .background = QColor(237, 237, 232)});
}

void MESSAGG::load()
{
    Beep();
    // Set before anything is pressed, so a box that goes without answer() leaves Closed and not
    // the result of an earlier box.
    MessageBoxResult = MessageResult::Closed;
    ShowArrowPointer();

    const QString shown = MessageBoxShownText(MessageBoxText);
    Label1->setText(shown);
    Label2->setText(shown);
    // An empty title falls back to the program's own.
    setWindowTitle(MessageBoxTitle.isEmpty() ? ProgramTitle() : MessageBoxTitle);

    // Only the fields of this look are used from here on; yesNo is also kept in the object for
    // keyPressEvent.
    const MessageBoxLook look = MessageBoxLookFor(MessageBoxStyle);
    yesNo = look.yesNo;
    command1->setVisible(!yesNo);
    Command2->setVisible(yesNo);
    Command3->setVisible(yesNo);
    // Only the OK box has a default button; in a SI/NO box Enter presses the focused button.
    command1->setDefault(!yesNo);
    switch (look.firstFocus) {
    case MessageButton::Ok: command1->setFocus(); break;
    case MessageButton::Yes: Command2->setFocus(); break;
    case MessageButton::No: Command3->setFocus(); break;
    }

    // Label2 sizes itself to the text, its widest line; the box widens with that width.
    const double textWidth = QFontMetricsF(Label2->font()).size(0, shown).width();
    // Rounded up, as a width cut to whole pixels could clip the last character: 200.3 becomes 201.
    Label2->resize(qCeil(textWidth), Label2->height());
    // The geometry is reckoned in twips from the unrounded width: at 15 twips to the pixel, 200.3
    // pixels are 3004.5.
    const MessageBoxGeometry g = MessageBoxGeometryFor(PixelsToTwipsX(textWidth));
    // windowWidth includes the frame while the size set here is that of the client area, so the
    // frame is taken off. The height stays as designed.
    sizeInTwips(g.windowWidth - FrameWidth, ClientHeight, true);
    PlaceInTwips(Label1, g.label1Left, g.label1Top, g.label1Width, Label1Height);
    // Replaces the left alignment given in buildControls when the geometry asks for centred text.
    Label1->setAlignment((g.centredText ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    PlaceInTwips(command1, g.okLeft, ButtonTop, OkWidth, ButtonHeight);
    PlaceInTwips(Command2, g.yesLeft, ButtonTop, YesWidth, ButtonHeight);
    PlaceInTwips(Command3, g.noLeft, ButtonTop, NoWidth, ButtonHeight);

    Image1->setVisible(look.icon == MessageIcon::Exclamation);
    Image2->setVisible(look.icon == MessageIcon::Information);
    Image3->setVisible(look.icon == MessageIcon::Question);
    Image4->setVisible(look.icon == MessageIcon::Stop);

    // Comes last, when the box has its final size.
    placeWindow();
}

void MESSAGG::answer(int code)
{
    // Stored before done() closes the box, so the result is already there for whatever runs on
    // closing.
    MessageBoxResult = code;
    done(code);
}

void MESSAGG::keyPressEvent(QKeyEvent* event)
{
    // Esc presses OK, the cancel button of the OK box; a SI/NO box has none and stays open.
    if (event->matches(QKeySequence::Cancel)) {
        // click() goes through the button's signal, so Esc leaves the same result as pressing OK.
        if (!yesNo)
            command1->click();
        // Returns in both cases: passed on, Esc would make QDialog reject the box, closing a SI/NO
        // question without an answer.
        return;
    }
    ProgramDialog::keyPressEvent(event);
}
