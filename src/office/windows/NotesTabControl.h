#pragma once

#include <QColor>
#include <QPoint>
#include <QTabBar>
#include <QTabWidget>
#include <vector>

class QToolButton;

// Tabs drawn in colours of their own.
class ColouredTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit ColouredTabBar(QWidget* parent = nullptr) : QTabBar(parent) {}
    void setTabColour(int index, const QColor& colour);
    // The tab's colour; none (invalid) when it has none of its own.
    QColor tabColour(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void tabInserted(int index) override;

private:
    std::vector<QColor> m_colours;
};

// The tab control of the notes ("vaTabPro1"): coloured tabs over one sheet that every tab shows.
// As a notebook each tab is a section of 10 pages turned two at a time: the page shown (0 at a
// section's start, then 1, 2, 4, 6, 8, 10; the first section starts at 1, having nothing before its
// first page) is told by pageChanged. A press and release of the left
// button on the tabs tells how far the pointer moved, so that the window can follow it.
class NotesTabControl : public QTabWidget {
    Q_OBJECT
public:
    enum class Kind { Notebook, Cards };
    NotesTabControl(Kind kind, int tabs, QWidget* parent = nullptr);

    // The sheet shown under every tab (not owned).
    void setSheet(QWidget* sheet);

    void setTabCaption(int tab, const QString& caption) { setTabText(tab, caption); }
    void setCurrentTabColour(int tab, const QColor& colour);
    void setCurrentTabForeColour(int tab, const QColor& colour);
    void setCurrentTabPageColour(int tab, const QColor& colour);
    void setBookCoverColour(const QColor& colour);
    QColor tabColour(int tab) const;

    int activeTab() const { return currentIndex(); }
    int activePage() const { return m_page; }
    // Turns to the next or the previous spread (no further than the section's ends).
    void turnPage(bool forward);
    // Shows the first spread of the section in front.
    void showSectionStart();

signals:
    void pageChanged(int section, int page);
    void activeTabChanged(int tab);
    void dragged(const QPoint& distance);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tabChosen(int tab);
    void showPage(int page);
    int firstPage() const;

    Kind m_kind;
    ColouredTabBar* m_bar;
    QWidget* m_sheet = nullptr;
    QToolButton* m_previous = nullptr;
    QToolButton* m_next = nullptr;
    int m_page = 0;
    bool m_dragging = false;
    QPoint m_dragStart;
};
