#include "core/windows/fields/WholeText.h"

#include <QLineEdit>
#include <algorithm>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

constexpr double SmallestPoints = 6;
constexpr int LineEditMargin = 2;  // the blank a line edit keeps on each side of its text

// The room a line edit gives its text, in pixels.
int textRoom(const QLineEdit& field)
{
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.lineWidth = field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field) : 0;
    const QRect contents = field.style()->subElementRect(QStyle::SE_LineEditContents, &option, &field);
    const QMargins margins = field.textMargins();
    return contents.width() - margins.left() - margins.right() - 2 * LineEditMargin;
}

// The field's font is the window's, as long as the text fits in it.
void fit(QLineEdit* field)
{
    QFont font = field->parentWidget() ? field->parentWidget()->font() : QFont();
    const int room = textRoom(*field);
    if (QFontMetrics(font).horizontalAdvance(field->text()) <= room) {
        field->setFont(QFont());
        return;
    }
    while (QFontMetrics(font).horizontalAdvance(field->text()) > room && font.pointSizeF() > SmallestPoints)
        font.setPointSizeF(std::max(SmallestPoints, font.pointSizeF() - 0.5));
    field->setFont(font);
}

} // namespace

void ShowTextWhole(QLineEdit* field)
{
    QObject::connect(field, &QLineEdit::textChanged, field, [field] { fit(field); });
}
