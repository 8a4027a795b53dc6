#include "core/windows/controls/Controls.h"

#include "support/WidgetTestApp.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A button of a plain window, not a dialog, with the focus: Enter and the keypad's Enter press it
// as Space does.
TEST(Controls, AFocusedButtonOfAWindowTakesEnter)
{
    WidgetTestApp app;
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        QWidget window;
        auto* single = MakeControlAt<QPushButton>(&window, "command1", {120, 120, 1200, 375}, QStringLiteral("OK"));
        auto* inArray = MakeArrayControlAt<QPushButton>(&window, "Command", 2, {120, 600, 1200, 375}, QStringLiteral("Esci"));
        window.show();
        for (QPushButton* button : {single, inArray}) {
            QSignalSpy clicks(button, &QPushButton::clicked);
            button->setFocus();
            QTest::keyClick(button, key);
            EXPECT_EQ(clicks.count(), 1) << button->objectName().toStdString() << " key " << key;
        }
    }
}

} // namespace
