#pragma once

#include <QString>

// How the message box looks for a style and a text width; plain values, no widgets.

enum class MessageIcon { Exclamation, Information, Question, Stop };
enum class MessageButton { Ok, Yes, No };

struct MessageBoxLook {
    bool yesNo = false;                      // SI and NO instead of OK
    MessageIcon icon = MessageIcon::Exclamation;
    MessageButton firstFocus = MessageButton::Ok;
};

// The text as the box shows it: a carriage return alone, a line feed or the pair ends a line (the
// archive error detail separates its parts with carriage returns).
QString MessageBoxShownText(const QString& text);

// The seven known styles; any other value keeps the box as designed (OK, exclamation icon).
MessageBoxLook MessageBoxLookFor(int style);

// Places in twips. The window width is the outer width; the client area is 120 twips narrower.
struct MessageBoxGeometry {
    int windowWidth = 0;
    int label1Left = 0;
    int label1Top = 0;
    int label1Width = 0;
    int okLeft = 0;
    int yesLeft = 0;
    int noLeft = 0;
    bool centredText = false;
};

// The width class for a text that is textWidth twips wide on one line.
MessageBoxGeometry MessageBoxGeometryFor(double textWidth);

namespace MessageBoxDesign {
constexpr int ClientWidth = 4665;
constexpr int FrameWidth = 120;  // outer width minus client width
constexpr int ClientHeight = 2145;
constexpr int ButtonTop = 1560;
constexpr int ButtonHeight = 375;
constexpr int OkWidth = 1335;
constexpr int YesWidth = 1230;
constexpr int NoWidth = 1215;
constexpr int Label1Height = 1335;
constexpr int Label2Left = 960;
constexpr int Label2Height = 240;
constexpr int IconLeft = 240;
constexpr int IconTop = 360;
constexpr int IconSize = 540;
} // namespace MessageBoxDesign
