// Every window whose field check refuses a text and keeps the focus in the field, opened from the
// menu into the main window's area as a user does: the field refusing its text is left for
// nothing but another control of its own window. Turning to another window (chosen from the menu,
// clicked, or the main window's own controls) shows nothing and leaves the field as it is, and
// coming back finds the focus in it; a move inside the window shows the refusal once and gives
// the focus back to the field.
#include "FocusWindowFixture.h"

#include "core/windows/MaskedEdit.h"
#include "shell/windows/WindowRegistry.h"

#include <QLineEdit>

namespace {

// The focus as a name, for messages: the control and the window it lies in.
std::string focused()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return "nothing";
    QWidget* window = focus->window();
    for (QWidget* w = focus; w && w != window; w = w->parentWidget()) {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(w))
            window = frame->widget();
    }
    return (focus->objectName() + QStringLiteral(" in ") + (window ? window->objectName() : QString())).toStdString();
}

std::string joined(const QStringList& texts)
{
    return texts.join(QStringLiteral(" | ")).toStdString();
}

// How the refused text goes into the field.
enum class Typed {
    Text,       // typed after a click in the field
    Date,       // day and month typed after a click on the field's day
    WholeDate,  // a whole date typed after a click on the field's day
};

struct RefusingField {
    const char* key;     // the menu item that opens the window
    const char* window;  // the window's name
    const char* field;
    Typed typed;
    const char* text;
    const char* message;  // what the refusal shows: nothing but a beep when empty
};

const RefusingField Fields[] = {
    {"b1", "VMC", "text2", Typed::WholeDate, "12345678", "La data inserita non è valida"},
    {"b7", "VARRIFP", "text1", Typed::Text, "Nessuno", ""},
    {"sb1", "MCMG", "conto(0)", Typed::Text, "zzz", ""},
    {"sb1", "MCMG", "text1", Typed::Date, "3213", "La data inserita non è valida"},
    {"sb2", "mcfv", "text5", Typed::Text, "Nessuno", ""},
    {"sb2", "mcfv", "text1", Typed::Date, "3213", "La data inserita non è valida"},
    {"sb3", "MCFA", "text5", Typed::Text, "Nessuno", ""},
    {"sb7", "MCIF", "text5", Typed::Text, "Nessuno", ""},
    {"sb10", "MCIFAC", "text5", Typed::Text, "Nessuno", ""},
    {"sb10", "MCIFAC", "text11", Typed::Date, "3213", "La data inserita non è valida"},
    {"c2", "STSCHED", "text2", Typed::Date, "3213", "La data inserita non è valida"},
    {"c6", "STGC", "text1", Typed::Date, "3213", "La data inserita non è valida"},
    {"sc1", "REGBENE", "text4", Typed::Date, "3213", "La data inserita non è valida"},
    {"sc12", "REGRA", "text1", Typed::Date, "3213", "La data inserita non è valida"},
    {"sc12", "REGRA", "text50", Typed::Text, "Nessuno", ""},
    {"sc13", "VISRA", "text1", Typed::Date, "3213", "La data inserita non è valida"},
    {"e10", "VISIVAS", "text1", Typed::Date, "3213", "La data inserita non è valida"},
    {"e11", "RIEPCORR", "text1", Typed::Date, "3213", "La data inserita non è valida"},
    {"e15", "RMIVA", "text9", Typed::Date, "3213", "La data inserita non è valida"},
    {"e15", "RMIVA", "text3", Typed::Date, "3213", "La data inserita non è valida"},
    {"f1", "REGSCA", "text3", Typed::Date, "3213", "La data inserita non è valida"},
    {"f2", "VARSCA", "text1", Typed::Date, "3213", "La data inserita non è valida"},
    {"f3", "VISSCA", "text1", Typed::Date, "3213", "La data inserita non è valida"},
    {"f4", "STSCAD", "text1", Typed::Date, "3213", "La data inserita non è valida"},
    {"g2", "RCLIENTE", "text1", Typed::Text, "Società Forlì", "Già registrato"},
    {"h2", "regforn", "text1", Typed::Text, "Società Forlì Forniture", "Già registrato"},
};

class LeaveChecks : public FocusWindowTest, public ::testing::WithParamInterface<RefusingField> {
protected:
    // The window of the row opened from the menu, the refused text typed into its field, which
    // keeps the focus.
    QWidget* typeRefusedText()
    {
        const RefusingField& row = GetParam();
        choose(row.key);
        QWidget* const shown = window(QLatin1String(row.window));
        if (!shown)
            return nullptr;
        auto* field = find<QWidget>(shown, QLatin1String(row.field));
        if (!field)
            return nullptr;
        if (row.typed == Typed::Text) {
            QTest::mouseClick(field, Qt::LeftButton);
            if (auto* edit = qobject_cast<QLineEdit*>(field))
                edit->selectAll();
        } else {
            ClickOnTheDay(field);
        }
        TypeText(field, QString::fromUtf8(row.text));
        settle();
        takeMessages();
        takeBeeps();
        EXPECT_EQ(QApplication::focusWidget(), field) << focused();
        return field;
    }

