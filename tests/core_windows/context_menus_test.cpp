// The context menus of the program: the edit menu of every entry field, its four commands on
// each kind of field, and the menus opened at the pointer.
#include "core/contextmenus/ContextMenuCommands.h"
#include "core/records/ParameterRecord.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/fields/NumericEdit.h"
#include "core/windows/controls/PopupMenus.h"
#include "core/windows/frame/WindowHooks.h"
#include "support/WidgetTestApp.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

// One kind of entry field, with what the test needs to set and read it.
struct FieldKind {
    // Becomes the field's object name, which the looping tests put in their trace so that a
    // failure tells which kind of field it came from.
    const char* name;
    // Builds the field as a child of the given parent, which then owns it.
    std::function<QWidget*(QWidget*)> make;
};

// Returns the line editor behind a field, or null for the two text boxes. The helpers below rely
// on that null to go on to their text box branches.
QLineEdit* lineOf(QWidget* field)
{
    if (auto* combo = qobject_cast<QComboBox*>(field))
        return combo->lineEdit();
    return qobject_cast<QLineEdit*>(field);
}

// The last branch uses its cast without a check, so a new entry in Kinds has to be a line edit, an
// editable combo box, a QPlainTextEdit or a QTextEdit.
void setText(QWidget* field, const QString& text)
{
    if (QLineEdit* line = lineOf(field))
        line->setText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(field))
        plain->setPlainText(text);
    else
        qobject_cast<QTextEdit*>(field)->setPlainText(text);
}

QString text(QWidget* field)
{
    if (QLineEdit* line = lineOf(field))
        return line->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(field))
        return plain->toPlainText();
    return qobject_cast<QTextEdit*>(field)->toPlainText();
}

// Only for the two text boxes. Qt hands out a copy of the cursor, so moving it changes nothing in
// the field until it is set back, as select does.
QTextCursor cursorOf(QWidget* field)
{
    if (auto* plain = qobject_cast<QPlainTextEdit*>(field))
        return plain->textCursor();
    return qobject_cast<QTextEdit*>(field)->textCursor();
}

// Selects `length` characters from `start`; a length of 0 only places the cursor there.
void select(QWidget* field, int start, int length)
{
    if (QLineEdit* line = lineOf(field)) {
        line->setSelection(start, length);
        return;
    }
    QTextCursor cursor = cursorOf(field);
    // The first call moves anchor and position together, the second leaves the anchor behind. With
    // start 1 and length 3 the anchor stays at 1 and the position goes to 4, which selects "234"
    // in "123456".
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    if (auto* plain = qobject_cast<QPlainTextEdit*>(field))
        plain->setTextCursor(cursor);
    else
        qobject_cast<QTextEdit*>(field)->setTextCursor(cursor);
}

// Start and length of the selection.
std::pair<int, int> selection(QWidget* field)
{
    // QLineEdit gives -1 as the start when nothing is selected. The cursor position is used
    // instead, as QTextCursor does, so one expected pair such as (0, 0) fits every kind of field.
    if (QLineEdit* line = lineOf(field))
        return {line->hasSelectedText() ? line->selectionStart() : line->cursorPosition(), int(line->selectedText().size())};
    const QTextCursor cursor = cursorOf(field);
    return {cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
}

// The tests pick fields by their place in this table (0, 1, 3 and 4), so a new kind belongs at the
// end.
const FieldKind Kinds[] = {
    {"text field", [](QWidget* parent) { return new EditField(parent); }},
    {"number field",
     [](QWidget* parent) {
         auto* number = new NumericEdit(parent);
         number->setDecimals(0);
         return number;
     }},
    {"editable list",
     [](QWidget* parent) {
         auto* combo = new QComboBox(parent);
         // Without this the combo box has no line edit, and lineOf would return null for it.
         combo->setEditable(true);
         return combo;
     }},
    {"plain text box", [](QWidget* parent) { return new QPlainTextEdit(parent); }},
    {"rich text box", [](QWidget* parent) { return new QTextEdit(parent); }},
};

class ContextMenus : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The commands and menus must exist before a test chooses an item or presses the right
        // button.
        BuildContextMenus(&owner);
        auto* layout = new QVBoxLayout(&window);
        for (const FieldKind& kind : Kinds) {
            QWidget* field = kind.make(&window);
            field->setObjectName(QLatin1String(kind.name));
            layout->addWidget(field);
            fields.push_back(field);
        }
        window.show();
        window.activateWindow();
        // The commands find their field through the focus, and a field has the focus only in an
        // active window. A failure here keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Closes a menu that a test left open, either because an assertion ended it early or because
    // it triggered an action directly, which does not close the menu.
    void TearDown() override
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }

    QClipboard* clipboard() { return QGuiApplication::clipboard(); }

    // Chooses an item of the edit menu as the menu reports it.
    void choose(const char* key) { DispatchContextMenuCommand(QLatin1String(key)); }

    // Declared first because no widget can be made before the application exists; it is also
    // destroyed last.
    WidgetTestApp app;
    QWidget owner;
    QWidget window;
    // In the order of Kinds. The pointers do not own the fields; `window` does.
    std::vector<QWidget*> fields;
};

