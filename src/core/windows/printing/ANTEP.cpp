#include "core/windows/printing/ANTEP.h"

#include "core/fonts/DesignFont.h"
#include "core/print/PrintControl.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/printing/PrintPreviewView.h"
#include "core/windows/controls/SpinArrows.h"
#include "core/windows/look/Twips.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace {

constexpr int ClientWidth = 11655;
constexpr int ClientHeight = 6690;

// A whole number without leading zeros; zero shows nothing.
QString wholeNumber(double value)
{
    const long rounded = std::lround(value);
    return rounded == 0 ? QString() : QString::number(rounded);
}

// The bold captions and the grey value boxes of the side panel.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, bool greyBox, const TwipsRect& place)
{
    auto* label = MakeControlAt<QLabel>(parent, name, place, text);
    label->setAlignment(Qt::AlignCenter);
    QFont font = DesignFont(QStringLiteral("MS Sans Serif"), 9.75);
    font.setBold(true);
    label->setFont(font);
    if (greyBox)
        ApplyBackgroundColour(label, QColor(224, 224, 224));
    return label;
}

} // namespace

ANTEP::ANTEP(PrintControl& control, QWidget* parent) : ProgramDialog(parent), m_control(control)
{
    buildControls();
    load();
    fitPage();
}

void ANTEP::buildControls()
{
    setObjectName(QStringLiteral("ANTEP"));
    Label2 = makeLabel(this, "Label2", QStringLiteral("Zoom"), false, {240, 240, 1215, 225});
    Label3 = makeLabel(this, "Label3", QStringLiteral("80"), true, {840, 540, 615, 255});
    Label4 = makeLabel(this, "Label4", QStringLiteral("Pagina"), false, {240, 1200, 1215, 255});
    Label1 = makeLabel(this, "Label1", QStringLiteral("1"), true, {840, 1500, 615, 255});
    Label5 = makeLabel(this, "Label5", QStringLiteral("1/1"), true, {840, 1950, 615, 255});
    Spin2 = MakeControlAt<SpinArrows>(this, "Spin2", {240, 510, 615, 300});
    Spin = MakeControlAt<SpinArrows>(this, "Spin", {240, 1470, 615, 300});
    Spin3 = MakeControlAt<SpinArrows>(this, "Spin3", {240, 1920, 615, 300});
    command1 = MakeControlAt<QPushButton>(this, "command1", {120, 2760, 1335, 375}, QStringLiteral("&Stampa"));
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {120, 3360, 1335, 375}, QStringLiteral("S&tampante"));
    command3 = MakeControlAt<QPushButton>(this, "command3", {120, 3960, 1335, 375}, QStringLiteral("&Annulla"));
    command1->setDefault(true);
    VSPrinter = MakeControlAt<PrintPreviewView>(this, "VSPrinter", {1680, 120, 9975, 6405}, m_control);

    // The designed tab order: page spin, zoom spin, preview, first/last spin, print, cancel, printer.
    setTabOrder(Spin, Spin2);
    setTabOrder(Spin2, VSPrinter);
    setTabOrder(VSPrinter, Spin3);
    setTabOrder(Spin3, command1);
    setTabOrder(command1, command3);
    setTabOrder(command3, Command2);

    connect(Spin2, &SpinArrows::upClicked, this, [this] { m_control.setPreviewZoom(m_control.previewZoom() + 5); });
    connect(Spin2, &SpinArrows::downClicked, this, [this] { m_control.setPreviewZoom(m_control.previewZoom() - 5); });
    connect(&m_control, &PrintControl::zoomChanged, this, &ANTEP::showZoom);
    connect(Spin, &SpinArrows::valueChanged, this, &ANTEP::pageSpinChanged);
    connect(Spin3, &SpinArrows::downClicked, this, [this] {
        m_control.setPreviewPageNumber(1);
        Spin->setValue(1);
    });
    connect(Spin3, &SpinArrows::upClicked, this, [this] {
        m_control.setPreviewPageNumber(m_control.documentPageCount());
        Spin->setValue(m_control.documentPageCount());
    });
    connect(&m_control, &PrintControl::documentEnded, this, &ANTEP::showPageCount);
    connect(command1, &QPushButton::clicked, this, &ANTEP::printDocument);
    connect(Command2, &QPushButton::clicked, this, &ANTEP::choosePrinterAndPrint);
    connect(command3, &QPushButton::clicked, this, &ANTEP::reject);

    applyDesign({.title = QStringLiteral("Anteprima di stampa"),
                 .size = TwipsRect{0, 0, ClientWidth, ClientHeight},
                 .background = QColor(237, 237, 232)});
}

void ANTEP::load()
{
    showZoom();
    // The page spin never passes the last page, also before its first change.
    Spin->setMaximum(m_control.previewPageLimit());
    Spin->setValue(m_control.previewPageNumber());
    Label1->setText(wholeNumber(Spin->value()));
    if (!m_control.documentOpen())
        showPageCount();
}

// The window opens wide enough for the whole width of the page at its zoom, and high enough for
// the whole page where that fits; a page too wide for the main window's area gets that whole area.
// It is never smaller than designed.
void ANTEP::fitPage()
{
    const QRect area = MainAreaOnScreen();
    const QSize page = VSPrinter->wholePageSize();
    const int margin = VSPrinter->y();
    const int height = std::max(this->height(), std::min(page.height() + 2 * margin, area.height()));
    const bool scrolls = page.height() + 2 * margin > height;
    const int scrollBar = scrolls ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, VSPrinter) : 0;
    const int width = std::max(this->width(), VSPrinter->x() + page.width() + scrollBar + margin);
    if (width <= area.width()) {
        resize(width, height);
        return;
    }
    m_mainArea = area;
    m_smallestSize = size();
    fillMainArea();
}

// The frame included, as far as the window system tells it.
void ANTEP::fillMainArea()
{
    const QSize frame = frameGeometry().size() - size();
    resize(m_smallestSize.expandedTo(m_mainArea->size() - frame));
    move(m_mainArea->topLeft());
}

void ANTEP::showEvent(QShowEvent* event)
{
    ProgramDialog::showEvent(event);
    // Centred like every dialog, unless it fills the main window's area.
    if (m_mainArea)
        fillMainArea();
}

void ANTEP::showZoom()
{
    Label3->setText(wholeNumber(m_control.previewZoom()));
}

void ANTEP::showPageCount()
{
    Label5->setText(QStringLiteral("1/") + QString::number(m_control.documentPageCount()));
    Spin->setMaximum(m_control.previewPageLimit());
}

void ANTEP::pageSpinChanged()
{
    Spin->setMaximum(m_control.previewPageLimit());
    m_control.setPreviewPageNumber(Spin->value());
    Label1->setText(wholeNumber(Spin->value()));
}

void ANTEP::printDocument()
{
    m_control.setDocumentAction(PrintControl::ActionPrintDocument);
    accept();
}

void ANTEP::choosePrinterAndPrint()
{
    if (m_control.choosePrinterDialog())
        printDocument();
}

// The preview keeps a margin as wide as its top below it and to its right; a window too small for
// that leaves the preview's size as it was in that direction.
void ANTEP::resizeEvent(QResizeEvent* event)
{
    ProgramDialog::resizeEvent(event);
    const int margin = VSPrinter->y();
    const int h = height() - 2 * margin;
    if (h > 0)
        VSPrinter->resize(VSPrinter->width(), h);
    const int w = width() - VSPrinter->x() - margin;
    if (w > 0)
        VSPrinter->resize(w, VSPrinter->height());
}
