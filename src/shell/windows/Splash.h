#pragma once

#include "core/windows/frame/ProgramWindow.h"

// The product's picture shown while the program starts; any key closes it.
class Splash : public ProgramWindow {
    Q_OBJECT
public:
    Splash();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
