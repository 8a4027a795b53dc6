#include "yearend/windows/RICO.h"

#include "core/ScreenPointer.h"
#include "core/windows/controls/Controls.h"
#include "yearend/BalanceRebuild.h"

#include <QElapsedTimer>
#include <algorithm>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

// The bar follows every line; it is drawn again at most this often, since the run lets no other
// event through until it ends.
constexpr qint64 RepaintMilliseconds = 40;

class ProgressShown : public RebuildProgress {
public:
    explicit ProgressShown(QProgressBar* bar) : m_bar(bar) { m_sinceRepaint.start(); }

    void setMaximum(double maximum) override { m_bar->setMaximum(int(maximum)); }
    void lineRead(int count) override
    {
        // Past the maximum (lines posted since the counter was read) the bar stays full.
        m_bar->setValue(std::min(count, m_bar->maximum()));
        if (m_sinceRepaint.elapsed() >= RepaintMilliseconds) {
            m_bar->repaint();
            m_sinceRepaint.restart();
        }
    }

private:
    QProgressBar* m_bar;
    QElapsedTimer m_sinceRepaint;
};

} // namespace

RICO::RICO()
{
    MakeControlAt<QLabel>(this, "Label1", {240, 240, 4920, 255}, QStringLiteral("Ricostruzione dei progressivi del piano dei conti"));
    ProgressBar1 = MakeControlAt<QProgressBar>(this, "ProgressBar1", {240, 600, 4920, 300});
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setMinimum(0);
    ProgressBar1->setValue(0);
    command1 = MakeControlAt<QPushButton>(this, "command1", {1080, 1200, 1335, 375}, QStringLiteral("OK"));
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {2940, 1200, 1335, 375}, QStringLiteral("&Annulla"));
    connect(command1, &QPushButton::clicked, this, &RICO::RebuildBalances);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    applyDesign(FixedDialogDesign(QStringLiteral("Ricostruzione progressivi"), WindowPlace::Screen, {0, 0, 5400, 1860}));
}

void RICO::RebuildBalances()
{
    // One run: the buttons wait while the journal is read.
    command1->setEnabled(false);
    Command2->setEnabled(false);
    ShowHourglassPointer();
    ProgressShown progress(ProgressBar1);
    (void)RebuildAccountBalances(progress);
    ShowArrowPointer();
    close();
}
