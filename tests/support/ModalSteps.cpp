/*
 * Looks for a modal window from a zero-delay timer that sets itself again, so the search goes on
 * inside the event loop that the window runs.
 */
#include "support/ModalSteps.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

void poll(QWidget* before, QDeadlineTimer limit, std::function<void(QWidget*)> act)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != before && modal->isVisible()) {
        act(modal);
        return;
    }
    if (limit.hasExpired()) {
        ADD_FAILURE() << "no modal window came";
        return;
    }
    QTimer::singleShot(0, [before, limit, act = std::move(act)]() mutable { poll(before, limit, std::move(act)); });
}

} // namespace

void WhenModalShows(std::function<void(QWidget* window)> act)
{
    // A window already modal now is remembered, so that it is not taken for the new one.
    QWidget* before = QApplication::activeModalWidget();
    // The five seconds start when this timer first fires, not at the call.
    QTimer::singleShot(0, [before, act = std::move(act)]() mutable { poll(before, QDeadlineTimer(5000), std::move(act)); });
}
