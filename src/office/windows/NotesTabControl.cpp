/*
 * Draws tabs in their own colours over one shared sheet and turns the pages of a notebook. A tab
 * change reaches tabChosen, which moves the sheet under that tab; cards then emit
 * activeTabChanged, while a notebook goes on through showSectionStart and showPage to pageChanged.
 * The corner arrows join the same path through turnPage, so m_page, the arrows' state and the
 * signal change together in showPage. A left-button drag on the tab bar is picked up by the event
 * filter and told as one distance when the button is released.
 */
#include "office/windows/NotesTabControl.h"

#include "office/notes/NotesPages.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionTab>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The pages a notebook turns to, one spread after another.
constexpr int Spreads[] = {0, 1, 2, 4, 6, 8, 10};

} // namespace

void ColouredTabBar::setTabColour(int index, const QColor& colour)
{
    if (index >= 0 && std::size_t(index) < m_colours.size()) {
        m_colours[std::size_t(index)] = colour;
        update();
    }
}

QColor ColouredTabBar::tabColour(int index) const
{
    return index >= 0 && std::size_t(index) < m_colours.size() ? m_colours[std::size_t(index)] : QColor();
}

void ColouredTabBar::tabInserted(int index)
{
    // paintEvent indexes m_colours by tab without a range check, so an inserted tab needs its
    // entry here. Inserting at the same index also keeps the colours of the tabs behind it in
    // step. The invalid colour means "none of its own" and is painted in the palette's button
    // colour.
    m_colours.insert(m_colours.begin() + index, QColor());
    QTabBar::tabInserted(index);
}

void ColouredTabBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < count(); ++i) {
        // Tabs that are not in front start 3 pixels lower, so the current one stands out.
        QRect tab = tabRect(i).adjusted(1, i == currentIndex() ? 0 : 3, -1, 0);
        const QColor fill = m_colours[std::size_t(i)].isValid() ? m_colours[std::size_t(i)] : palette().color(QPalette::Button);
        painter.setPen(QPen(fill.darker(160), 1));
        painter.setBrush(i == currentIndex() ? fill : fill.darker(112));
        // The lower edge reaches 4 pixels past the tab, so the rounding of the bottom corners
        // falls outside it and the tab looks joined to its page. The half-pixel insets put the
        // 1-pixel outline on whole pixels.
        painter.drawRoundedRect(QRectF(tab).adjusted(0.5, 0.5, -0.5, 4), 5, 5);
        QFont font = painter.font();
        font.setBold(i == currentIndex());
        painter.setFont(font);
        painter.setPen(tabTextColor(i).isValid() ? tabTextColor(i) : palette().color(QPalette::ButtonText));
        painter.drawText(tab, Qt::AlignCenter, tabText(i));
    }
}

NotesTabControl::NotesTabControl(Kind kind, int tabs, QWidget* parent) : QTabWidget(parent), m_kind(kind)
{
    setObjectName(QStringLiteral("vaTabPro1"));
    m_bar = new ColouredTabBar(this);
    // The bar has to be in place before the first addTab, as QTabWidget expects a custom tab bar
    // before it holds tabs.
    setTabBar(m_bar);
    m_bar->installEventFilter(this);
    for (int tab = 0; tab < tabs; ++tab) {
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(4, 4, 4, 4);
        addTab(page, QString::number(tab + 1));
    }
    setDocumentMode(false);
    if (kind == Kind::Notebook) {
        m_previous = new QToolButton(this);
        m_previous->setObjectName(QStringLiteral("previousPage"));
        m_previous->setArrowType(Qt::LeftArrow);
        m_previous->setToolTip(QStringLiteral("Pagina precedente"));
        m_next = new QToolButton(this);
        m_next->setObjectName(QStringLiteral("nextPage"));
        m_next->setArrowType(Qt::RightArrow);
        m_next->setToolTip(QStringLiteral("Pagina seguente"));
        auto* corner = new QWidget(this);
        auto* row = new QHBoxLayout(corner);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(m_previous);
        row->addWidget(m_next);
        setCornerWidget(corner, Qt::TopRightCorner);
        connect(m_previous, &QToolButton::clicked, this, [this] { turnPage(false); });
        connect(m_next, &QToolButton::clicked, this, [this] { turnPage(true); });
        m_previous->setEnabled(false);
    }
    // Connected after the tabs are added: adding the first tab already changes the current index,
    // and nobody could act on that yet.
    connect(this, &QTabWidget::currentChanged, this, &NotesTabControl::tabChosen);
}

