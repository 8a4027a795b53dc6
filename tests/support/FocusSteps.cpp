#include "support/FocusSteps.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

void LeaveByTab(QWidget* field)
{
    QWidget* window = field->window();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return;
    field->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

void ClickOnTheDay(QWidget* field)
{
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(2, field->height() / 2));
}
