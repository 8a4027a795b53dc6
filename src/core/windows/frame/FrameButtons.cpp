/*
 * Recognises a fixed-size window by its equal minimum and maximum sizes and gives its frame no
 * maximise button.
 */
#include "core/windows/frame/FrameButtons.h"

#include <QWidget>

Qt::WindowFlags FrameFlags(const QWidget* window, Qt::WindowType type)
{
    if (window->minimumSize() != window->maximumSize())
        return type;
    return type | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
           | Qt::WindowCloseButtonHint;
}
