#include "core/windows/focus/SelectOnEntry.h"

#include "core/windows/fields/EditField.h"
#include "core/windows/focus/LeaveField.h"

#include <QFocusEvent>
#include <QTimer>

namespace {

// Entering the field selects its whole text, so that typing replaces it. The focus coming back to
// the field with its window (another child window, a menu, a box, another program, the main
// window restored) selects nothing: the field stays as the user left it; nor does a move to it
// that the field left refuses.
class SelectOnEntry : public QObject {
public:
    explicit SelectOnEntry(EditField* field) : QObject(field), m_field(field)
    {
        field->installEventFilter(this);
        onEnter(field, [this] { entered(); });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            m_reason = static_cast<QFocusEvent*>(event)->reason();
            // The window opening with the focus here: no move the handlers hand on, yet the field
            // is entered.
            if (FocusLandsAfresh(m_field))
                entered();
        } else if (event->type() == QEvent::MouseButtonRelease && m_clicked) {
            m_clicked = false;
            QTimer::singleShot(0, m_field, [field = m_field] { field->Select(0, 100); });
        }
        return false;
    }

private:
    // After a click, once the click has placed the caret.
    void entered()
    {
        m_field->Select(0, 100);
        m_clicked = m_reason == Qt::MouseFocusReason;
    }

    EditField* m_field;
    Qt::FocusReason m_reason = Qt::OtherFocusReason;
    bool m_clicked = false;
};

} // namespace

void SelectAllOnEntry(EditField* field)
{
    new SelectOnEntry(field);
}
