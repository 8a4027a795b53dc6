#pragma once

#include <functional>

class QWidget;

// Acts in the next modal window from inside its own event loop, as a person does once it is on
// screen: for a key or a click that opens one (F5 in an entry field shows a picker). `act` gets
// the window; a window that does not come within five seconds fails the test.
void WhenModalShows(std::function<void(QWidget* window)> act);
