#include "core/windows/LeaveField.h"

#include <QApplication>
#include <QWidget>

namespace {

bool within(const QWidget* control, const QWidget* widget)
{
    return widget && (widget == control || control->isAncestorOf(widget));
}

} // namespace

void onLeave(QWidget* control, std::function<void()> handler)
{
    QObject::connect(qApp, &QApplication::focusChanged, control,
        [control, handler = std::move(handler)](QWidget* old, QWidget* now) {
            if (!within(control, old) || !now || within(control, now))
                return;
            if (now->window() != control->window() || now->windowType() == Qt::Popup)
                return;
            handler();
        });
}
