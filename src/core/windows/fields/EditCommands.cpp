/*
 * Carries out cut, copy, paste and select all on the entry field that has the keyboard focus. Each
 * command looks the field up afresh through EditTarget::focused, which wraps it as one of three Qt
 * types, and then works through that wrapper. Cut and copy read the selection through
 * focusedSelection; cut and paste write through replaceSelection, after checking that the field is
 * not read-only.
 */
#include "core/windows/fields/EditCommands.h"

#include "core/windows/fields/MaskedEdit.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <optional>
#include <variant>

namespace {

// One adapter over the entry fields: the selection, its replacement, and the whole text.
class EditTarget {
public:
    static std::optional<EditTarget> focused()
    {
        QWidget* widget = QApplication::focusWidget();
        if (!widget)
            return std::nullopt;
        // An editable list or a spin box holds the focus itself on behalf of its inner line edit,
        // so that one is looked up; a list without one falls through to no target.
        if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->lineEdit())
            return EditTarget(combo->lineEdit());
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) {
            // QAbstractSpinBox keeps lineEdit() protected, so the editor is found as a child.
            if (auto* edit = spin->findChild<QLineEdit*>())
                return EditTarget(edit);
        }
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            return EditTarget(edit);
        if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
            return EditTarget(plain);
        if (auto* rich = qobject_cast<QTextEdit*>(widget))
            return EditTarget(rich);
        return std::nullopt;
    }

    QString selectedText() const
    {
        return std::visit(
            [](auto* field) -> QString {
                // For the text boxes, the fragment's plain text has ordinary line breaks, where
                // the cursor's own selectedText() would give paragraph separators (U+2029).
                if constexpr (std::is_same_v<decltype(field), QLineEdit*>)
                    return field->selectedText();
                else
                    return field->textCursor().selection().toPlainText();
            },
            m_field);
    }

    bool readOnly() const
    {
        return std::visit([](auto* field) { return field->isReadOnly(); }, m_field);
    }

    // Replaces the selection (or inserts at the caret) as typing would: a number field refuses
    // what it would not take from the keyboard, a date field fills its places, and a rich text box
    // takes plain text.
    void replaceSelection(const QString& text)
    {
        std::visit(
            [&](auto* field) {
                if constexpr (std::is_same_v<decltype(field), QLineEdit*>) {
                    // insert() would shift the mask's separators; the masked field keeps to its
                    // places, so cutting "03" from "12/03/2026" leaves "12/__/2026".
                    if (auto* masked = qobject_cast<MaskedEdit*>(field))
                        masked->replaceSelection(text);
                    else
                        field->insert(text);
                } else {
                    field->insertPlainText(text);
                }
            },
            m_field);
    }

    void selectAll()
    {
        std::visit([](auto* field) { field->selectAll(); }, m_field);
    }

private:
    using Field = std::variant<QLineEdit*, QPlainTextEdit*, QTextEdit*>;
    explicit EditTarget(Field field) : m_field(field) {}

    // Not owned: a target is made and used within one command and must not be kept, as the field
    // could be deleted meanwhile.
    Field m_field;
};

// The selected text of the focused field, or nothing when there is no field or no selection.
std::optional<QString> focusedSelection(std::optional<EditTarget>& target)
{
    if (!target)
        return std::nullopt;
    const QString selected = target->selectedText();
    if (selected.isEmpty())
        return std::nullopt;
    return selected;
}

} // namespace

void CutFocusedSelection()
{
    auto target = EditTarget::focused();
    const auto selected = focusedSelection(target);
    if (!selected)
        return;
    QGuiApplication::clipboard()->setText(*selected);
    if (!target->readOnly())
        target->replaceSelection(QString());
}

void CopyFocusedSelection()
{
    auto target = EditTarget::focused();
    if (const auto selected = focusedSelection(target))
        QGuiApplication::clipboard()->setText(*selected);
}

void PasteIntoFocusedField()
{
    auto target = EditTarget::focused();
    const QString text = QGuiApplication::clipboard()->text();
    // Empty text must stop here, since replacing with it would delete the selection as a cut does.
    if (target && !target->readOnly() && !text.isEmpty())
        target->replaceSelection(text);
}

void SelectAllOfFocusedField()
{
    if (auto target = EditTarget::focused())
        target->selectAll();
}
