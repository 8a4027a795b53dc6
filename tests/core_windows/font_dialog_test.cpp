// The font dialog of the widget system dialogs, used through its buttons as a person does.
#include "core/windows/dialogs/WidgetSystemDialogs.h"
#include "support/WidgetTestApp.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QIntValidator>
#include <QLineEdit>
#include <QListView>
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

// Opens the font dialog on `initial` (bold red 12-point Arial unless given); `act` runs in it once
// it is shown.
std::optional<FontChoice> chooseFont(std::function<void(QFontDialog*)> act,
    const FontChoice& initial = {{QStringLiteral("Arial"), 12, true}, Red})
{
    WidgetSystemDialogs dialogs;
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        act(dialog);
    });
    return dialogs.chooseFont(initial);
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
        if (chosen && c.colour) {
            EXPECT_EQ(chosen->colour, *c.colour);
        }
    }
}

// A font this machine lacks (a made-up name, or a desktop font that has a free stand-in) shows
// under its own name, and a confirmed dialog gives that name back unless the user picked another
// family; size and style changes apply either way.
TEST(FontDialog, KeepsAMissingFontsNameUnlessAnotherFamilyIsPicked)
{
    WidgetTestApp app;
    const QString madeUp = QStringLiteral("Zelpa Carattere Assente");
    ASSERT_FALSE(QFontDatabase::families().contains(madeUp));
    enum class Then { Ok, TypeSize14, PickOtherFamily };
    const struct {
        const char* name;
        QString missing;
        Then then;
        bool keepsName;
        double size;
    } cases[] = {
        {"OK at once", madeUp, Then::Ok, true, 10},
        {"a stand-in's original, OK at once", QStringLiteral("Courier New"), Then::Ok, true, 10},
        {"a new size", madeUp, Then::TypeSize14, true, 14},
        {"another family", madeUp, Then::PickOtherFamily, false, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString& missing = c.missing;
        QString shown;
        QString picked;
        const std::optional<FontChoice> chosen = chooseFont(
            [&c, &shown, &picked](QFontDialog* dialog) {
                // The dialog is confirmed whatever goes wrong on the way, so that a failure does
                // not leave it waiting.
                auto* familyBox = dialog->findChild<QLineEdit*>(QStringLiteral("familyEdit"));
                shown = familyBox ? familyBox->text() : QString();
                if (c.then == Then::TypeSize14) {
                    for (QLineEdit* box : dialog->findChildren<QLineEdit*>()) {
                        if (qobject_cast<const QIntValidator*>(box->validator())) {
                            box->selectAll();
                            QTest::keyClicks(box, QStringLiteral("14"));
                        }
                    }
                } else if (auto* families = familyBox ? qobject_cast<QListView*>(familyBox->focusProxy()) : nullptr;
                           c.then == Then::PickOtherFamily && families) {
                    const QModelIndex first = families->model()->index(0, 0);
                    const QModelIndex other = first == families->currentIndex() ? first.siblingAtRow(1) : first;
                    picked = other.data().toString();
                    QTest::mouseClick(families->viewport(), Qt::LeftButton, {}, families->visualRect(other).center());
                }
                QTest::mouseClick(dialogButton(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
            },
            {{missing, 10}, 0});
        EXPECT_EQ(shown, missing) << "the dialog opens on the stored name";
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->font.name, c.keepsName ? missing : picked);
        EXPECT_EQ(chosen->font.pointSize, c.size);
        EXPECT_FALSE(chosen->font.bold);
    }
}

} // namespace
