#pragma once

#include <QDate>
#include <QWidget>

class QComboBox;
class QSpinBox;
class QToolButton;

// A month calendar: the month and year above (arrows, the month's name, the year), the day
// initials "D L M M G V S" and six weeks of days under them, the chosen day marked. The user picks a
// day with the mouse or the arrow keys, or turns the month (the day of the month is kept where the
// new month has it); every pick is told by datePicked. Days outside the range can't be chosen.
class MonthCalendar : public QWidget {
    Q_OBJECT
public:
    explicit MonthCalendar(QWidget* parent = nullptr);

    void setDateRange(const QDate& first, const QDate& last);
    QDate selectedDate() const { return m_selected; }
    // Shows and marks `date` (brought into the range) without telling it as a pick.
    void setSelectedDate(const QDate& date);

    // Where the day `date` of the month shown stands, in this control's coordinates; an empty
    // rectangle for a day not shown.
    QRect dayCellRect(const QDate& date) const;

signals:
    void datePicked(const QDate& date);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void pick(const QDate& date);
    void turnTo(int year, int month);
    void showSelected();
    QDate firstShownDay() const;
    QRect gridRect() const;
    QRect cellRect(int row, int column) const;

    QToolButton* m_previous;
    QComboBox* m_month;
    QSpinBox* m_year;
    QToolButton* m_next;
    QDate m_first{1995, 1, 1};
    QDate m_last{2050, 12, 31};
    QDate m_selected;
    bool m_showing = false;
};
