/*
 * Keeps one chosen day inside a range and draws its month as a grid of six weeks under a row of
 * navigation controls. Mouse, keys, arrow buttons, month box and year box all end in pick(), which
 * refuses a day outside the range, or else stores it, refreshes the display and emits datePicked.
 * setSelectedDate() goes another way: it moves the day into the range and emits nothing. The month
 * shown has no field of its own, it is the month of m_selected, so choosing a grey day of a
 * neighbouring month also turns the page.
 */
#include "core/windows/controls/MonthCalendar.h"

#include "core/dates/ItalianNames.h"

#include <QComboBox>
#include <algorithm>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSpinBox>
#include <QToolButton>

namespace {

// Enough for any month: at most 7 days of the month before plus 31 make 38, and six weeks hold 42.
constexpr int Weeks = 6;
constexpr int NavigationHeight = 28;

} // namespace

MonthCalendar::MonthCalendar(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    m_previous = new QToolButton(this);
    m_previous->setObjectName(QStringLiteral("previousMonth"));
    m_previous->setArrowType(Qt::LeftArrow);
    m_next = new QToolButton(this);
    m_next->setObjectName(QStringLiteral("nextMonth"));
    m_next->setArrowType(Qt::RightArrow);
    m_month = new QComboBox(this);
    m_month->setObjectName(QStringLiteral("month"));
    for (const char* name : ItalianMonthNames)
        m_month->addItem(QString::fromUtf8(name));
    m_year = new QSpinBox(this);
    m_year->setObjectName(QStringLiteral("year"));
    m_year->setRange(m_first.year(), m_last.year());
    // A typed year arrives when the entry is finished, not while its digits are being typed.
    m_year->setKeyboardTracking(false);
    // Only a click focuses these, so Tab stops at the calendar itself, where the arrow keys move
    // the day.
    for (QWidget* navigation : std::initializer_list<QWidget*>{m_previous, m_next, m_month, m_year})
        navigation->setFocusPolicy(Qt::ClickFocus);

    // The signals are connected after the boxes are filled: the first month added and the year
    // range already change index and value, at a time when m_selected is still null.
    connect(m_previous, &QToolButton::clicked, this, [this] {
        // addMonths() carries the year along: one month before January 2024 is December 2023.
        const QDate month = m_selected.addMonths(-1);
        turnTo(month.year(), month.month());
    });
    connect(m_next, &QToolButton::clicked, this, [this] {
        const QDate month = m_selected.addMonths(1);
        turnTo(month.year(), month.month());
    });
    connect(m_month, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_showing)
            turnTo(m_selected.year(), index + 1);
    });
    connect(m_year, &QSpinBox::valueChanged, this, [this](int year) {
        if (!m_showing)
            turnTo(year, m_selected.month());
    });
    setSelectedDate(QDate::currentDate());
}

// `first` must not be after `last`, as std::clamp needs ordered limits. The chosen day is brought
// into the new range: 10 May 2024 becomes 31 March 2024 when the range ends there.
void MonthCalendar::setDateRange(const QDate& first, const QDate& last)
{
    m_first = first;
    m_last = last;
    m_year->setRange(first.year(), last.year());
    setSelectedDate(m_selected);
}

void MonthCalendar::setSelectedDate(const QDate& date)
{
    // An invalid date counts as the first day of the range.
    m_selected = std::clamp(date.isValid() ? date : m_first, m_first, m_last);
    showSelected();
}

void MonthCalendar::showSelected()
{
    // While this is set, the handlers of the two boxes ignore the changes made here; otherwise
    // they would take them for the user's and emit datePicked.
    m_showing = true;
    m_month->setCurrentIndex(m_selected.month() - 1);
    m_year->setValue(m_selected.year());
    m_showing = false;
    update();
}

void MonthCalendar::pick(const QDate& date)
{
    if (!date.isValid() || date < m_first || date > m_last) {
        // The month or year box may already show the refused choice, so it is put back. With 20
        // February chosen and a range ending on 15 March, choosing March asks for 20 March, and
        // the box returns to February.
        showSelected();
        return;
    }
    m_selected = date;
    // Day and display are up to date before the signal, so a receiver can read selectedDate().
    // Picking the day already chosen signals again.
    showSelected();
    emit datePicked(date);
}

// The day of the month stays, or becomes the new month's last day when it has fewer.
void MonthCalendar::turnTo(int year, int month)
{
    const QDate first(year, month, 1);
    // From 31 January 2024 to February: the smaller of 31 and 29, so 29 February.
    pick(QDate(year, month, std::min(m_selected.day(), first.daysInMonth())));
}

QDate MonthCalendar::firstShownDay() const
{
    // QDate counts Monday as 1 and Sunday as 7, so the remainder by 7 is the number of days after
    // Sunday. May 2024 starts on a Wednesday: 3 days back, 28 April. September 2024 starts on a
    // Sunday: 7 days back, 25 August.
    const QDate first(m_selected.year(), m_selected.month(), 1);
    // Weeks start on Sunday; a month starting on Sunday still shows the week before it.
    const int before = first.dayOfWeek() % 7;
    return first.addDays(-(before == 0 ? 7 : before));
}

