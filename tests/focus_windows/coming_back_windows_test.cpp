// Coming back to a window, by whatever way, changes nothing in it: the field the user was typing in
// keeps its text, its caret and its selection, and what the user types next goes where the caret
// stood. Only entering a field from another field of the window selects its text.
#include "FocusWindowFixture.h"

#include "support/FocusSteps.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTimer>

namespace {

// A field typed into, then its caret moved into the middle of the text (and, with `selecting`,
// the last characters before it selected) with the arrow keys.
struct TypedField {
    const char* key;  // the menu item that opens the window
    const char* window;
    const char* field;
    const char* text;
    int left;  // presses of the left arrow after typing
    bool selecting = false;
};

const TypedField TypedFields[] = {
    {"sb2", "mcfv", "text2", "1234", 2},                  // a number selected on entry
    {"sb2", "mcfv", "text2", "1234", 2, true},
    {"sb2", "mcfv", "text4", "Fattura servizi", 3},     // a description selected on entry
    {"sb2", "mcfv", "text5", "Società Forlì", 2},       // a customer
    {"sb2", "mcfv", "text1", "150", 1},                   // a date typed in part
    {"sb7", "MCIF", "nfatt(0)", "1234", 2},               // an invoice number of a row
    {"sb7", "MCIF", "impfatt(0)", "1234", 2},             // an amount
    {"sb9", "MCXX", "Combo1", "Affitto", 3},              // an editable combo
    {"sb9", "MCXX", "Combo1", "Affitto", 3, true},
};

struct Shown {
    QString text;
    int caret = 0;
    QString selected;

    bool operator==(const Shown&) const = default;
};

Shown shownBy(const QLineEdit* field)
{
    return {field->text(), field->cursorPosition(), field->selectedText()};
}

std::string described(const Shown& shown)
{
    return ("\"" + shown.text + "\" caret " + QString::number(shown.caret) + " selected \"" + shown.selected + "\"").toStdString();
}

class ComingBack : public FocusWindowTest, public ::testing::WithParamInterface<TypedField> {};

std::string typedRowName(const ::testing::TestParamInfo<TypedField>& info)
{
    std::string name = std::string(info.param.window) + "_" + info.param.field + (info.param.selecting ? "_selected" : "");
    std::erase_if(name, [](char c) { return c == '(' || c == ')'; });
    return name;
}

TEST_P(ComingBack, TheFieldStaysAsTheUserLeftIt)
{
    const TypedField& row = GetParam();
    choose("d3");
    QWidget* const other = window(QStringLiteral("VISPC"));
    ASSERT_NE(other, nullptr);
    choose(row.key);
    QWidget* const shown = window(QLatin1String(row.window));
    ASSERT_NE(shown, nullptr);
    QMdiSubWindow* const own = frameOf(shown);
    // The control that takes the focus, and the entry that holds its text (an editable combo's own).
    auto* control = find<QWidget>(shown, QLatin1String(row.field));
    ASSERT_NE(control, nullptr);
    auto* combo = qobject_cast<QComboBox*>(control);
    QLineEdit* const field = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(control);
    ASSERT_NE(field, nullptr);

    const auto back = [&] {
        main->mdiArea()->setActiveSubWindow(own);
        settle();
    };
    const struct {
        const char* way;
        std::function<void()> awayAndBack;
    } ways[] = {
        {"Ctrl+Tab and Ctrl+Shift+Tab",
         [&] {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
             settle();
             ASSERT_EQ(main->mdiArea()->activeSubWindow(), frameOf(other));
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
             settle();
         }},
        {"the other window brought to the front, then this one from the menu",
         [&] {
             main->mdiArea()->setActiveSubWindow(frameOf(other));
             settle();
             choose(row.key);
         }},
        {"a click on the other window, then on this one's title",
         [&] {
             QTest::mouseClick(other, Qt::LeftButton);
             settle();
             QStyleOptionTitleBar title;
             title.initFrom(own);
             const int height = own->style()->pixelMetric(QStyle::PM_TitleBarHeight, &title, own);
             QTest::mouseClick(own, Qt::LeftButton, {}, QPoint(own->width() / 2, height / 2));
             settle();
         }},
        {"a menu of the main window opened and closed",
         [&] {
             QMenu* menu = main->menuBar()->actions().first()->menu();
             QTimer::singleShot(0, menu, &QMenu::close);
             menu->exec(main->mapToGlobal(QPoint(0, 0)));
             // The main window active again once the menu has gone, as a window manager makes it.
             backToMain();
         }},
        {"another program and back",
         [&] {
             {
                 const AnotherWindowActive elsewhere;
             }
             backToMain();
         }},
        {"the main window minimised and restored",
         [&] {
             main->showMinimized();
             settle();
             main->showNormal();
             backToMain();
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        back();
        field->clear();
        QTest::mouseClick(field, Qt::LeftButton);
        settle();
        ASSERT_EQ(QApplication::focusWidget(), control) << FocusedControl();
        TypeText(field, QString::fromUtf8(row.text));
        for (int i = 0; i < row.left; ++i)
            QTest::keyClick(field, Qt::Key_Left, row.selecting ? Qt::ShiftModifier : Qt::NoModifier);
        settle();
        takeMessages();
        takeBeeps();
        const Shown left = shownBy(field);

        way.awayAndBack();
        EXPECT_EQ(QApplication::focusWidget(), control) << FocusedControl();
        EXPECT_EQ(described(shownBy(field)), described(left));
        EXPECT_EQ(Joined(takeMessages()), "");
        EXPECT_EQ(takeBeeps(), 0);

        // What the user types goes where the caret stood.
        if (!row.selecting) {
            TypeText(field, QStringLiteral("7"));
            QString expected = left.text;
            if (qobject_cast<MaskedEdit*>(field))
                expected[left.caret] = u'7';
            else
                expected.insert(left.caret, u'7');
            EXPECT_EQ(field->text(), expected);
        }
        if (HasFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(TypedFields, ComingBack, ::testing::ValuesIn(TypedFields), typedRowName);

} // namespace
