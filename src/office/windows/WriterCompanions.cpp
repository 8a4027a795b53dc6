/*
 * Three companion widgets of the text control: a ruler with tab stops, a status bar with the
 * caret's position and a bar of format buttons. Each gets its writer through attach, which also
 * connects StateChanged, so a change in the control makes the companion read it again. User
 * actions go the other way, straight to the writer's setters. Until attach is called the widgets
 * show no document state and ignore edits. In the format bar, handlers listen to signals that only
 * the user's actions send, so refresh can set the controls without changing the document.
 */
#include "office/windows/WriterCompanions.h"

#include "core/richtext/RichTextUnits.h"
#include "core/windows/look/Twips.h"
#include "office/windows/VisualWriter.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

// An inch is 1440 twips and 2.54 cm, which gives 566.9 twips to the centimetre, rounded here.
constexpr double TwipsPerCentimetre = 567;
// A click this close to a stop (in pixels) takes the stop away.
constexpr int StopGrip = 4;

} // namespace

WriterRuler::WriterRuler(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    setToolTip(QStringLiteral("Tabulazioni"));
}

QSize WriterRuler::sizeHint() const
{
    return QSize(200, fontMetrics().height() + 10);
}

void WriterRuler::attach(VisualWriter* writer)
{
    m_writer = writer;
    connect(writer, &VisualWriter::StateChanged, this, qOverload<>(&QWidget::update));
    update();
}

// Converts a whole inch and divides, so the result keeps its fraction. If an inch is 96 pixels, a
// twip is 0.0667 pixels at 100% zoom and 0.1333 at 200%.
double WriterRuler::pixelsPerTwip() const
{
    const int zoom = m_writer ? m_writer->ZoomPercent() : 100;
    return TwipsToPixelsX(1440) / 1440.0 * zoom / 100.0;
}

// Where the text area starts on the ruler: under the text control's first column.
double WriterRuler::textLeft() const
{
    if (!m_writer)
        return 0;
    // The ruler and the text control have separate coordinates, so both origins are mapped to the
    // window and subtracted. This needs the two to be in the same window.
    const QPoint origin = m_writer->viewport()->mapTo(window(), QPoint(0, 0)) - mapTo(window(), QPoint(0, 0));
    // Scrolling right moves the text left under the ruler: a viewport at 50 scrolled by 30 gives
    // 20, and further scrolling gives a negative start.
    return origin.x() - m_writer->horizontalScrollBar()->value();
}

void WriterRuler::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (!m_writer)
        return;
    const PageTwips& page = m_writer->control().page();
    const double scale = pixelsPerTwip();
    const double left = textLeft();
    // Margins wider than the page would give a negative width; the band is then empty.
    const double textWidth = std::max(0.0, double(page.width) - page.marginLeft - page.marginRight) * scale;
    const QRectF band(left, 3, textWidth, height() - 6);
    painter.fillRect(QRectF(left - page.marginLeft * scale, 3, page.marginLeft * scale, band.height()), palette().mid());
    painter.fillRect(QRectF(left + textWidth, 3, page.marginRight * scale, band.height()), palette().mid());
    painter.fillRect(band, palette().base());
    painter.setPen(palette().text().color());
    QFont small = font();
    // A font sized in pixels reports -1 points, and the lower limit turns that into 6 as well.
    small.setPointSizeF(std::max(6.0, small.pointSizeF() * 0.8));
    painter.setFont(small);
    // Counts half centimetres: odd ones get a tick, even ones the number of whole centimetres. For
    // a text width of 9638 twips the last step is 33, at 9355.5, because 34 would fall at 9639;
    // the last number drawn is 16.
    for (int half = 1; half * TwipsPerCentimetre / 2 < page.width - page.marginLeft - page.marginRight; ++half) {
        const double x = left + half * TwipsPerCentimetre / 2 * scale;
        if (half % 2 == 0)
            painter.drawText(QRectF(x - 10, 3, 20, band.height()), Qt::AlignCenter, QString::number(half / 2));
        else
            painter.drawLine(QPointF(x, band.bottom() - 4), QPointF(x, band.bottom()));
    }
    painter.setBrush(palette().text());
    for (const int stop : m_writer->tabStops()) {
        const double x = left + stop * scale;
        const QPointF mark[] = {{x - 4, band.bottom()}, {x + 4, band.bottom()}, {x, band.bottom() - 6}};
        painter.drawPolygon(mark, 3);
    }
}