TEST_F(ContextMenus, EditCommandsWorkOnEveryKindOfFieldThroughTheFocus)
{
    for (QWidget* field : fields) {
        SCOPED_TRACE(field->objectName().toStdString());
        field->setFocus();

        // Copy (popb) takes "234" and leaves the field alone. The selection survives it, so the
        // cut (popa) that follows removes the same three characters and leaves "156".
        setText(field, "123456");
        select(field, 1, 3);
        choose("popb");
        EXPECT_EQ(clipboard()->text(), "234");
        EXPECT_EQ(text(field), "123456");

        choose("popa");
        EXPECT_EQ(clipboard()->text(), "234");
        EXPECT_EQ(text(field), "156");

        clipboard()->setText("78");
        // Selects the "5" of "156"; pasting "78" over it gives "1786".
        select(field, 1, 1);
        choose("popc");
        EXPECT_EQ(text(field), "1786");

        choose("popd");
        EXPECT_EQ(selection(field), std::make_pair(0, 4));
        // Select all on an empty field has to end as an empty selection at 0.
        setText(field, "");
        choose("popd");
        EXPECT_EQ(selection(field), std::make_pair(0, 0));
    }
}

TEST_F(ContextMenus, NothingSelectedOrNoTextOnTheClipboardLeavesFieldAndClipboardAsTheyWere)
{
    for (QWidget* field : fields) {
        SCOPED_TRACE(field->objectName().toStdString());
        field->setFocus();
        setText(field, "123456");
        // Places the cursor at 2 with nothing selected, so cut and copy must not replace "kept"
        // with an empty text.
        select(field, 2, 0);
        clipboard()->setText("kept");
        choose("popa");
        choose("popb");
        EXPECT_EQ(clipboard()->text(), "kept");
        EXPECT_EQ(text(field), "123456");

        clipboard()->clear();
        // With an empty clipboard, a paste must not delete the selected "234" either, and the
        // selection stays.
        select(field, 1, 3);
        choose("popc");
        EXPECT_EQ(text(field), "123456");
        EXPECT_EQ(selection(field), std::make_pair(1, 3));
    }
}

TEST_F(ContextMenus, TheCommandsActOnTheFocusedFieldOnlyAndReadOnlyFieldsAreOnlyCopied)
{
    QWidget* focused = fields[0];
    QWidget* other = fields[3];
    setText(focused, "abc");
    setText(other, "xyz");
    // The unfocused field has a selection too, so a cut that reached it would show as lost text.
    select(other, 0, 3);
    focused->setFocus();
    select(focused, 0, 1);
    choose("popa");
    EXPECT_EQ(text(focused), "bc");
    EXPECT_EQ(text(other), "xyz");
    EXPECT_EQ(clipboard()->text(), "a");

    auto* locked = qobject_cast<QLineEdit*>(fields[0]);
    locked->setReadOnly(true);
    select(locked, 0, 2);
    // On a read-only field cut acts as copy: "bc" reaches the clipboard and stays in the field.
    choose("popa");
    EXPECT_EQ(clipboard()->text(), "bc");
    EXPECT_EQ(locked->text(), "bc");
    clipboard()->setText("zz");
    choose("popc");
    EXPECT_EQ(locked->text(), "bc");
}

TEST_F(ContextMenus, ANumberFieldRefusesPastedLettersAndRichTextMovesAsPlainText)
{
    QWidget* number = fields[1];
    number->setFocus();
    setText(number, "12");
    select(number, 2, 0);
    clipboard()->setText("ab");
    choose("popc");
    EXPECT_EQ(text(number), "12");

    auto* rich = qobject_cast<QTextEdit*>(fields[4]);
    rich->setFocus();
    rich->setHtml("<b>bold</b> plain");
    select(rich, 0, 4);
    choose("popb");
    EXPECT_FALSE(clipboard()->mimeData()->hasHtml());
    EXPECT_EQ(clipboard()->text(), "bold");

    // The clipboard takes ownership of this object, so the test must not delete it.
    auto* html = new QMimeData;
    html->setHtml("<i>slanted</i>");
    html->setText("slanted");
    clipboard()->setMimeData(html);
    select(rich, 0, 4);
    choose("popc");
    EXPECT_EQ(rich->toPlainText(), "slanted plain");
    // Takes the "l" of the pasted word, whose format must not carry the italics of the HTML on the
    // clipboard.
    select(rich, 1, 1);
    EXPECT_FALSE(rich->textCursor().charFormat().fontItalic());
}