    void expectRefusedOnce(QWidget* field, const std::string& how)
    {
        const QString wanted = QString::fromUtf8(GetParam().message);
        EXPECT_EQ(joined(takeMessages()), wanted.toStdString()) << how;
        if (wanted.isEmpty()) {
            EXPECT_GE(takeBeeps(), 1) << how;
        }
        EXPECT_EQ(QApplication::focusWidget(), field) << how << ": " << focused();
    }
};

std::string rowName(const ::testing::TestParamInfo<RefusingField>& info)
{
    std::string name = std::string(info.param.window) + "_" + info.param.field;
    std::erase_if(name, [](char c) { return c == '(' || c == ')'; });
    return name;
}

TEST_P(LeaveChecks, AnotherWindowTurnedToLeavesTheFieldAsItIs)
{
    QPointer<QWidget> field = typeRefusedText();
    ASSERT_TRUE(field);
    QMdiSubWindow* const own = frameOf(window(QLatin1String(GetParam().window)));
    ASSERT_NE(own, nullptr);
    const QString text = qobject_cast<QLineEdit*>(field) ? qobject_cast<QLineEdit*>(field)->text() : QString();

    // Another window chosen from the menu opens and takes the focus; the field shows nothing.
    const char* other = QLatin1String(GetParam().window) == QLatin1String("VISPC") ? "d9" : "d3";
    choose(other);
    QWidget* const opened = window(QLatin1String(other) == QLatin1String("d3") ? QStringLiteral("VISPC") : QStringLiteral("LISTAPC"));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(main->mdiArea()->activeSubWindow(), frameOf(opened));
    EXPECT_TRUE(opened->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(joined(takeMessages()), "");
    EXPECT_EQ(takeBeeps(), 0);
    ASSERT_TRUE(field);
    EXPECT_EQ(own->focusWidget(), field);

    // Back to the field's window: the focus is in the field, and that is no move.
    main->mdiArea()->setActiveSubWindow(own);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), field) << focused();
    EXPECT_EQ(joined(takeMessages()), "");
    EXPECT_EQ(takeBeeps(), 0);

    // A click into the other window, and the main window's own area, leave it as it is too.
    main->mdiArea()->setActiveSubWindow(frameOf(opened));
    settle();
    main->mdiArea()->setFocus(Qt::MouseFocusReason);
    settle();
    EXPECT_EQ(joined(takeMessages()), "");
    EXPECT_EQ(takeBeeps(), 0);
    main->mdiArea()->setActiveSubWindow(own);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), field) << focused();
    if (auto* edit = qobject_cast<QLineEdit*>(field.data())) {
        EXPECT_EQ(edit->text(), text);
    }

    // A move inside the window is refused once, and the focus stays.
    QTest::keyClick(field, Qt::Key_Tab);
    settle();
    expectRefusedOnce(field, "Tab");

    // The window closed while the field refuses its text goes, and nothing is shown.
    own->close();
    settle();
    EXPECT_FALSE(field);
    EXPECT_EQ(joined(takeMessages()), "");
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, LeaveChecks, ::testing::ValuesIn(Fields), rowName);

} // namespace

namespace {

class RefusalOnTheWay : public FocusWindowTest {};

// A registration date refused in the generic entry, left by Shift+Tab for "Annulla" (the frame of
// the window hands the focus on), then Tab on from there: the focus comes round to the date, which
// was never left, and the frame handing the focus on once more is no move; Tab from the date then
// refuses it once.
TEST_F(RefusalOnTheWay, ADateLeftForAnnullaIsRefusedOnceWhenTheFocusGoesOn)
{
    choose("sb1");
    QWidget* const entry = window(QStringLiteral("MCMG"));
    ASSERT_NE(entry, nullptr);
    auto* date = find<QWidget>(entry, QStringLiteral("text1"));
    ClickOnTheDay(date);
    TypeText(date, QStringLiteral("3213"));
    QTest::keyClick(date, Qt::Key_Backtab);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), find<QWidget>(entry, QStringLiteral("command4")));
    EXPECT_EQ(joined(takeMessages()), "");
    // Tab from the last control comes round to the date again, which was never left.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    settle();
    EXPECT_EQ(joined(takeMessages()), "");
    EXPECT_EQ(QApplication::focusWidget(), date) << focused();
    QTest::keyClick(date, Qt::Key_Tab);
    settle();
    EXPECT_EQ(joined(takeMessages()), "La data inserita non è valida");
    EXPECT_EQ(QApplication::focusWidget(), date) << focused();
}

} // namespace
