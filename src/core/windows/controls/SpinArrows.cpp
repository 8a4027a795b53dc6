/*
 * Steps a whole number by one with two buttons and keeps it between two limits. Each change goes
 * through setValue(), which clamps it and emits valueChanged only if the number differs; upClicked
 * and downClicked follow every click, even at a limit.
 */
#include "core/windows/controls/SpinArrows.h"

#include <QToolButton>

#include <algorithm>

SpinArrows::SpinArrows(QWidget* parent) : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this))
{
    m_up->setObjectName(QStringLiteral("up"));
    m_down->setObjectName(QStringLiteral("down"));
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    connect(m_up, &QToolButton::clicked, this, [this] {
        setValue(m_value + 1);
        emit upClicked();
    });
    connect(m_down, &QToolButton::clicked, this, [this] {
        setValue(m_value - 1);
        emit downClicked();
    });
}

void SpinArrows::setValue(int value)
{
    value = std::clamp(value, m_minimum, m_maximum);
    if (value == m_value)
        return;
    m_value = value;
    emit valueChanged(m_value);
}

void SpinArrows::setMinimum(int minimum)
{
    // The limits never cross: at the initial 1 to 1, setMinimum(5) leaves 1, so raise the maximum
    // first.
    m_minimum = std::min(minimum, m_maximum);
    setValue(m_value);
}

void SpinArrows::setMaximum(int maximum)
{
    m_maximum = std::max(maximum, m_minimum);
    setValue(m_value);
}

// The arrows lie side by side, as in the designed control.
void SpinArrows::resizeEvent(QResizeEvent*)
{
    // An odd pixel goes to the up arrow: 25 gives 12 and 13.
    const int half = width() / 2;
    m_down->setGeometry(0, 0, half, height());
    m_up->setGeometry(half, 0, width() - half, height());
}
