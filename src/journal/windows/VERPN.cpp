#include "journal/windows/VERPN.h"

#include "core/windows/controls/Controls.h"
#include "journal/JournalVerification.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

// The bar and the date follow every line; they are drawn again at most this often, since the run
// lets no other event through until it stops on a message.
constexpr qint64 RepaintMilliseconds = 40;

class ProgressShown : public VerificationProgress {
public:
    ProgressShown(QProgressBar* bar, QLabel* date) : m_bar(bar), m_date(date) { m_sinceRepaint.start(); }

    void setMaximum(double maximum) override { m_bar->setMaximum(int(maximum)); }
    void lineRead(const QString& date, double lineNumber) override
    {
        m_date->setText(date);
        m_bar->setValue(int(lineNumber));  // a line posted past the maximum meanwhile leaves the bar as it is
        if (m_sinceRepaint.elapsed() >= RepaintMilliseconds) {
            m_date->repaint();
            m_bar->repaint();
            m_sinceRepaint.restart();
        }
    }

private:
    QProgressBar* m_bar;
    QLabel* m_date;
    QElapsedTimer m_sinceRepaint;
};

} // namespace

VERPN::VERPN()
{
    MakeControlAt<QLabel>(this, "Label2", {240, 240, 1200, 255}, QStringLiteral("Lettura dati"));
    ProgressBar1 = MakeControlAt<QProgressBar>(this, "ProgressBar1", {240, 540, 4920, 300});
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setMinimum(0);
    ProgressBar1->setValue(0);
    MakeControlAt<QLabel>(this, "Label3", {240, 1020, 600, 255}, QStringLiteral("Data"));
    Label1 = MakeControlAt<QLabel>(this, "Label1", {960, 1020, 1500, 255});
    command1 = MakeControlAt<QPushButton>(this, "command1", {1080, 1560, 1335, 375}, QStringLiteral("OK"));
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {2940, 1560, 1335, 375}, QStringLiteral("&Annulla"));
    connect(command1, &QPushButton::clicked, this, &VERPN::VerifyJournal);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    applyDesign(FixedDialogDesign(QStringLiteral("Verifica prima nota"), WindowPlace::MainArea, {0, 0, 5400, 2220}));
}

void VERPN::VerifyJournal()
{
    // One run at a time: the buttons wait while the journal is read and its messages are shown.
    command1->setEnabled(false);
    Command2->setEnabled(false);
    ProgressShown progress(ProgressBar1, Label1);
    VerifyJournalDayBalances(progress);
    close();
}
