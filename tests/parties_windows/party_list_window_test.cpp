/*
 * Drives the customer list window by mouse clicks and checks its width label, its refusal messages
 * and the enabling of its two output boxes. The steps share one window and build on each other, so
 * their order matters.
 */
#include "PartyWindowFixture.h"

#include "core/windows/controls/Controls.h"
#include "parties/windows/CustomerSupplierList.h"

#include <QCheckBox>
#include <QLabel>

namespace {

using PartyListWindow = PartyWindowTest;

// Ticking boxes shows the line width; nothing ticked (also after clearing again) refuses the run.
// The preview and the sheet exclude each other.
TEST_F(PartyListWindow, TheWidthFollowsTheBoxesAndTheOutputsExcludeEachOther)
{
    auto* window = show(new CustomerSupplierList(PartyKind::Customer));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Stampa parametrica clienti"));
    auto* width = find<QLabel>(window, "Label13");
    EXPECT_EQ(width->text(), QString());
    click(window, "command1");
    // Stops the test here if no message came, since the next lines index the first one.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Non è stato selezionato nessun dato da stampare"));
    EXPECT_EQ(messages.shown[0].style, 48);

    auto* province = find<QCheckBox>(window, "Check2(5)");
    // Clicks near the left edge, on the box itself: the default centre of a wide check box can
    // fall outside its clickable part.
    QTest::mouseClick(province, Qt::LeftButton, {}, QPoint(5, province->height() / 2));
    EXPECT_EQ(width->text(), QStringLiteral("3"));
    for (int i = 0; i < 14; ++i) {
        auto* box = find<QCheckBox>(window, ControlArrayName("Check2", i));
        // Box 5 is already ticked, and a second click would clear it; the other 13 take the width
        // from 3 to 302.
        if (!box->isChecked())
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    }
    EXPECT_EQ(width->text(), QStringLiteral("302"));
    for (int i = 0; i < 14; ++i) {
        auto* box = find<QCheckBox>(window, ControlArrayName("Check2", i));
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    }
    // Clearing leaves "0", not the empty text of a window just opened.
    EXPECT_EQ(width->text(), QStringLiteral("0"));
    click(window, "command1");
    // The messages are never emptied, so 2 means one new refusal.
    EXPECT_EQ(messages.shown.size(), 2u);

    auto* preview = find<QCheckBox>(window, "Check1");
    auto* sheet = find<QCheckBox>(window, "Check3");
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(5, sheet->height() / 2));
    QTest::mouseClick(preview, Qt::LeftButton, {}, QPoint(5, preview->height() / 2));
    EXPECT_FALSE(preview->isChecked());  // disabled while the sheet is chosen
    // Unticking the sheet must come first, as a disabled preview ignores clicks.
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(5, sheet->height() / 2));
    EXPECT_TRUE(preview->isEnabled());
    QTest::mouseClick(preview, Qt::LeftButton, {}, QPoint(5, preview->height() / 2));
    EXPECT_TRUE(preview->isChecked());
    EXPECT_FALSE(sheet->isEnabled());
    EXPECT_FALSE(sheet->isChecked());
}

} // namespace