TEST_F(ContextMenus, TheRightButtonInAnEntryFieldOpensTheEditMenuAtThePointerUnlessTheFieldHasNone)
{
    for (QWidget* field : fields) {
        SCOPED_TRACE(field->objectName().toStdString());
        QWidget* target = field;
        // In a scroll area the viewport covers the text and receives the mouse, so the centre is
        // taken from it.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(field))
            target = area->viewport();
        const QPoint centre = target->mapTo(&window, target->rect().center());
        QCursor::setPos(window.mapToGlobal(centre));
        // The press goes to the native window, not straight to the widget, so Qt itself finds the
        // widget under the point. That is why `centre` is in window coordinates.
        QTest::mousePress(window.windowHandle(), Qt::RightButton, {}, centre);
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->objectName(), "PopMenu1");
        EXPECT_EQ(popup->pos(), window.mapToGlobal(centre));
        EXPECT_EQ(QApplication::focusWidget(), field);
        // Closed before the release, so that the next field starts with no popup open.
        popup->close();
        QTest::mouseRelease(window.windowHandle(), Qt::RightButton, {}, centre);
    }

    WithoutEditPopupMenu(fields[0]);
    const QPoint centre = fields[0]->mapTo(&window, fields[0]->rect().center());
    QTest::mousePress(window.windowHandle(), Qt::RightButton, {}, centre);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    QTest::mouseRelease(window.windowHandle(), Qt::RightButton, {}, centre);
}

TEST_F(ContextMenus, ChoosingAnItemOfTheOpenMenuRunsItsCommand)
{
    QStringList chosen;
    RegisterContextMenuCommand("pop66c", [&] { chosen << "pop66c"; });
    ShowWordProcessorPopupMenu();
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), "PopMenu6");
    QAction* opening = menu->actions()[2];
    EXPECT_EQ(opening->text(), "Inserisci campo");
    ASSERT_NE(opening->menu(), nullptr);
    EXPECT_EQ(opening->menu()->objectName(), "pop6a");
    // The items carry their command key as object name, so the action can be found by it and
    // triggered without the mouse.
    opening->menu()->findChild<QAction*>("pop66c")->trigger();
    EXPECT_EQ(chosen, QStringList{"pop66c"});
}

TEST(PointerTwips, APixelPositionBecomesTwipsAtTheScreensTwipsPerPixel)
{
    EXPECT_EQ(ScreenPixelsToTwips(QPoint(100, 50), 15, 15), QPointF(1500, 750));
    // Different factors across and down show that the axes are not mixed up: 3 × 15 = 45 and 7 ×
    // 12 = 84.
    EXPECT_EQ(ScreenPixelsToTwips(QPoint(3, 7), 15, 12), QPointF(45, 84));
}

TEST_F(ContextMenus, TheNotesMenusEditItemsAreTheEditCommands)
{
    QWidget* field = fields[0];
    field->setFocus();
    setText(field, "123456");
    select(field, 1, 3);
    choose("pop7b");
    EXPECT_EQ(clipboard()->text(), "234");
    choose("pop7a");
    EXPECT_EQ(text(field), "156");
    // With the cursor at the start and nothing selected, the paste inserts "234" before "156".
    select(field, 0, 0);
    choose("pop7c");
    EXPECT_EQ(text(field), "234156");
    choose("pop7d");
    EXPECT_EQ(selection(field), std::make_pair(0, 6));
}

TEST_F(ContextMenus, NotesParametersShowTheSettingsWindowOfTheLayoutInUse)
{
    std::vector<QString> shown;
    SetWindowHooks({[](const QString&) { return true; }, [&shown](const QString& name) { shown.push_back(name); }});
    const QString saved = ParameterArchive.Read.NotesLayout;
    // Four layouts are tried and three names expected, so one layout shows no settings window.
    for (const char* layout : {"", "1", "2", "3"}) {
        ParameterArchive.Read.NotesLayout = QLatin1String(layout);
        choose("pop7g");
    }
    // The parameter record is global and outlives the test, so its value is put back.
    ParameterArchive.Read.NotesLayout = saved;
    // The hook refers to the local `shown`, so it must be gone before the test returns.
    SetWindowHooks({});
    EXPECT_EQ(shown, (std::vector<QString>{"PARNOTE1", "PARNOTE1", "PARNOTE2"}));
}

} // namespace
