#include "core/windows/focus/CloseOnEscape.h"

#include <QApplication>
#include <QShortcut>
#include <QWidget>

void CloseOnEscape(QWidget* window)
{
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(escape, &QShortcut::activated, window, [window] {
        // Esc typed ahead of a box the window shows can reach the window before the box is in
        // front: the toolkit matches shortcuts before it holds back the keys of a window that a
        // modal one blocks. The window stays for the code that showed the box, which goes on
        // with it once the box is answered.
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window->window())
            return;
        window->close();
    });
}