// A left click in the text area removes the stop under it or adds one there; clicks over the
// margins do nothing. The ruler does not repaint itself here but waits for the writer's
// StateChanged.
void WriterRuler::mousePressEvent(QMouseEvent* event)
{
    if (!m_writer || event->button() != Qt::LeftButton)
        return;
    const double scale = pixelsPerTwip();
    const double x = event->position().x() - textLeft();
    const PageTwips& page = m_writer->control().page();
    if (x <= 0 || x / scale >= page.width - page.marginLeft - page.marginRight)
        return;
    QList<int> stops = m_writer->tabStops();
    // Compared in pixels, not twips, so the grip is equally wide on screen at every zoom.
    const auto near = std::find_if(stops.begin(), stops.end(), [&](int stop) { return std::abs(stop * scale - x) <= StopGrip; });
    if (near != stops.end())
        stops.erase(near);
    else if (stops.size() < VisualWriter::TabStopCount)
        stops << int(std::lround(x / scale));
    // A click at 100 pixels with 0.0667 pixels to the twip adds a stop at 1500. With the list
    // already at TabStopCount and no stop near, it goes back unchanged.
    m_writer->setTabStops(stops);
    m_writer->setFocus();
}

WriterStatusBar::WriterStatusBar(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 1, 4, 1);
    m_page = new QLabel(this);
    m_line = new QLabel(this);
    m_column = new QLabel(this);
    for (QLabel* label : {m_page, m_line, m_column}) {
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setMinimumWidth(110);
        layout->addWidget(label);
    }
    m_page->setObjectName(QStringLiteral("Pag"));
    m_line->setObjectName(QStringLiteral("Riga"));
    m_column->setObjectName(QStringLiteral("Colonna"));
    layout->addStretch();
    // No writer is attached yet, so this shows the captions without numbers.
    refresh();
}

void WriterStatusBar::attach(VisualWriter* writer)
{
    m_writer = writer;
    connect(writer, &VisualWriter::StateChanged, this, &WriterStatusBar::refresh);
    // Edits refresh the numbers too, and not just the changes that StateChanged reports.
    connect(writer, &QTextEdit::textChanged, this, &WriterStatusBar::refresh);
    refresh();
}

void WriterStatusBar::refresh()
{
    const bool on = m_writer;
    m_page->setText(QStringLiteral("Pag. ") + (on ? QString::number(m_writer->caretPage()) : QString()));
    m_line->setText(QStringLiteral("Riga ") + (on ? QString::number(m_writer->caretLine()) : QString()));
    m_column->setText(QStringLiteral("Colonna ") + (on ? QString::number(m_writer->caretColumn()) : QString()));
}

