// The font dialog of the widget system dialogs, used through its buttons as a person does.
#include "core/windows/WidgetSystemDialogs.h"
#include "support/WidgetTestApp.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int Red = 255;
constexpr int Blue = 255 * 65536;

// What the person does in the colour dialog the colour button opens.
enum class InColourDialog { ChooseBlue, Cancel };

QPushButton* dialogButton(QDialog* dialog, QDialogButtonBox::StandardButton which)
{
    auto* box = dialog->findChild<QDialogButtonBox*>();
    return box ? box->button(which) : nullptr;
}

// A key typed where the focus is in the dialog, as the keyboard sends it.
void press(QWidget* dialog, int key)
{
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && dialog->isAncestorOf(focus) ? focus : dialog, Qt::Key(key));
}

// Opens the font dialog on bold red 12-point text; `act` runs in it once it is shown.
std::optional<FontChoice> chooseFont(std::function<void(QFontDialog*)> act)
{
    WidgetSystemDialogs dialogs;
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        act(dialog);
    });
    return dialogs.chooseFont({{QStringLiteral("Arial"), 12, true}, Red});
}

// Clicks the colour button, then does `then` in the colour dialog it opens.
void pickColour(QFontDialog* dialog, InColourDialog then)
{
    auto* button = dialog->findChild<QPushButton*>(QStringLiteral("colourButton"));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->text(), QStringLiteral("&Colore..."));
    QColor shown;
    QTimer::singleShot(0, [then, &shown] {
        auto* colours = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(colours);
        shown = colours->currentColor();
        if (then == InColourDialog::ChooseBlue) {
            colours->setCurrentColor(Qt::blue);
            QTest::mouseClick(dialogButton(colours, QDialogButtonBox::Ok), Qt::LeftButton);
        } else {
            press(colours, Qt::Key_Escape);
        }
    });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(shown, QColor(Qt::red)) << "the colour dialog starts from the text's colour";
    EXPECT_TRUE(dialog->isVisible()) << "choosing a colour leaves the font dialog open";
}

TEST(FontDialog, TheColourButtonChoosesTheColourThatOkReturns)
{
    WidgetTestApp app;
    const std::optional<FontChoice> chosen = chooseFont([](QFontDialog* dialog) {
        pickColour(dialog, InColourDialog::ChooseBlue);
        QTest::mouseClick(dialogButton(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    });
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->colour, Blue);
    EXPECT_EQ(chosen->font.pointSize, 12);
    EXPECT_TRUE(chosen->font.bold);
}

// Cancel in either dialog changes nothing: a colour chosen and then cancelled with the font
// dialog is not returned, and a cancelled colour dialog keeps the colour the text had.
TEST(FontDialog, CancelKeepsTheColourAsItWas)
{
    WidgetTestApp app;
    const struct {
        const char* name;
        InColourDialog inColours;
        int fontKey;  // the key that ends the font dialog
        std::optional<int> colour;
    } cases[] = {
        {"blue chosen, font dialog cancelled", InColourDialog::ChooseBlue, Qt::Key_Escape, std::nullopt},
        {"colour dialog cancelled, font dialog confirmed", InColourDialog::Cancel, Qt::Key_Return, Red},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<FontChoice> chosen = chooseFont([&c](QFontDialog* dialog) {
            pickColour(dialog, c.inColours);
            press(dialog, c.fontKey);
        });
        EXPECT_EQ(chosen.has_value(), c.colour.has_value());
        if (chosen && c.colour)
            EXPECT_EQ(chosen->colour, *c.colour);
    }
}

} // namespace
