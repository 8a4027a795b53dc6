#include "core/windows/frame/CaptionWidth.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QWidget>

int CaptionWidth(const QWidget* window, const QString& caption)
{
    if (caption.isEmpty())
        return 0;
    QStyle* style = window->style();
    QStyleOptionTitleBar option;
    option.fontMetrics = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar"));
    option.text = caption;
    // Every button a frame may carry, so that the caption fits beside any of them.
    option.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
        | Qt::WindowCloseButtonHint;
    option.subControls = QStyle::SC_All;
    option.titleBarState = Qt::WindowActive;
    option.state = QStyle::State_Active | QStyle::State_Enabled;
    // The room the icon, the buttons and the margins take, measured on a wide bar.
    constexpr int Wide = 4000;
    option.rect = QRect(0, 0, Wide, style->pixelMetric(QStyle::PM_TitleBarHeight, &option, nullptr));
    const int label = style->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarLabel, nullptr).width();
    // The frame's border around the bar, on either side.
    const int border = 2 * style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, nullptr);
    return option.fontMetrics.horizontalAdvance(caption) + (Wide - label) + border;
}

void FitCaption(QWidget* window)
{
    const int least = CaptionWidth(window, window->windowTitle());
    if (window->minimumWidth() >= least)
        return;
    const bool fixed = window->minimumWidth() == window->maximumWidth();
    if (fixed) {
        window->setFixedWidth(least);
        return;
    }
    window->setMinimumWidth(least);
    if (window->width() < least)
        window->resize(least, window->height());
}
