/*
 * Paints the start-up picture in code, with both text sizes and positions taken from the widget's
 * height, and lets a key press dismiss it early.
 */
#include "shell/windows/Splash.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>

namespace {
constexpr double WidthTwips = 6000;
constexpr double HeightTwips = 3600;
} // namespace

Splash::Splash() : ProgramWindow(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Splash"));
    // A key press can free the splash while the start-up still runs; StartApplication holds it in
    // a QPointer, so its later delete then acts on null.
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    applyDesign({.size = TwipsRect{0, 0, WidthTwips, HeightTwips}, .paintsOwnBackground = true});
}

void Splash::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, QColor(46, 109, 164));
    gradient.setColorAt(1, QColor(20, 50, 90));
    painter.fillRect(rect(), gradient);
    painter.setPen(Qt::white);
    QFont title = font();
    title.setPixelSize(height() / 6);
    title.setBold(true);
    painter.setFont(title);
    // Cutting a fifth off the bottom centres the title at 2/5 of the height; the subtitle loses a
    // quarter at the top and centres at 5/8.
    painter.drawText(rect().adjusted(0, 0, 0, -height() / 5), Qt::AlignCenter, QStringLiteral("Zelpa 6"));
    QFont subtitle = font();
    subtitle.setPixelSize(height() / 14);
    painter.setFont(subtitle);
    painter.drawText(rect().adjusted(0, height() / 4, 0, 0), Qt::AlignCenter, QStringLiteral("Contabilità Vestoria"));
}

void Splash::keyPressEvent(QKeyEvent*)
{
    close();
}