QRect MonthCalendar::gridRect() const
{
    return rect().adjusted(2, NavigationHeight + 4, -2, -2);
}

QRect MonthCalendar::cellRect(int row, int column) const
{
    // Row 0 holds the initials of the days.
    const QRect grid = gridRect();
    // Both edges come from the whole width, so the remainder is spread and neighbours meet without
    // gaps: a width of 100 gives edges at 0, 14, 28, 42, 57, 71, 85 and 100.
    const int left = grid.left() + grid.width() * column / 7;
    const int right = grid.left() + grid.width() * (column + 1) / 7;
    const int top = grid.top() + grid.height() * row / (Weeks + 1);
    const int bottom = grid.top() + grid.height() * (row + 1) / (Weeks + 1);
    // A QRect made of two points includes both, hence the minus one.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

QRect MonthCalendar::dayCellRect(const QDate& date) const
{
    // Day 10 of the grid, counted from 0, stands in row 2, column 3. Visible days of the
    // neighbouring months have a cell too.
    const qint64 index = firstShownDay().daysTo(date);
    if (index < 0 || index >= 7 * Weeks)
        return {};
    return cellRect(1 + int(index / 7), int(index % 7));
}

void MonthCalendar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int h = NavigationHeight - 4;
    m_previous->setGeometry(2, 2, h, h);
    m_next->setGeometry(width() - h - 2, 2, h, h);
    // What the two square buttons and the gaps leave; the month takes three fifths. At a width of
    // 260 it is 200: the month gets 120 and the year 78.
    const int middle = width() - 2 * h - 12;
    m_month->setGeometry(h + 6, 2, middle * 3 / 5, h);
    m_year->setGeometry(h + 8 + middle * 3 / 5, 2, middle - middle * 3 / 5 - 2, h);
}

void MonthCalendar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& colours = palette();
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(colours.color(QPalette::Text));
    for (int column = 0; column < 7; ++column)
        painter.drawText(cellRect(0, column), Qt::AlignCenter, QString::fromUtf8(ItalianDayInitials[column]));
    const QRect header = cellRect(0, 0);
    painter.drawLine(gridRect().left(), header.bottom(), gridRect().right(), header.bottom());
    painter.setFont(font());
    // Days run row by row from firstShownDay(); mousePressEvent() walks the same way, and both
    // must agree or a click would pick another day than the one drawn.
    QDate day = firstShownDay();
    for (int row = 1; row <= Weeks; ++row) {
        for (int column = 0; column < 7; ++column, day = day.addDays(1)) {
            const QRect cell = cellRect(row, column);
            // The month number is enough, because 42 days cannot reach the same month of another
            // year.
            const bool inMonth = day.month() == m_selected.month();
            const bool usable = day >= m_first && day <= m_last;
            if (day == m_selected) {
                painter.fillRect(cell.adjusted(1, 1, -1, -1), colours.color(QPalette::Highlight));
                painter.setPen(colours.color(QPalette::HighlightedText));
            } else {
                painter.setPen(inMonth && usable ? colours.color(QPalette::Text)
                                                 : colours.color(QPalette::Disabled, QPalette::Text));
            }
            painter.drawText(cell, Qt::AlignCenter, QString::number(day.day()));
            if (day == m_selected && hasFocus()) {
                painter.setPen(QPen(colours.color(QPalette::HighlightedText), 1, Qt::DotLine));
                // drawRect() paints one pixel beyond the given width and height, so 3 on the right
                // and bottom matches 2 on the left and top.
                painter.drawRect(cell.adjusted(2, 2, -3, -3));
            }
        }
    }
}

void MonthCalendar::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton)
        return;
    QDate day = firstShownDay();
    for (int row = 1; row <= Weeks; ++row) {
        for (int column = 0; column < 7; ++column, day = day.addDays(1)) {
            // Row 0 is not tested, so a click on the initials picks nothing.
            if (cellRect(row, column).contains(event->position().toPoint())) {
                pick(day);
                return;
            }
        }
    }
}

void MonthCalendar::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    // A step out of the range is refused by pick(), and the day stays where it was.
    case Qt::Key_Left: pick(m_selected.addDays(-1)); break;
    case Qt::Key_Right: pick(m_selected.addDays(1)); break;
    case Qt::Key_Up: pick(m_selected.addDays(-7)); break;
    case Qt::Key_Down: pick(m_selected.addDays(7)); break;
    case Qt::Key_PageUp: pick(m_selected.addMonths(-1)); break;
    case Qt::Key_PageDown: pick(m_selected.addMonths(1)); break;
    default: QWidget::keyPressEvent(event); return;
    }
}
