/*
 * Turns a message's text, style number and measured width into the plain values the box is built
 * from; the functions share no state.
 */
#include "core/windows/messages/MessageBoxLayout.h"

#include "core/messages/ShowMessage.h"

QString MessageBoxShownText(const QString& text)
{
    QString shown = text;
    // The pair goes first: were lone carriage returns replaced before it, each pair would become
    // two line breaks.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(u'\r', u'\n');
    return shown;
}

MessageBoxLook MessageBoxLookFor(int style)
{
    switch (style) {
    case MessageStyle::Stop: return {false, MessageIcon::Stop, MessageButton::Ok};
    case MessageStyle::Exclamation: return {false, MessageIcon::Exclamation, MessageButton::Ok};
    case MessageStyle::Information: return {false, MessageIcon::Information, MessageButton::Ok};
    case MessageStyle::YesNo:
    case MessageStyle::QuestionYes: return {true, MessageIcon::Question, MessageButton::Yes};
    case MessageStyle::QuestionNo: return {true, MessageIcon::Question, MessageButton::No};
    case MessageStyle::ExclamationNo: return {true, MessageIcon::Exclamation, MessageButton::No};
    default: return {};
    }
}

MessageBoxGeometry MessageBoxGeometryFor(double textWidth)
{
    constexpr int DesignedLabel1Left = 960;
    constexpr double ShortText = 2800;

    MessageBoxGeometry g;
    // The limits are exclusive, so a width of exactly 6750 already takes the 6795 window. okLeft
    // centres OK in the client width: (4785 - 120 - 1335) / 2 = 1665.
    if (textWidth < 6750)
        g = {4785, DesignedLabel1Left, 480, 3375, 1665, 1050, 2385, false};
    else if (textWidth < 18000)
        g = {6795, DesignedLabel1Left, 300, 5295, 2670, 2062, 3397, false};
    else if (textWidth < 27000)
        g = {9015, DesignedLabel1Left, 360, 7575, 3780, 3172, 4507, false};
    else
        g = {11235, DesignedLabel1Left, 240, 9855, 4890, 4282, 5617, false};

    // Such a text is always in the narrowest class, so only the label changes here; the window and
    // button places stay.
    if (textWidth < ShortText) {
        g.label1Left = 1;
        g.label1Width = 4780;
        g.centredText = true;
    }
    return g;
}
