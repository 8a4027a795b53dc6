#pragma once

class QWidget;

// Places the window's frame in the middle of the primary screen.
void CentreOnScreen(QWidget* window);