void NotesTabControl::setSheet(QWidget* sheet)
{
    m_sheet = sheet;
    // Adding the sheet to the layout makes it a child of the current page, so at least one tab
    // must exist.
    currentWidget()->layout()->addWidget(sheet);
}

void NotesTabControl::setCurrentTabColour(int tab, const QColor& colour)
{
    m_bar->setTabColour(tab, colour);
}

QColor NotesTabControl::tabColour(int tab) const
{
    return m_bar->tabColour(tab);
}

void NotesTabControl::setCurrentTabForeColour(int tab, const QColor& colour)
{
    m_bar->setTabTextColor(tab, colour);
}

void NotesTabControl::setCurrentTabPageColour(int tab, const QColor& colour)
{
    if (tab < 0 || tab >= count())
        return;
    QWidget* page = widget(tab);
    // A plain QWidget does not paint its palette's Window colour until it is told to fill its
    // background.
    page->setAutoFillBackground(true);
    QPalette colours = page->palette();
    colours.setColor(QPalette::Window, colour);
    page->setPalette(colours);
}

void NotesTabControl::setBookCoverColour(const QColor& colour)
{
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colour);
    setPalette(colours);
}

void NotesTabControl::tabChosen(int tab)
{
    // Adding the sheet to another page's layout also takes it out of the previous one, which is
    // how a single sheet serves all tabs.
    if (m_sheet && widget(tab))
        widget(tab)->layout()->addWidget(m_sheet);
    if (m_kind == Kind::Cards) {
        emit activeTabChanged(tab);
        return;
    }
    showSectionStart();
}

void NotesTabControl::showSectionStart()
{
    showPage(firstPage());
}

// A section starts with the previous section's last page on its left; the first section has no
// page before its first, and a spread where neither side takes typing would only puzzle.
int NotesTabControl::firstPage() const
{
    return activeTab() == 0 ? 1 : 0;
}

void NotesTabControl::showPage(int page)
{
    m_page = page;
    if (m_previous) {
        // Only a notebook has the arrows. Page 1 disables the back arrow in the first section, but
        // in a later section it still leads back to 0.
        m_previous->setEnabled(page > firstPage());
        m_next->setEnabled(page < NotebookPages);
    }
    emit pageChanged(activeTab(), page);
}

void NotesTabControl::turnPage(bool forward)
{
    // An odd page above 1 counts as the right side of the spread that starts one page earlier: 7
    // is looked up as 6, so forward gives 8 and back gives 4.
    const auto* at = std::find(std::begin(Spreads), std::end(Spreads), m_page % 2 == 1 && m_page > 1 ? m_page - 1 : m_page);
    if (at == std::end(Spreads))
        return;
    if (forward && at + 1 != std::end(Spreads))
        showPage(*(at + 1));
    else if (!forward && at != std::begin(Spreads) && *(at - 1) >= firstPage())
        showPage(*(at - 1));
}

bool NotesTabControl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_bar && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            // Screen coordinates measure the drag independently of where the bar lies in its
            // window.
            const QPoint at = mouse->globalPosition().toPoint();
            if (event->type() == QEvent::MouseButtonPress && !m_dragging) {
                m_dragging = true;
                m_dragStart = at;
            } else if (event->type() == QEvent::MouseButtonRelease && m_dragging) {
                m_dragging = false;
                if (at != m_dragStart)
                    emit dragged(at - m_dragStart);
            }
        }
    }
    // The event is passed on even after a drag, so a press on a tab still selects it.
    return QTabWidget::eventFilter(watched, event);
}
