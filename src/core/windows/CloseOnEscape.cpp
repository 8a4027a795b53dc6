/*
 * Adds an Esc shortcut owned by the window; it goes through QWidget::close, so the window's
 * closeEvent can still refuse.
 */
#include "core/windows/CloseOnEscape.h"

#include <QShortcut>
#include <QWidget>

void CloseOnEscape(QWidget* window)
{
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
}
