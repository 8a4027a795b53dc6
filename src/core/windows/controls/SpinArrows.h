#pragma once

#include <QWidget>

class QToolButton;

// An up-down control: two arrow buttons ("up" raises, "down" lowers) over a whole-number value
// kept between a minimum and a maximum. Windows use the arrows' signals, the value, or both.
class SpinArrows : public QWidget {
    Q_OBJECT
public:
    explicit SpinArrows(QWidget* parent = nullptr);

    int value() const { return m_value; }
    void setValue(int value);
    void setMinimum(int minimum);
    void setMaximum(int maximum);
    int maximum() const { return m_maximum; }

signals:
    void upClicked();
    void downClicked();
    void valueChanged(int value);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* m_up;
    QToolButton* m_down;
    int m_value = 1;
    int m_minimum = 1;
    int m_maximum = 1;
};
