/*
 * Plays a user's focus changes with real window activation, key and mouse events, waiting for the
 * window system where a step depends on the active window.
 */
#include "support/FocusSteps.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

void LeaveByTab(QWidget* field)
{
    QWidget* window = field->window();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return;
    field->setFocus(Qt::OtherFocusReason);
    // Sent to whichever widget has the focus, since a field may pass it to a proxy.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

void ClickOnTheDay(QWidget* field)
{
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(2, field->height() / 2));
}

AnotherWindowActive::AnotherWindowActive()
{
    auto* entry = new QLineEdit(&m_window);
    m_window.show();
    m_window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&m_window));
    entry->setFocus();
}

void ClickFromAnotherWindow(QWidget* control, QPoint at)
{
    QWidget* window = control->window();
    const AnotherWindowActive elsewhere;
    ASSERT_FALSE(window->isActiveWindow());
    // QPoint(0, 0) counts as none, so it also means the centre.
    if (at.isNull())
        at = control->rect().center();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, control->mapTo(window, at));
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}
