#include "accounts/SearchPickers.h"

#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveCall.h"
#include "core/text/ListText.h"

namespace {

enum class LineForm { Key, Name, NameAndTown };

// How one picker reads the chart.
struct PickerRule {
    int index;           // the chart index read
    const char* tag;     // put before the typed text to make the key; also the block's tag
    int blockMember;     // 58 or 59: the member that starts with the tag inside the block; 0: no block
    QStringList types;   // accounts of other types are passed over uncounted; empty: every type
    bool exactTyped;     // the account that equals the text is listed only when its type passes
    int extraReads;      // reads beyond the lines asked for
    bool wholeBlock;     // every account of the block, whatever the text: no positioning, no limit
    LineForm line;
    int position;        // where a failed positioning is reported
};

const QStringList Postable = {QStringLiteral("c"), QStringLiteral("s"), QStringLiteral("f"), QStringLiteral("ag")};

const PickerRule& ruleOf(int number)
{
    static const PickerRule rules[] = {
        {1, "", 0, {}, false, 1, false, LineForm::Key, 1105},
        {58, "c", 58, {}, false, 0, false, LineForm::NameAndTown, 1106},
        {58, "f", 58, {}, false, 0, false, LineForm::NameAndTown, 1107},
        {7, "ag", 0, {QStringLiteral("ag")}, false, 0, true, LineForm::Name, 0},
        {58, "s", 58, {}, false, 0, false, LineForm::Name, 1109},
        {1, "", 0, Postable, true, 0, false, LineForm::Key, 1110},
        {59, "cf", 59, {}, false, 0, false, LineForm::NameAndTown, 1107},
        {58, "f", 58, {QStringLiteral("f")}, false, 0, false, LineForm::NameAndTown, 1107},
    };
    return rules[std::clamp(number, FirstSearchPicker, LastSearchPicker) - 1];
}

QString lineOf(const PickerRule& rule, const QString& indexKey, const AccountRecord& account)
{
    switch (rule.line) {
    case LineForm::Key: return DoubledAmpersands(indexKey);
    case LineForm::Name: return DoubledAmpersands(account.Name);
    case LineForm::NameAndTown: return DoubledAmpersands(account.Name.leftJustified(30) + u' ' + account.Town);
    }
    return {};
}

bool inBlock(const PickerRule& rule, const AccountRecord& account)
{
    if (rule.blockMember == 0)
        return true;
    const QString& tagged = rule.blockMember == 58 ? account.TypeTaggedName : account.GroupTaggedName;
    return tagged.startsWith(QLatin1String(rule.tag));
}

bool typePasses(const PickerRule& rule, const AccountRecord& account)
{
    return rule.types.isEmpty() || rule.types.contains(account.Level);
}

// Every account of the picker's type, in the order of its type index (the agents).
QStringList wholeBlockLines(const PickerRule& rule)
{
    QStringList lines;
    QString indexKey, code;
    AccountRecord& account = AccountArchive.Read;
    LastArchiveStatus = VmxGet(AccountArchive.Handle, rule.index, ReadMode::Equal, QLatin1String(rule.tag), indexKey, code, account);
    if (LastArchiveStatus == ArchiveStatus::Ok && typePasses(rule, account))
        lines << lineOf(rule, indexKey, account);
    for (;;) {
        LastArchiveStatus = VmxGet(AccountArchive.Handle, rule.index, ReadMode::Next, QString(), indexKey, code, account);
        if (LastArchiveStatus != ArchiveStatus::Ok || !typePasses(rule, account))
            return lines;
        lines << lineOf(rule, indexKey, account);
    }
}

} // namespace

QString SearchPickerName(int number)
{
    return QStringLiteral("ricerca") + QString::number(number);
}

bool IsWideSearchPicker(int number)
{
    return ruleOf(number).line == LineForm::NameAndTown;
}

QStringList SearchPickerLines(int number, const QString& typed, int maxLines)
{
    const PickerRule& rule = ruleOf(number);
    if (rule.wholeBlock)
        return wholeBlockLines(rule);

    QStringList lines;
    ArchiveCall(CallSite(ArchiveOperation::Read, ArchiveDefs::AccountArchive, rule.position),
                VmxBOF(AccountArchive.Handle, rule.index));

    QString indexKey, code;
    AccountRecord& account = AccountArchive.Read;
    LastArchiveStatus = VmxGet(AccountArchive.Handle, rule.index, ReadMode::Equal, QLatin1String(rule.tag) + typed, indexKey,
                               code, account);
    if (LastArchiveStatus == ArchiveStatus::Ok && (!rule.exactTyped || typePasses(rule, account)))
        lines << lineOf(rule, indexKey, account);

    // The reads after the one that ends the list are the only ones past its lines: no picker
    // reads the chart from its beginning.
    const int wanted = maxLines + rule.extraReads;
    for (int listed = 0; listed < wanted;) {
        LastArchiveStatus = VmxGet(AccountArchive.Handle, rule.index, ReadMode::Next, QString(), indexKey, code, account);
        if (LastArchiveStatus != ArchiveStatus::Ok || !inBlock(rule, account))
            break;
        if (!typePasses(rule, account))
            continue;
        lines << lineOf(rule, indexKey, account);
        ++listed;
    }
    return lines;
}

QString SearchPickerAnswer(int number, const QString& line)
{
    const QString name = SingledAmpersands(line);
    return IsWideSearchPicker(number) ? name.left(30) : name;
}

int SearchListLength()
{
    const int setting = ParameterArchive.Read.SearchListMaxEntries;
    return setting > 0 ? setting : 30;
}