WriterFormatBar::WriterFormatBar(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    m_font = new QComboBox(this);
    m_font->setObjectName(QStringLiteral("font"));
    m_font->addItems(QFontDatabase::families());
    m_font->setMaximumWidth(150);
    m_size = new QComboBox(this);
    m_size->setObjectName(QStringLiteral("size"));
    m_size->setEditable(true);
    for (const int points : {8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 36, 48, 72})
        m_size->addItem(QString::number(points));
    m_size->setMaximumWidth(50);
    m_tabs = button("tabs", QStringLiteral("⇥"), QStringLiteral("Tabulazioni"), false);
    m_bold = button("bold", QStringLiteral("G"), QStringLiteral("Grassetto"), true);
    m_italic = button("italic", QStringLiteral("C"), QStringLiteral("Corsivo"), true);
    m_underline = button("underline", QStringLiteral("S"), QStringLiteral("Sottolineato"), true);
    m_left = button("left", QStringLiteral("≡←"), QStringLiteral("Allinea a sinistra"), true);
    m_centre = button("centre", QStringLiteral("≡"), QStringLiteral("Centra"), true);
    m_right = button("right", QStringLiteral("→≡"), QStringLiteral("Allinea a destra"), true);
    m_justify = button("justify", QStringLiteral("☰"), QStringLiteral("Giustifica"), true);
    // A widget's font can't be changed in place, so each button's font is copied, altered and set
    // again; the letters then show the style they switch.
    QFont bold = m_bold->font();
    bold.setBold(true);
    m_bold->setFont(bold);
    QFont italic = m_italic->font();
    italic.setItalic(true);
    m_italic->setFont(italic);
    QFont underline = m_underline->font();
    underline.setUnderline(true);
    m_underline->setFont(underline);
    layout->addWidget(m_font);
    layout->addWidget(m_size);
    for (QToolButton* b : {m_tabs, m_bold, m_italic, m_underline, m_left, m_centre, m_right, m_justify})
        layout->addWidget(b);
    layout->addStretch();

    auto* kinds = new QMenu(m_tabs);
    const std::pair<const char*, QTextOption::TabType> tabKinds[] = {
        {"Tabulazione a sinistra", QTextOption::LeftTab},
        {"Tabulazione centrata", QTextOption::CenterTab},
        {"Tabulazione a destra", QTextOption::RightTab},
        {"Tabulazione decimale", QTextOption::DelimiterTab},
    };
    for (const auto& [caption, kind] : tabKinds) {
        QAction* action = kinds->addAction(QString::fromUtf8(caption));
        action->setCheckable(true);
        action->setChecked(kind == QTextOption::LeftTab);
        // The actions are not in an exclusive group, so the handler unchecks the others itself. It
        // also checks the chosen one again, which a second click on it would have unchecked. The
        // mark starts on the left tab, the writer's own initial kind.
        connect(action, &QAction::triggered, this, [this, kinds, action, kind = kind] {
            for (QAction* other : kinds->actions())
                other->setChecked(other == action);
            if (m_writer)
                m_writer->setNewTabKind(kind);
        });
    }
    m_tabs->setMenu(kinds);
    m_tabs->setPopupMode(QToolButton::InstantPopup);

    // textActivated comes only from the user's choice. refresh sets the same box by code and so
    // does not write the font back into the text.
    connect(m_font, &QComboBox::textActivated, this, [this](const QString& family) {
        if (!m_writer)
            return;
        QTextCharFormat format;
        format.setFontFamilies({family});
        m_writer->mergeCurrentCharFormat(format);
        m_writer->setFocus();
    });
    connect(m_size, &QComboBox::textActivated, this, [this](const QString& text) {
        bool ok = false;
        // Accepts a decimal comma: "10,5" becomes 10.5. Text that is no number, or a size outside
        // 1 to 1638, leaves the document as it was.
        const double points = QString(text).replace(u',', u'.').toDouble(&ok);
        if (!m_writer || !ok || points < 1 || points > 1638)
            return;
        QTextCharFormat format;
        format.setFontPointSize(points);
        m_writer->mergeCurrentCharFormat(format);
        m_writer->setFocus();
    });
    // clicked, unlike toggled, is not sent by setChecked, so refresh can show the caret's format
    // without applying it to the selection.
    connect(m_bold, &QToolButton::clicked, this, [this](bool on) {
        if (m_writer)
            m_writer->setFontWeight(on ? QFont::Bold : QFont::Normal);
    });
    connect(m_italic, &QToolButton::clicked, this, [this](bool on) {
        if (m_writer)
            m_writer->setFontItalic(on);
    });
    connect(m_underline, &QToolButton::clicked, this, [this](bool on) {
        if (m_writer)
            m_writer->setFontUnderline(on);
    });
    const std::pair<QToolButton*, Qt::Alignment> alignments[] = {
        {m_left, Qt::AlignLeft}, {m_centre, Qt::AlignHCenter}, {m_right, Qt::AlignRight}, {m_justify, Qt::AlignJustify}};
    for (const auto& [b, alignment] : alignments)
        connect(b, &QToolButton::clicked, this, [this, alignment = alignment] {
            if (m_writer)
                m_writer->setAlignment(alignment);
            // A click on the button already checked unchecks it while the alignment stays the
            // same; reading the alignment back checks it again and clears the other three.
            refresh();
        });
}

QToolButton* WriterFormatBar::button(const char* name, const QString& text, const QString& hint, bool checkable)
{
    auto* b = new QToolButton(this);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    b->setCheckable(checkable);
    b->setAutoRaise(true);
    // Without focus of their own the buttons leave the caret in the text, whereas the two combo
    // boxes take the focus and have to hand it back.
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumWidth(24);
    return b;
}

void WriterFormatBar::attach(VisualWriter* writer)
{
    m_writer = writer;
    connect(writer, &VisualWriter::StateChanged, this, &WriterFormatBar::refresh);
    refresh();
}

void WriterFormatBar::refresh()
{
    if (!m_writer)
        return;
    const QTextCharFormat format = m_writer->currentCharFormat();
    const QFont font = format.font();
    // QFontInfo names the family really used for display, which differs from the requested one
    // when that is not installed.
    m_font->setCurrentText(QFontInfo(font).family());
    // A font without a point size shows as 12.
    m_size->setEditText(QString::number(font.pointSizeF() > 0 ? font.pointSizeF() : 12));
    // Any weight above medium counts as bold, so a semi-bold text checks the button too.
    m_bold->setChecked(font.weight() > QFont::Medium);
    m_italic->setChecked(font.italic());
    m_underline->setChecked(font.underline());
    const Qt::Alignment alignment = m_writer->alignment();
    m_justify->setChecked(alignment & Qt::AlignJustify);
    m_centre->setChecked(alignment & Qt::AlignHCenter);
    m_right->setChecked((alignment & Qt::AlignRight) && !(alignment & Qt::AlignJustify));
    // Left is what remains when no other horizontal flag is set, so an alignment without any of
    // them still checks one button.
    m_left->setChecked(!(alignment & (Qt::AlignJustify | Qt::AlignHCenter | Qt::AlignRight)));
}
