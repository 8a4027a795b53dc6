#include "core/windows/focus/FocusMoves.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QStringList>

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace {

// How deep focus moves may be handed inside one another: a move, the focus a check gives back,
// what the control entered then does. A move deeper comes of handlers that pass the focus to each
// other without end, a fault of the program: it is left unhanded, logged and kept among
// FocusMovesLeftUnhanded, which the tests fail on.
constexpr int MostMovesInsideOneAnother = 4;

QStringList leftUnhanded;

QString describe(const QWidget* control)
{
    const QWidget* window = FocusWindow(control);
    if (const auto* frame = qobject_cast<const QMdiSubWindow*>(window); frame && frame->widget())
        window = frame->widget();
    return control->objectName() + QStringLiteral(" (") + (window ? window->objectName() : QString()) + u')';
}

// Notes a move left unhanded (see FocusMovesLeftUnhanded).
void leaveUnhanded(const QWidget* old, const QWidget* now)
{
    const QString move = describe(old) + QStringLiteral(" -> ") + describe(now);
    qCritical("A focus move lay too deep inside others and was left unhanded: %s", qUtf8Printable(move));
    leftUnhanded << move;
}

} // namespace

namespace focus_moves {

bool within(const QWidget* control, const QWidget* widget)
{
    return widget && (widget == control || control->isAncestorOf(widget));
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

FocusMoves& FocusMoves::instance()
{
    static QPointer<FocusMoves> moves;
    if (!moves)
        moves = new FocusMoves;
    return *moves;
}

FocusMoves::FocusMoves() : QObject(qApp), m_focus(QApplication::focusWidget())
{
    connect(qApp, &QApplication::focusChanged, this, &FocusMoves::moved);
    qApp->installEventFilter(this);
}

void FocusMoves::add(QWidget* control, bool leaving, Crossing crossing)
{
    m_crossings.push_back({control, leaving, std::move(crossing)});
}

void FocusMoves::note(QWidget* window, QWidget* control)
{
    std::erase_if(m_seen, [](const Seen& seen) { return !seen.window; });
    if (Seen* seen = find(window))
        seen->last = control;
    else
        m_seen.push_back({window, control});
}

void FocusMoves::checking(QWidget* control, const std::function<void()>& check)
{
    const QPointer<QWidget> before = std::exchange(m_checked, control);
    const auto done = qScopeGuard([&] { m_checked = before; });
    check();
}

void FocusMoves::settle(QWidget* window)
{
    QWidget* const now = window->focusWidget();
    QWidget* const last = lastSeen(window);
    if (!now || !last || last == now)
        return;
    note(window, now);
    hand(last, now);
}

bool FocusMoves::reachedByTab(const QWidget* control) const
{
    return m_reached == control && (m_reason == Qt::TabFocusReason || m_reason == Qt::BacktabFocusReason);
}

bool FocusMoves::landsAfresh(const QWidget* control)
{
    return !lastSeen(FocusWindow(control));
}

bool FocusMoves::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
        m_reached = static_cast<QWidget*>(watched);
        m_reason = static_cast<QFocusEvent*>(event)->reason();
    }
    if (event->type() == QEvent::Close && m_checked && watched->isWidgetType()
        && within(static_cast<QWidget*>(watched), m_checked)) {
        event->ignore();
        return true;
    }
    // A dialog the program hides (closed, to be shown again) starts afresh when it shows again:
    // where its focus was is no move. A child window of the main window keeps where its focus was
    // until it goes, whatever hides it for a while (the main window minimised, the window hidden
    // and shown again): a click into another of its controls is a move from there.
    if (event->type() == QEvent::Hide && !event->spontaneous() && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->isWindow()) {
        if (Seen* seen = find(watched))
            seen->last = nullptr;
    }
    return false;
}

FocusMoves::Seen* FocusMoves::find(const QObject* window)
{
    for (Seen& seen : m_seen) {
        if (seen.window == window)
            return &seen;
    }
    return nullptr;
}

QWidget* FocusMoves::lastSeen(const QObject* window)
{
    const Seen* seen = find(window);
    return seen ? seen->last.data() : nullptr;
}

// The move is taken from the focus the handlers saw last to the focus as it is, not from the
// notice: another receiver of the same notice (a child window's frame taking the focus hands it on
// to its control) may have moved the focus on before the handlers hear of it, and its notice then
// comes first.
void FocusMoves::moved()
{
    QWidget* const old = m_focus;
    QWidget* const now = QApplication::focusWidget();
    if (now == old)
        return;
    m_focus = now;
    if (!now)
        return;
    QWidget* const window = FocusWindow(now);
    // From another window: the move inside this one from where its focus was, a click straight
    // into another of its controls or the focus the program gave it while it was not active.
    QWidget* const from = old && FocusWindow(old) == window ? old : lastSeen(window);
    note(window, now);
    if (from && from != now && FocusWindow(from) == window)
        hand(from, now);
}

// Hands a move to the handlers: those on leaving first, then, unless a check kept the focus from
// `now` (or `entering` is false), those on entering, so that a refused move leaves the control it
// was heading to as it was.
void FocusMoves::hand(QWidget* old, QWidget* now, bool entering)
{
    if (m_handing >= MostMovesInsideOneAnother) {
        leaveUnhanded(old, now);
        return;
    }
    if (m_handing == 0)
        std::erase_if(m_crossings, [](const Watch& watch) { return !watch.control; });
    ++m_handing;
    const auto done = qScopeGuard([this] { --m_handing; });
    // Handlers may make controls of their own: those see only the moves that come after.
    const QPointer<QWidget> from(old), to(now);
    const std::size_t count = m_crossings.size();
    for (const bool leaving : {true, false}) {
        if (!leaving && (!entering || !to || !holdsItsWindowsFocus(to)))
            return;
        for (std::size_t i = 0; i < count && from && to; ++i) {
            const Watch watch = m_crossings[i];
            if (watch.control && watch.leaving == leaving)
                watch.crossing(from, to);
        }
    }
}

bool FocusMoves::holdsItsWindowsFocus(QWidget* control)
{
    const QWidget* const window = FocusWindow(control);
    return window && window->focusWidget() == control;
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
