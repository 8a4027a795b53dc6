/*
 * Turns the keypad's decimal key into a typed comma for one window: an event filter on the whole
 * application catches the key's press and release and sends the same receiver a comma event
 * instead. The filter is the window's child, so it is deleted with it.
 */
#include "core/windows/fields/DecimalKey.h"

#include "core/windows/fields/KeyCodes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

class DecimalKeyFilter : public QObject {
public:
    explicit DecimalKeyFilter(QWidget* window) : QObject(window), m_window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        // The window's own controls only: a child window in the main window's area shares its
        // top-level window with every other child window.
        if (!widget || (widget != m_window && !m_window->isAncestorOf(widget)) || KeyCodeOf(*key) != KeyCode::KeypadDecimal
            || key->text() == QLatin1String(","))
            return false;
        // Without the keypad modifier this event reads as KeyCode::Comma, so the filter, which
        // sees it too, lets it through instead of replacing it again.
        QKeyEvent comma(key->type(), Qt::Key_Comma, key->modifiers() & ~Qt::KeypadModifier, QStringLiteral(","),
                        key->isAutoRepeat(), key->count());
        QApplication::sendEvent(watched, &comma);
        return true;
    }

private:
    QWidget* m_window;
};

} // namespace

void DecimalKeyAsComma(QWidget* window)
{
    qApp->installEventFilter(new DecimalKeyFilter(window));
}
