/*
 * Finds out which widget a click at a control's centre would reach, and checks this for the input
 * controls of a window. The centre is mapped to window coordinates and the window is asked for its
 * child there, so a widget lying on top is found instead of the control.
 * ExpectInputControlsReachable collects the controls through InputControls and applies that test
 * to each.
 */
#include "support/ControlReach.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QWidget>
#include <gtest/gtest.h>

QWidget* WidgetAtCentreOf(QWidget* control)
{
    QWidget* window = control->window();
    const QPoint centre = control->mapTo(window, control->rect().center());
    QWidget* hit = window->childAt(centre);
    // childAt gives null where no child lies, so the window itself stands in and the result is not
    // null.
    return hit ? hit : window;
}

bool ReachedAtCentre(QWidget* control)
{
    QWidget* hit = WidgetAtCentreOf(control);
    return hit == control || control->isAncestorOf(hit);
}

void ClickAtCentre(QWidget* control)
{
    QWidget* window = control->window();
    // Sent to the native window, not to the control: QTest would hand a click on the widget
    // straight to it, even when covered.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, control->mapTo(window, control->rect().center()));
}

QString DescribeWidget(const QWidget* widget)
{
    if (!widget)
        return QStringLiteral("nessun controllo");
    if (!widget->objectName().isEmpty())
        return widget->objectName();
    const QWidget* named = widget->parentWidget();
    while (named && named->objectName().isEmpty())
        named = named->parentWidget();
    const QString kind = QString::fromLatin1(widget->metaObject()->className());
    return named ? kind + QStringLiteral(" in ") + named->objectName() : kind;
}

namespace {

bool takesInput(const QWidget* widget)
{
    // QTextEdit and QPlainTextEdit are both named because neither derives from the other.
    if (qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QComboBox*>(widget)
        || qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QTextEdit*>(widget)
        || qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QAbstractItemView*>(widget))
        return true;
    // The entry field inside a combo or spin box is reached through its owner.
    const QWidget* owner = widget->parentWidget();
    return qobject_cast<const QLineEdit*>(widget) && !qobject_cast<const QComboBox*>(owner)
        && !qobject_cast<const QAbstractSpinBox*>(owner);
}

} // namespace

QList<QWidget*> InputControls(QWidget* window)
{
    QList<QWidget*> controls;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // findChildren also returns the contents of dialogs parented to this window; comparing the
        // top-level windows leaves them out.
        if (widget->isVisible() && widget->window() == window->window() && takesInput(widget))
            controls << widget;
    }
    return controls;
}

void ExpectInputControlsReachable(QWidget* window)
{
    ASSERT_TRUE(window->isVisible()) << DescribeWidget(window).toStdString() << " must be shown";
    const QList<QWidget*> controls = InputControls(window);
    // Without this a window with no input controls would pass, as the loop has nothing to check.
    EXPECT_FALSE(controls.isEmpty()) << DescribeWidget(window).toStdString();
    for (QWidget* control : controls) {
        EXPECT_TRUE(ReachedAtCentre(control))
            << DescribeWidget(window).toStdString() << ": " << DescribeWidget(control).toStdString() << " is covered by "
            << DescribeWidget(WidgetAtCentreOf(control)).toStdString();
    }
}
