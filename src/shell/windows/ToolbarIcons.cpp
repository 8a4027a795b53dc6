#include "shell/windows/ToolbarIcons.h"

#include <QPainter>
#include <QPixmap>

namespace {

struct Face {
    int index;
    const char* letters;
    QRgb colour;
};

// Exit in red, the tools in grey, the registers in blue, the entries in green, backup in amber.
constexpr Face Faces[] = {
    {0, "Esc", 0xC0392B}, {1, "Fin", 0x7F8C8D}, {2, "+-", 0x7F8C8D},  {3, "Fgl", 0x7F8C8D},
    {4, "Sch", 0x2E6DA4}, {5, "Ag", 0x7F8C8D},  {6, "Nt", 0x7F8C8D},  {7, "Par", 0x7F8C8D},
    {8, "PdC", 0x2E6DA4}, {11, "MG", 0x27864A}, {13, "FV", 0x27864A}, {14, "FA", 0x27864A},
    {15, "NCC", 0x27864A}, {16, "NCF", 0x27864A}, {19, "Cor", 0x27864A}, {20, "FI", 0x27864A},
    {21, "Bk", 0xD68910}, {22, "Inc", 0x27864A}, {23, "Pag", 0x27864A},
};

} // namespace

QIcon ToolbarIcon(int index)
{
    for (const Face& face : Faces) {
        if (face.index != index)
            continue;
        QPixmap picture(48, 48);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor::fromRgb(face.colour));
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(QRectF(2, 2, 44, 44), 8, 8);
        QFont font = painter.font();
        font.setBold(true);
        font.setPixelSize(qstrlen(face.letters) > 2 ? 15 : 19);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(picture.rect(), Qt::AlignCenter, QString::fromUtf8(face.letters));
        return QIcon(picture);
    }
    return {};
}
