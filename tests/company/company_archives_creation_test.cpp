// The archives of a new company and year and what they start with.
#include "CompanyListFixture.h"
#include "company/WholeCompanyCreation.h"
#include "core/isam/ArchiveFiles.h"
#include "core/archives/InstalledContents.h"

namespace {

using NewCompanyArchives = CompanyListFixture;

// The dump puts the key first and " | " between fields, so the text before the first separator is
// the key: "conto | 50 | " gives "conto". The order of the lines is kept, so comparing the result
// with a list checks the order too.
QStringList keysOf(const QStringList& lines)
{
    QStringList keys;
    for (const QString& line : lines)
        keys << line.section(QLatin1String(" | "), 0, 0);
    return keys;
}

// Reads one account back from the chart of AD for 2026, which CreateCompanyArchives must have made
// first. The checks are EXPECT because gtest's ASSERT macros cannot be used in a function that
// returns a value; after a failure the test goes on with whatever the record holds.
AccountRecord account(const QString& code)
{
    ArchiveHandle handle = 0;
    EXPECT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::AccountArchive, QStringLiteral("AD"), QStringLiteral("2026")), 0,
                      3, handle),
              0);
    AccountRecord record;
    QString indexKey, primaryKey;
    EXPECT_EQ(VmxGet(handle, 0, ReadMode::Equal, code, indexKey, primaryKey, record), 0);
    // The fixture's TearDown closes the run-wide handles only, so this local one has to be closed
    // here.
    VmxClose(handle);
    return record;
}

TEST_F(NewCompanyArchives, ChartHoldsTheSixteenFixedAccounts)
{
    CreateCompanyArchives(QStringLiteral("AD"), QStringLiteral("2026"));
    EXPECT_TRUE(messages.shown.empty());
    // SetUp clears the shown messages but not the beeps, so a beep during the rebuild of the
    // company list would fail here as well.
    EXPECT_EQ(messages.beeps, 0);

    EXPECT_EQ(keysOf(dumped(QStringLiteral("2026ADpc"))),
              QStringList({"00001", "00002", "00003", "00004", "00005", "00006", "00008", "00009", "00010", "00011",
                           "00012", "00013", "00014", "00015", "00020", "00025"}));

    struct Expected {
        const char* code;
        const char* name;
        const char* level;
        const char* nature;
        const char* mastro;
        const char* conto;
        // Three groups of five digits: mastro, conto and, at level "s", the account's own code,
        // with zeros where a level has none. Account 00011 under 00002 and 00008 gives 00002 00008
        // 00011; the "cc" account 00006 gives 00002 00006 00000.
        const char* sortKey;
        // The name after a one-letter tag: "s" for level "s", "x" for levels "m" and "cc".
        const char* typeTagged;
    };
    // Eight of the sixteen accounts, chosen so that each level appears with both natures.
    const Expected expected[] = {
        {"00001", "Crediti", "m", "p", "00001", "", "000010000000000", "xCrediti"},
        {"00004", "Costi", "m", "e", "00004", "", "000040000000000", "xCosti"},
        {"00006", "Debiti verso fornitori", "cc", "p", "00002", "00006", "000020000600000", "xDebiti verso fornitori"},
        {"00010", "Costi diversi", "cc", "e", "00004", "00010", "000040001000000", "xCosti diversi"},
        {"00011", "Iva acquisti", "s", "p", "00002", "00008", "000020000800011", "sIva acquisti"},
        {"00015", "Abbuoni su acquisti", "s", "e", "00003", "00009", "000030000900015", "sAbbuoni su acquisti"},
        {"00020", "Abbuoni su vendite", "s", "e", "00004", "00010", "000040001000020", "sAbbuoni su vendite"},
        {"00025", "Iva ad esigibilità differita", "s", "p", "00002", "00008", "000020000800025",
         "sIva ad esigibilità differita"},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.code);
        const AccountRecord a = account(QString::fromLatin1(e.code));
        // The names go through fromUtf8 because "differita" ends in an accented letter, which
        // Latin-1 decoding would garble; the other columns are plain ASCII.
        EXPECT_EQ(a.Name, QString::fromUtf8(e.name));
        EXPECT_EQ(a.Level, QLatin1String(e.level));
        EXPECT_EQ(a.Nature, QLatin1String(e.nature));
        EXPECT_EQ(a.MastroCode, QLatin1String(e.mastro));
        EXPECT_EQ(a.ContoCode, QLatin1String(e.conto));
        EXPECT_EQ(a.SortKey, QLatin1String(e.sortKey));
        EXPECT_EQ(a.TypeTaggedName, QString::fromUtf8(e.typeTagged));
        // Unlike the type tag, this one is "ss" at every level.
        EXPECT_EQ(a.GroupTaggedName, QStringLiteral("ss") + QString::fromUtf8(e.name));
        EXPECT_EQ(a.OpeningBalance, 0);
        EXPECT_EQ(a.ProgressiveDebit, 0);
        EXPECT_EQ(a.ProgressiveCredit, 0);
        EXPECT_EQ(a.ClosingBalance, 0);
    }
}

