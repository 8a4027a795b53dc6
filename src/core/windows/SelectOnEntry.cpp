/*
 * Selects a field's text on focus through an event filter. The focus event selects at once and
 * notes whether the mouse caused it; if so, the next button release selects again.
 */
#include "core/windows/SelectOnEntry.h"

#include "core/windows/EditField.h"

#include <QFocusEvent>
#include <QTimer>

namespace {

class SelectOnEntry : public QObject {
public:
    explicit SelectOnEntry(EditField* field) : QObject(field), m_field(field) { field->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            m_field->Select(0, 100);
            m_clicked = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
        } else if (event->type() == QEvent::MouseButtonRelease && m_clicked) {
            m_clicked = false;
            // The filter sees the release before the field does, so the selection waits for the
            // event loop.
            QTimer::singleShot(0, m_field, [field = m_field] { field->Select(0, 100); });
        }
        return false;
    }

private:
    EditField* m_field;
    bool m_clicked = false;
};

} // namespace

void SelectAllOnEntry(EditField* field)
{
    // The field owns the filter as its QObject parent and deletes it.
    new SelectOnEntry(field);
}
