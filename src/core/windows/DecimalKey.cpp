/*
 * Turns the keypad's decimal key into a comma inside one window. The filter sits on the
 * application, so it sees the keys before the controls do, and it is a child of the window, so it
 * goes when the window goes.
 */
#include "core/windows/DecimalKey.h"

#include "core/windows/KeyCodes.h"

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
        // A key that already gives "," passes. This also lets the comma sent below through when it
        // comes back to this filter, which would otherwise send another without end.
        if (!widget || widget->window() != m_window || KeyCodeOf(*key) != KeyCode::KeypadDecimal
            || key->text() == QLatin1String(","))
            return false;
        // Press and release are both replaced, with repeat and count kept, so the control sees a
        // matching pair.
        QKeyEvent comma(key->type(), Qt::Key_Comma, key->modifiers() & ~Qt::KeypadModifier, QStringLiteral(","),
                        key->isAutoRepeat(), key->count());
        QApplication::sendEvent(watched, &comma);
        // The original key stops here, or the control would receive the point as well as the
        // comma.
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
