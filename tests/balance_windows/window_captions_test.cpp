// The custom balance windows show every caption of their buttons and labels whole.
#include "balance/windows/BIL2.h"
#include "balance/windows/BILXX.h"
#include "balance/windows/REGBLX.h"
#include "balance/windows/REGBP.h"
#include "journal_windows/JournalWindowFixture.h"

#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QLabel>
#include <functional>

namespace {

using BalanceWindowCaptions = JournalWindowTest;

// Shows each balance window in turn and compares the width its captions need with the width their
// controls have. Push buttons and labels are measured by their size hint, option buttons by where
// their text ends. The checks do not stop the test, so one run reports each caption that is too
// wide, with its window and control.
TEST_F(BalanceWindowCaptions, NoCaptionIsCutOff)
{
    // Functions rather than windows, so that each window is created only when its turn comes.
    const std::vector<std::pair<const char*, std::function<QWidget*()>>> windows = {
        {"REGBLX", [] { return new REGBLX; }},
        {"BILXX", [] { return new BILXX; }},
        {"REGBP", [] { return new REGBP; }},
        {"BIL2", [] { return new BIL2; }},
    };
    for (const auto& [name, make] : windows) {
        QWidget* window = show(make());
        for (QPushButton* button : window->findChildren<QPushButton*>()) {
            // Controls without a name or a text are passed over: they have no caption to measure
            // or no name to report.
            if (!button->objectName().isEmpty() && !button->text().isEmpty()) {
                EXPECT_LE(button->sizeHint().width(), button->width()) << name << " " << button->objectName().toStdString();
            }
        }
        // An option button's caption ends where its text does: the style's spare margin may be cut.
        for (QRadioButton* option : window->findChildren<QRadioButton*>()) {
            QStyleOptionButton look;
            look.initFrom(option);
            look.text = option->text();
            // The left edge of the contents is where the text starts, past the round indicator:
            // starting at 20 with a text 60 wide, the control must be at least 80 wide.
            const QRect contents = option->style()->subElementRect(QStyle::SE_RadioButtonContents, &look, option);
            EXPECT_LE(contents.left() + option->fontMetrics().horizontalAdvance(option->text()), option->width())
                << name << " " << option->objectName().toStdString();
        }
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (!label->objectName().isEmpty() && !label->text().isEmpty()) {
                EXPECT_LE(label->sizeHint().width(), label->width()) << name << " " << label->objectName().toStdString();
            }
        }
        window->close();
    }
}

} // namespace
