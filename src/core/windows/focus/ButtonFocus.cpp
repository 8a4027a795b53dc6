#include "core/windows/focus/ButtonFocus.h"

#include "core/windows/focus/ClosingButtons.h"
#include "core/windows/focus/FieldRules.h"
#include "core/windows/focus/FocusMoves.h"
#include "core/windows/focus/LeaveField.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QShortcutEvent>

#include <utility>
#include <vector>

namespace {

bool actsWithoutFocus(const QPushButton* button)
{
    return ClosesWithoutSavingButton(button) || !(button->focusPolicy() & Qt::ClickFocus);
}

// The button is the control its window gives the keys to. Asked of the window rather than of the
// application, so that it holds also while a message box shown by a check is still going away.
bool holdsFocus(const QPushButton* button)
{
    return button->window()->focusWidget() == button;
}

// A window that is not active takes the focus without a word: the check of the control left runs
// at once all the same, before the button acts.
void settleInactiveWindow(QPushButton* button)
{
    if (!button->isActiveWindow())
        SettleFocus(button);
}

// The button holds the focus: the rules of the fields it reads run before it acts, and may give
// the focus to a field that refuses.
bool mayAct(QPushButton* button)
{
    const QPointer<QPushButton> alive(button);
    return holdsFocus(button) && RulesAccept(button) && alive && holdsFocus(button);
}

bool takeFocus(QPushButton* button, Qt::FocusReason reason)
{
    if (actsWithoutFocus(button))
        return true;
    const QPointer<QPushButton> alive(button);
    if (!holdsFocus(button)) {
        button->setFocus(reason);
        if (alive)
            settleInactiveWindow(button);
    }
    return alive && mayAct(button);
}

bool actsOnKey(const QPushButton* button, const QKeyEvent* key)
{
    if (key->key() == Qt::Key_Space)
        return !key->isAutoRepeat();
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (button->autoDefault() || button->isDefault());
}

// Watches the presses of one button: those that would make it act while a check keeps the focus
// elsewhere are taken away before the button sees them.
class FocusBeforeAction : public QObject {
public:
    explicit FocusBeforeAction(QPushButton* button) : QObject(button), m_button(button) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_button)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
                return false;
            // A press from the window system has already moved the focus, and run the check of
            // the field left, before it reaches the button: it is not moved a second time. On a
            // window not yet active the check runs now.
            if (event->spontaneous()) {
                const QPointer<QPushButton> alive(m_button);
                settleInactiveWindow(m_button);
                return !alive || (!actsWithoutFocus(m_button) && !mayAct(m_button));
            }
            return !takeFocus(m_button, Qt::MouseFocusReason);
        }
        case QEvent::Shortcut:
            // An ambiguous mnemonic only moves the focus, which the button does itself.
            if (static_cast<QShortcutEvent*>(event)->isAmbiguous())
                return false;
            return !takeFocus(m_button, Qt::ShortcutFocusReason);
        case QEvent::KeyPress:
            if (!actsOnKey(m_button, static_cast<QKeyEvent*>(event)))
                return false;
            return !takeFocus(m_button, Qt::OtherFocusReason);
        default:
            return false;
        }
    }

private:
    QPushButton* m_button;
};

// The option buttons that choose one among them with `button`: a tab stop falls to the one that
// takes the focus, and is taken from the others.
QList<QAbstractButton*> chosenTogether(QAbstractButton* button)
{
    QList<QAbstractButton*> together;
    if (QButtonGroup* group = button->group()) {
        if (group->exclusive())
            together = group->buttons();
    } else if (button->autoExclusive() && button->parentWidget()) {
        for (QAbstractButton* other : button->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
            if (other->autoExclusive())
                together << other;
        }
    }
    return together;
}

// Watches the presses of an option button or a check box: a press that reaches it once a check's
// box, shown as the press moved the focus, has taken the release of the mouse would leave it down
// with no release to come. The mouse is no longer held then: the press is taken away, and the
// tab stop the moment the control held the focus gave it goes back where it was, so that Tab
// still reaches the option chosen.
class NoPressAfterItsRelease : public QObject {
public:
    explicit NoPressAfterItsRelease(QAbstractButton* button) : QObject(button), m_button(button) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_button)
            return false;
        if (event->type() == QEvent::FocusIn) {
            m_tabStops.clear();
            for (QAbstractButton* button : chosenTogether(m_button))
                m_tabStops.push_back({button, button->focusPolicy()});
            return false;
        }
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (!event->spontaneous() || mouse->button() != Qt::LeftButton || (QGuiApplication::mouseButtons() & Qt::LeftButton))
            return false;
        for (const auto& [button, policy] : m_tabStops) {
            if (button)
                button->setFocusPolicy(policy);
        }
        return true;
    }

private:
    QAbstractButton* m_button;
    std::vector<std::pair<QPointer<QAbstractButton>, Qt::FocusPolicy>> m_tabStops;
};

} // namespace

void KeepUpAfterABox(QAbstractButton* button)
{
    button->installEventFilter(new NoPressAfterItsRelease(button));
}

void ActOnlyFromFocus(QPushButton* button)
{
    button->installEventFilter(new FocusBeforeAction(button));
}

bool DefaultButtonMayAct(QWidget* dialog, const QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool plain = !event->modifiers() || ((event->modifiers() & Qt::KeypadModifier) && event->key() == Qt::Key_Enter);
    if (!enter || !plain)
        return true;
    // The button the dialog presses: its visible default button, as the toolkit finds it.
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->isDefault() && button->isVisible())
            return !button->isEnabled() || takeFocus(button, Qt::OtherFocusReason);
    }
    return true;
}
