/*
 * Previews the word processor's document as it prints, two pages at a time. The constructor
 * borrows the open window's writer and changes its print scale to suit the boxes; the destructor
 * puts the old scale back. A new spin value or a resize of the first box leads to showPair, which
 * has the writer draw each page into a pixmap for its box. With no writer the boxes stay blank.
 */
#include "office/windows/WRITE1.h"

#include "core/windows/controls/Controls.h"
#include "office/windows/VisualWriter.h"
#include "office/windows/ZPWRITE.h"
#include "office/writer/PageFormat.h"

#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>

WRITE1::WRITE1()
{
    setObjectName(QStringLiteral("WRITE1"));
    Picture1 = MakeControlAt<QLabel>(this, "Picture1", {120, 120, 5400, 7600});
    Picture2 = MakeControlAt<QLabel>(this, "Picture2", {5640, 120, 5400, 7600});
    for (QLabel* box : {Picture1, Picture2}) {
        box->setFrameShape(QFrame::Box);
        box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        box->setAutoFillBackground(true);
    }
    Spin = MakeControlAt<QSpinBox>(this, "Spin", {120, 7860, 900, 375});
    Label1 = MakeControlAt<QLabel>(this, "Label1", {1140, 7900, 3000, 285});
    Cancel = MakeControlAt<QPushButton>(this, "Cancel", {9825, 7860, 1215, 375}, QStringLiteral("Chiudi"));
    applyDesign(FixedDialogDesign(QStringLiteral("Anteprima"), WindowPlace::Screen, {0, 0, 11160, 8360}));

    if (ZPWRITE* window = ZPWRITE::open())
        m_writer = window->writer();
    const int pages = m_writer ? m_writer->PageCount() : 0;
    Spin->setRange(0, LastPreviewPair(pages));
    if (m_writer) {
        // The scale belongs to the writer, so the old one is kept before it is replaced. This has
        // to come before the first showPair, because PrintPage draws at the scale then in force.
        m_keptScale = m_writer->PrintScalePercent();
        const PageTwips& page = m_writer->control().page();
        m_writer->setPrintScalePercent(PreviewScalePercent(PixelsToTwipsX(Picture1->width()),
            PixelsToTwipsY(Picture1->height()), page.width, page.height));
    }
    connect(Spin, &QSpinBox::valueChanged, this, &WRITE1::showPair);
    connect(Cancel, &QPushButton::clicked, this, &QDialog::accept);
    Picture1->installEventFilter(this);
    // The spin box already stands at 0, so no valueChanged arrives for the first pair.
    showPair();
}

// However the preview closes, later prints are at the scale they had before it.
WRITE1::~WRITE1()
{
    if (m_writer)
        m_writer->setPrintScalePercent(m_keptScale);
}

bool WRITE1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Picture1 && event->type() == QEvent::Resize)
        showPair();
    return ProgramDialog::eventFilter(watched, event);
}

// Pairs count from 0 and pages from 1: pair 0 shows pages 1 and 2, pair 3 shows pages 7 and 8.
void WRITE1::showPair()
{
    const int pair = Spin->value();
    Label1->setText(PreviewPairLabel(pair));
    paintBox(Picture1, 2 * pair + 1);
    paintBox(Picture2, 2 * pair + 2);
}

void WRITE1::paintBox(QLabel* box, int page)
{
    QPixmap picture(box->size());
    picture.fill(box->palette().color(QPalette::Window));
    // With 3 pages, pair 1 asks for pages 3 and 4; page 4 fails this test and its box keeps the
    // plain background.
    if (m_writer && page <= m_writer->PageCount()) {
        m_writer->setPrintDeviceContext(&picture);
        m_writer->PrintPage(page);
        // The pixmap is a local, so the writer must let go of its address before this function
        // returns.
        m_writer->setPrintDeviceContext(nullptr);
    }
    box->setPixmap(picture);
    box->setProperty("page", page <= (m_writer ? m_writer->PageCount() : 0) ? page : 0);
}
