#include "office/writer/MergeFields.h"

#include "accounts/AccountLookup.h"
#include "core/archives/ProgramArchives.h"
#include "core/richtext/RichTextFields.h"

#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

const MergeToken Tokens[] = {
    {"[Ragione sociale 1°]", &AccountRecord::Name, true},
    {"[Ragione sociale 2°]", &AccountRecord::NameLine2, true},
    {"[Indirizzo]", &AccountRecord::Address, true},
    {"[Cap]", &AccountRecord::PostalCode, true},
    {"[Città]", &AccountRecord::Town, true},
    {"[Prov.]", &AccountRecord::Province, true},
    {"[Telefono]", &AccountRecord::Telephone, false},
    {"[Fax]", &AccountRecord::Fax, false},
};

const MergeToken* tokenOf(const QString& text, MergeSet set)
{
    for (const MergeToken& token : Tokens)
        if ((set == MergeSet::Print || token.addressData) && text == QString::fromUtf8(token.token))
            return &token;
    return nullptr;
}

// Replaces the field's characters with `text` in the format of its first character, which keeps the
// field's number.
void replaceField(QTextDocument& document, const DocumentField& field, const QString& text)
{
    QTextCursor cursor(&document);
    cursor.setPosition(field.position + 1);
    const QTextCharFormat format = cursor.charFormat();
    cursor.setPosition(field.position);
    cursor.setPosition(field.position + int(field.text.size()), QTextCursor::KeepAnchor);
    cursor.insertText(text, format);
}

} // namespace

int FieldCount(const QTextDocument& document)
{
    return int(DocumentFields(document).size());
}

std::optional<QString> FieldText(const QTextDocument& document, int n)
{
    const std::vector<DocumentField> fields = DocumentFields(document);
    if (n < 1 || n > int(fields.size()))
        return std::nullopt;
    return fields[n - 1].text;
}

bool SetFieldText(QTextDocument& document, int n, const QString& text)
{
    const std::vector<DocumentField> fields = DocumentFields(document);
    if (n < 1 || n > int(fields.size()))
        return false;
    replaceField(document, fields[n - 1], text);
    return true;
}

std::span<const MergeToken> MergeTokens()
{
    return Tokens;
}

int FillMergeFields(QTextDocument& document, const AccountRecord& account, MergeSet set)
{
    std::vector<DocumentField> fields = DocumentFields(document);
    fields.resize(std::min<std::size_t>(fields.size(), MergedFieldLimit));
    int filled = 0;
    QTextCursor edit(&document);
    edit.beginEditBlock();
    // From the last field back, so that a value of another length leaves the positions of the
    // fields still to fill as they were.
    for (auto it = fields.rbegin(); it != fields.rend(); ++it) {
        if (const MergeToken* token = tokenOf(it->text, set)) {
            replaceField(document, *it, account.*(token->member));
            ++filled;
        }
    }
    edit.endEditBlock();
    return filled;
}

std::optional<AccountRecord> MergeRecipient(const QString& name)
{
    if (name.isEmpty())
        return std::nullopt;
    QString code;
    if (FindAccountByName(name, code) != ArchiveStatus::Ok)
        return std::nullopt;
    // A general account has no name and address to put in a letter: the recipient field refuses
    // it, and so does the merge when its name is still in the field.
    const QString& level = AccountArchive.Read.Level;
    if (level != QLatin1String("c") && level != QLatin1String("f") && level != QLatin1String("ag"))
        return std::nullopt;
    return AccountArchive.Read;
}
