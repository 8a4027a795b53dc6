#pragma once

#include <QWidget>

// The product's picture shown while the program starts; any key closes it.
class Splash : public QWidget {
    Q_OBJECT
public:
    Splash();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
