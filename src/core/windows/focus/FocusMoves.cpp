#include "core/windows/focus/FocusMoves.h"

#include <QMdiSubWindow>
#include <QStringList>

#include <unordered_map>

namespace {

QStringList leftUnhanded;

QString describe(const QWidget* control)
{
    const QWidget* window = FocusWindow(control);
    if (const auto* frame = qobject_cast<const QMdiSubWindow*>(window); frame && frame->widget())
        window = frame->widget();
    return control->objectName() + QStringLiteral(" (") + (window ? window->objectName() : QString()) + u')';
}

} // namespace

namespace focus_moves {

bool within(const QWidget* control, const QWidget* widget)
{
    return widget && (widget == control || control->isAncestorOf(widget));
}

void leaveUnhanded(const QWidget* old, const QWidget* now)
{
    const QString move = describe(old) + QStringLiteral(" -> ") + describe(now);
    qCritical("A focus move lay too deep inside others and was left unhanded: %s", qUtf8Printable(move));
    leftUnhanded << move;
}

void SortInTabOrder(QWidget* window, std::vector<QPointer<QWidget>>& controls)
{
    std::vector<QWidget*> chain;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        chain.push_back(w);
    std::unordered_map<const QWidget*, std::size_t> place;
    for (const QPointer<QWidget>& control : controls) {
        std::size_t at = 0;
        while (at < chain.size() && !(control && within(control, chain[at])))
            ++at;
        place.emplace(control.data(), at);
    }
    std::stable_sort(controls.begin(), controls.end(), [&](const QPointer<QWidget>& a, const QPointer<QWidget>& b) {
        return place[a.data()] < place[b.data()];
    });
}

} // namespace focus_moves

QWidget* FocusWindow(const QWidget* control)
{
    auto* w = const_cast<QWidget*>(control);
    while (w && !w->isWindow() && !qobject_cast<QMdiSubWindow*>(w))
        w = w->parentWidget();
    return w;
}

QStringList FocusMovesLeftUnhanded()
{
    return leftUnhanded;
}

void ForgetFocusMovesLeftUnhanded()
{
    leftUnhanded.clear();
}
