/*
 * Supplies the 16 by 16 icons of the spreadsheet window's toolbar and border buttons. Toolbar keys
 * are looked up in the desktop's icon theme first, then among the drawings made here; border
 * pictures are always drawn. The drawing functions only paint, and drawn() gives them the pixmap
 * and turns it into an icon.
 */
#include "core/sheet/windows/SheetPictures.h"

#include <QPainter>
#include <functional>
#include <QPixmap>

namespace {

// Equal to the icon size set on the toolbar. The coordinates in the drawings are fixed for it and
// do not scale.
constexpr int Size = 16;

struct ThemePicture {
    const char* key;
    const char* name;  // in the freedesktop icon naming
};

constexpr ThemePicture ThemePictures[] = {
    {"p1", "document-new"},         {"p2", "document-open"},         {"p3", "document-save"},
    {"p4", "document-print"},       {"p5", "edit-cut"},              {"p6", "edit-copy"},
    {"p7", "edit-paste"},           {"p10", "preferences-desktop-font"}, {"p12", "format-justify-left"},
    {"p13", "format-justify-center"}, {"p14", "format-justify-right"}, {"p19", "x-office-spreadsheet"},
};

// Fills the pixmap first, because a new one has undefined content, and ends the painter before the
// icon is made, since a pixmap should not be copied while it is painted on.
QIcon drawn(const std::function<void(QPainter&)>& draw)
{
    QPixmap picture(Size, Size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    draw(painter);
    painter.end();
    return QIcon(picture);
}

// Two letters over each other with an arrow beside them: the sort order.
void sortPicture(QPainter& p, const QString& top, const QString& bottom)
{
    QFont font = p.font();
    font.setPixelSize(7);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 0, 8, 8), Qt::AlignCenter, top);
    p.drawText(QRect(0, 8, 8, 8), Qt::AlignCenter, bottom);
    p.setPen(QPen(QColor(0, 0, 160), 1.5));
    // The shaft runs down at x 12, and the two strokes from x 9 and 15 meet at its lower end as
    // the arrow head.
    p.drawLine(12, 2, 12, 13);
    p.drawLine(9, 10, 12, 14);
    p.drawLine(15, 10, 12, 14);
}

void fillPicture(QPainter& p)
{
    p.setPen(Qt::black);
    p.setBrush(QColor(255, 220, 0));
    p.drawRect(2, 6, 12, 8);
    p.setBrush(Qt::NoBrush);
    p.drawLine(5, 2, 11, 2);
    p.drawLine(5, 2, 5, 6);
    p.drawLine(11, 2, 11, 6);
}

void centreAcrossPicture(QPainter& p)
{
    p.setPen(QColor(128, 128, 128));
    p.drawRect(0, 3, 15, 9);
    // Two dividers split the frame into three cells, and the double arrow then crosses both of
    // them.
    p.drawLine(5, 3, 5, 12);
    p.drawLine(10, 3, 10, 12);
    p.setPen(QPen(Qt::black, 1.5));
    p.drawLine(4, 7, 11, 7);
    p.drawLine(2, 7, 4, 5);
    p.drawLine(2, 7, 4, 9);
    p.drawLine(13, 7, 11, 5);
    p.drawLine(13, 7, 11, 9);
}

void gridPicture(QPainter& p)
{
    p.setPen(QColor(96, 96, 96));
    // Gives 1, 8 and 15: three lines each way, a grid of two by two cells.
    for (int i = 1; i <= 15; i += 7) {
        p.drawLine(i, 1, i, 15);
        p.drawLine(1, i, 15, i);
    }
}

void bordersPicture(QPainter& p)
{
    p.setPen(QPen(QColor(192, 192, 192), 1, Qt::DotLine));
    p.drawLine(8, 1, 8, 15);
    p.drawLine(1, 8, 15, 8);
    p.setPen(QPen(Qt::black, 2));
    p.drawRect(2, 2, 12, 12);
}

} // namespace

QIcon SheetToolbarPicture(const QString& key)
{
    for (const ThemePicture& picture : ThemePictures) {
        if (key == QLatin1String(picture.key)) {
            // The icon is null when the theme lacks the name, and the search goes on to the
            // drawings.
            const QIcon icon = QIcon::fromTheme(QLatin1String(picture.name));
            if (!icon.isNull())
                return icon;
        }
    }
    if (key == QLatin1String("p8"))
        return drawn([](QPainter& p) { sortPicture(p, QStringLiteral("A"), QStringLiteral("Z")); });
    if (key == QLatin1String("p9"))
        return drawn([](QPainter& p) { sortPicture(p, QStringLiteral("Z"), QStringLiteral("A")); });
    if (key == QLatin1String("p11"))
        return drawn(fillPicture);
    if (key == QLatin1String("p15"))
        return drawn(centreAcrossPicture);
    if (key == QLatin1String("p16"))
        return drawn(gridPicture);
    if (key == QLatin1String("p17"))
        return drawn(bordersPicture);
    // A key with neither a theme icon nor a drawing gets an empty icon.
    return {};
}

QIcon BorderButtonPicture(int index)
{
    return drawn([index](QPainter& p) {
        p.setPen(QPen(QColor(160, 160, 160), 1, Qt::DotLine));
        // The dotted cell has its edges at 2 and 13, the same coordinates as the side lines below,
        // so the chosen line covers its edge.
        p.drawRect(2, 2, 11, 11);
        if (index == 0)
            return;
        // Buttons 1 to 4 thin, 5 to 8 medium, 9 and 10 double, 11 dotted; left, top, right,
        // bottom in turn for the first eight, top and bottom for the double lines.
        static constexpr char Sides[] = "?LTRBLTRBTBB";
        // The index must be 0 to 11, as nothing checks it here. Number 7, for example, reads 'R'
        // and gets the wider pen.
        const char side = Sides[index];
        const QLine line = side == 'L' ? QLine(2, 2, 2, 13)
                         : side == 'R' ? QLine(13, 2, 13, 13)
                         : side == 'T' ? QLine(2, 2, 13, 2)
                                       : QLine(2, 13, 13, 13);
        QPen pen(Qt::black, index >= 5 && index <= 8 ? 2.5 : 1);
        if (index == 11)
            pen.setStyle(Qt::DotLine);
        p.setPen(pen);
        p.drawLine(line);
        if (index == 9 || index == 10) {
            // The second stroke lies inside the cell: for button 9 at y 4 under the one at 2, for
            // button 10 at y 11 above the one at 13.
            const int inward = index == 9 ? 2 : -2;
            p.drawLine(line.translated(0, inward));
        }
    });
}