TEST_F(NewCompanyArchives, CountersYearStatusAndVatBalancesStartEmpty)
{
    CreateCompanyArchives(QStringLiteral("AD"), QStringLiteral("2026"));

    const QStringList counters = dumped(QStringLiteral("2026ADpr"));
    // The loop below checks only the counters it finds, so the count is what catches a missing or
    // additional one.
    ASSERT_EQ(counters.size(), 75);
    for (const QString& line : counters) {
        const QString key = line.section(QLatin1String(" | "), 0, 0);
        // Two counters do not start from zero: "conto" at 50 and "magaz" at 1.
        const QString value = key == QLatin1String("conto") ? QStringLiteral("50")
                            : key == QLatin1String("magaz") ? QStringLiteral("1")
                                                            : QStringLiteral("0");
        EXPECT_EQ(line, key + QStringLiteral(" | ") + value + QStringLiteral(" | ")) << line.toStdString();
    }
    const QStringList keys = keysOf(counters);
    // The last two names must be absent: a new company has no "versione" or "is" counter until
    // CompleteChosenCompany has run. QByteArray makes the comparison one of text, not of pointers.
    for (const char* name : {"mc", "prot9", "regiv1", "regia9", "co5", "ba", "mra", "paggiorn", "liqiva", "versione", "is"})
        EXPECT_EQ(keys.contains(QLatin1String(name)), QByteArray(name) != "versione" && QByteArray(name) != "is") << name;

    EXPECT_EQ(dumped(QStringLiteral("2026ADct")), QStringList{QStringLiteral("1 |  |  |  |  |  | ")});
    EXPECT_EQ(dumped(QStringLiteral("2026ADsi")),
              QStringList{QStringLiteral("1 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0")});
}

TEST_F(NewCompanyArchives, EveryOtherArchiveExistsEmptyWithItsDefinition)
{
    CreateCompanyArchives(QStringLiteral("AD"), QStringLiteral("2026"));
    for (const ArchiveDefinition& archive : YearArchiveSet) {
        const QString name = ArchiveFullName(archive, QStringLiteral("AD"), QStringLiteral("2026"));
        const auto definition = archive_files::readDefinition(name);
        // ASSERT, since the definition is dereferenced just below.
        ASSERT_TRUE(definition) << archive.Prefix;
        EXPECT_EQ(definition->fieldSpec, QLatin1String(archive.Spec)) << archive.Prefix;
        EXPECT_EQ(definition->keyLength, archive.KeyLength) << archive.Prefix;
    }
    for (const ArchiveDefinition& archive : CompanyArchiveSet)
        EXPECT_TRUE(archive_files::exists(ArchiveFullName(archive, QStringLiteral("AD"), QString()))) << archive.Prefix;
    // A missing archive does not pass as an empty one, because dumped() also expects the dump
    // itself to succeed.
    for (const char* prefix : {"2026ADiv", "2026ADia", "2026ADic", "2026ADtt", "2026ADmc", "ADax", "2026ADsd",
                               "2026ADst", "2026ADsf", "2026ADff", "ADce", "ADba", "ADis", "ADcx", "ADnx",
                               "2026ADra", "2026ADbp"})
        EXPECT_TRUE(dumped(QLatin1String(prefix)).isEmpty()) << prefix;
}

TEST_F(NewCompanyArchives, SchemeArchiveStartsFromTheTemplate)
{
    // The template has to be in place, filled and closed before the company is created, since its
    // scheme archive is copied from it.
    const QString templateName = dir.archive(QStringLiteral("wwcx"));
    ASSERT_EQ(CreateArchive(templateName, ArchiveDefs::CustomBalanceSchemeTemplate), 0);
    ArchiveHandle handle = 0;
    ASSERT_EQ(VmxOpen(templateName, 0, 3, handle), 0);
    ASSERT_EQ(WriteInstalledSchemeTemplate(handle), 0);
    VmxClose(handle);

    CreateCompanyArchives(QStringLiteral("AD"), QStringLiteral("2026"));
    const QStringList scheme = dumped(QStringLiteral("ADcx"));
    // Without this, two empty dumps would compare equal and prove nothing.
    EXPECT_FALSE(scheme.isEmpty());
    EXPECT_EQ(scheme, dumped(QStringLiteral("wwcx")));
    // The copy is an archive of its own: writing to it leaves the template alone.
    ASSERT_EQ(VmxOpen(dir.archive(QStringLiteral("ADcx")), 0, 3, handle), 0);
    EXPECT_EQ(VmxDelete(handle, scheme.first().section(QLatin1String(" | "), 0, 0)), 0);
    VmxClose(handle);
    EXPECT_EQ(dumped(QStringLiteral("ADcx")).size(), scheme.size() - 1);
    EXPECT_EQ(dumped(QStringLiteral("wwcx")).size(), scheme.size());
}

} // namespace
