// The archive engine: reads by key and by index, writes, positions, files and statuses.
#include "core/RunValues.h"
#include "core/isam/ArchiveFiles.h"
#include "core/isam/Isam.h"
#include "core/isam/RecordCodec.h"
#include "core/isam/WholeArchives.h"
#include "support/TempDataDir.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Key 8; members: name (index 1, 8 characters), town, amount, three small integers.
constexpr const char* PeopleSpec = "x8$,$,#,A3%";

struct Person : RecordOf<Person> {
    static constexpr const char* Spec = PeopleSpec;
    QString Name;
    QString Town;
    double Amount = 0;
    std::array<std::int16_t, 3> Marks{};
    static constexpr auto members() { return std::tuple{&Person::Name, &Person::Town, &Person::Amount, &Person::Marks}; }
};

class ArchiveEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        name = dir.archive(QStringLiteral("pp"));
        ASSERT_EQ(VmxCreate(name, 8, 0, 0, 0, QString::fromLatin1(PeopleSpec)), 0);
        ASSERT_EQ(VmxOpen(name, 0, 3, handle), 0);
    }
    void TearDown() override
    {
        if (handle)
            VmxClose(handle);
    }

    std::int16_t put(const QString& key, const QString& personName, double amount = 0, int mode = WriteMode::Write)
    {
        Person p;
        p.Name = personName;
        p.Town = QStringLiteral("Città ") + key.trimmed();
        p.Amount = amount;
        p.Marks = {1, -2, 3};
        return VmxPut(handle, key, p, mode);
    }

    // Status and primary key of one read.
    std::pair<int, QString> get(int index, int mode, const QString& key = {})
    {
        QString indexKey, primaryKey;
        const int status = VmxGet(handle, index, mode, key, indexKey, primaryKey, read);
        return {status, status == 0 ? primaryKey : QString()};
    }

    // Primary keys of a whole scan of an index, from the start or from the end.
    QStringList scan(int index, int mode = ReadMode::Next)
    {
        QStringList keys;
        VmxBOF(handle, index);
        if (mode == ReadMode::Previous) {
            while (get(index, ReadMode::Next).first == 0) {
            }
        }
        for (auto r = get(index, mode); r.first == 0; r = get(index, mode))
            keys << r.second;
        return keys;
    }

    TempDataDir dir;
    QString name;
    ArchiveHandle handle = 0;
    Person read;
};

TEST(FieldSpecLanguage, ParsesMembersArraysIndexesAndTheCommaLessForm)
{
    struct Case {
        const char* text;
        int members;
        std::vector<int> indexes;
    };
    const Case cases[] = {
        {"x8$,$,$,$,$,#,#,x8$,$,x19$,x13$,x14$,$,$,%,$", 16, {1, 8, 10, 11, 12}},
        {"X50$,#", 2, {1}},
        {"$,A13#", 2, {}},
        {"&,$", 2, {}},
        {"$$$$$", 5, {}},
        {"#############", 13, {}},
        {"A61$", 1, {}},
    };
    for (const Case& c : cases) {
        const auto spec = FieldSpec::parse(QString::fromLatin1(c.text));
        ASSERT_TRUE(spec) << c.text;
        EXPECT_EQ(spec->memberCount(), c.members) << c.text;
        EXPECT_EQ(spec->indexMembers(), c.indexes) << c.text;
    }
    const auto arrays = FieldSpec::parse(QStringLiteral("$,A13#,A31$"));
    EXPECT_EQ(arrays->member(2).count, 13);
    EXPECT_EQ(arrays->member(3).type, FieldType::Text);
    EXPECT_TRUE(arrays->member(3).isArray);

    for (const char* bad : {"", "x8", "$,,#", "q", "A0#", "x0$", "x8#", "$,x5A3$", "A#"})
        EXPECT_FALSE(FieldSpec::parse(QString::fromLatin1(bad))) << bad;
}

TEST(RecordCodec, RoundTripsEveryTypeAndRefusesDamagedData)
{
    DynamicRecord in(*FieldSpec::parse(QStringLiteral("$,#,%,&,A3$,A2#")));
    in.text(1) = QStringLiteral("Società «prova» €");
    in.number(2) = -1234.56;
    in.int16(3) = -32768;
    in.int32(4) = 2147483647;
    in.text(5, 2) = QStringLiteral("ultimo");
    in.number(6, 1) = 0.1;
    QByteArray blob;
    record_codec::encode(in, blob);

    DynamicRecord out(in.spec());
    ASSERT_TRUE(record_codec::decode(blob.constData(), int(blob.size()), out));
    EXPECT_EQ(out.text(1), in.text(1));
    EXPECT_EQ(out.number(2), -1234.56);
    EXPECT_EQ(out.int16(3), -32768);
    EXPECT_EQ(out.int32(4), 2147483647);
    EXPECT_EQ(out.text(5, 0), QString());
    EXPECT_EQ(out.text(5, 2), QStringLiteral("ultimo"));
    EXPECT_EQ(out.number(6, 1), 0.1);

    for (int cut : {0, 1, 5, int(blob.size()) - 1})
        EXPECT_FALSE(record_codec::decode(blob.constData(), cut, out)) << cut;
    QByteArray longer = blob + "x";
    EXPECT_FALSE(record_codec::decode(longer.constData(), int(longer.size()), out));
}

// The check of whole archives takes the bytes that decode, and only those, for a whole record:
// every cut of a record, the record with a byte more, and each byte of it made a long length.
TEST(RecordCodec, AWholeRecordIsOneThatDecodes)
{
    DynamicRecord in(*FieldSpec::parse(QStringLiteral("$,#,%,&,A3$,A2#")));
    in.text(1) = QString(200, u'à');  // a length of two bytes
    in.text(5, 1) = QStringLiteral("riga");
    QByteArray blob;
    record_codec::encode(in, blob);
    std::vector<QByteArray> forms;
    for (qsizetype size = 0; size <= blob.size(); ++size)
        forms.push_back(blob.left(size));
    forms.push_back(blob + "x");
    for (qsizetype at = 0; at < blob.size(); ++at) {
        QByteArray changed = blob;
        changed[at] = char(0xff);
        forms.push_back(changed);
    }
    DynamicRecord out(in.spec());
    int whole = 0;
    for (const QByteArray& form : forms) {
        const bool decodes = record_codec::decode(form.constData(), int(form.size()), out);
        EXPECT_EQ(record_codec::wholeRecord(form.constData(), int(form.size()), in.spec()), decodes) << form.toHex().constData();
        whole += decodes ? 1 : 0;
    }
    EXPECT_GE(whole, 2);  // the record itself, and a number's byte changed
}

// The stored form is what every archive on disk already holds: texts as a length and UTF-8 (a
// length of 128 or more takes two bytes), numbers little-endian, array elements one after another.
// Encoding into a buffer that held a longer record, or that another buffer shares, gives the same.
TEST(RecordCodec, StoresTheBytesTheArchivesHold)
{
    DynamicRecord in(*FieldSpec::parse(QStringLiteral("$,#,%,&,A2$,A2#")));
    in.text(1) = QStringLiteral("Società");
    in.number(2) = 1.5;
    in.int16(3) = -2;
    in.int32(4) = 258;
    in.text(5, 1) = QString(130, u'x');
    in.number(6, 1) = -0.5;
    const QByteArray expected = QByteArray::fromHex("08536f63696574c3a0" "000000000000f83f" "feff" "02010000" "00" "8201")
                                + QByteArray(130, 'x') + QByteArray::fromHex("0000000000000000" "000000000000e0bf");

    DynamicRecord longer(in.spec());
    longer.text(1) = QString(5000, u'y');
    QByteArray fresh, reused, longBlob;
    record_codec::encode(longer, reused);
    record_codec::encode(longer, longBlob);
    const QByteArray longBytes(longBlob.constData(), longBlob.size());
    QByteArray shared = longBlob;
    record_codec::encode(in, fresh);
    record_codec::encode(in, reused);
    record_codec::encode(in, shared);
    EXPECT_EQ(fresh.toHex(), expected.toHex());
    EXPECT_EQ(reused.toHex(), expected.toHex());
    EXPECT_EQ(shared.toHex(), expected.toHex());
    EXPECT_EQ(longBlob, longBytes);  // the buffer it shared keeps the longer record
    EXPECT_EQ(longBytes.size(), 2 + 5000 + 8 + 2 + 4 + 1 + 1 + 16);
}

TEST(RecordCodec, DecodesChosenMembersAndLeavesTheOthers)
{
    DynamicRecord in(*FieldSpec::parse(QStringLiteral("$,A3$,#,A2%,$,&")));
    in.text(1) = QStringLiteral("primo");
    in.text(2, 1) = QStringLiteral("mezzo");
    in.number(3) = 12.5;
    in.int16(4, 1) = -7;
    in.text(5) = QStringLiteral("quinto");
    in.int32(6) = 99;
    QByteArray blob;
    record_codec::encode(in, blob);

    struct Case {
        std::vector<int> members;
        bool decoded;
    };
    const Case cases[] = {
        {{1, 3, 5}, true},
        {{6}, true},
        {{2, 4}, true},
        {{3, 1}, false},  // not ascending
        {{7}, false},     // no such member
    };
    for (const Case& c : cases) {
        DynamicRecord out(in.spec());
        out.text(1) = out.text(5) = QStringLiteral("prima");
        out.number(3) = -1;
        out.int32(6) = -1;
        ASSERT_EQ(record_codec::decodeMembers(blob.constData(), int(blob.size()), out, c.members), c.decoded) << c.members.size();
        if (!c.decoded)
            continue;
        const auto chosen = [&](int m) { return std::find(c.members.begin(), c.members.end(), m) != c.members.end(); };
        EXPECT_EQ(out.text(1), chosen(1) ? in.text(1) : QStringLiteral("prima"));
        EXPECT_EQ(out.text(2, 1), chosen(2) ? in.text(2, 1) : QString());
        EXPECT_EQ(out.number(3), chosen(3) ? 12.5 : -1);
        EXPECT_EQ(out.int16(4, 1), chosen(4) ? -7 : 0);
        EXPECT_EQ(out.text(5), chosen(5) ? in.text(5) : QStringLiteral("prima"));
        EXPECT_EQ(out.int32(6), chosen(6) ? 99 : -1);
    }
    // Damage before the last member asked for is refused; the bytes after it are not read.
    DynamicRecord out(in.spec());
    const int members[] = {1, 3};
    for (int cut : {0, 3, 10})
        EXPECT_FALSE(record_codec::decodeMembers(blob.constData(), cut, out, members)) << cut;
    EXPECT_TRUE(record_codec::decodeMembers(blob.constData(), int(blob.size()) - 1, out, members));
}

TEST(RecordCodec, RewritesChosenMembersAndKeepsTheOthersAsStored)
{
    DynamicRecord stored(*FieldSpec::parse(QStringLiteral("$,#,A3$,%,$")));
    stored.text(1) = QStringLiteral("Società");
    stored.number(2) = 10;
    stored.text(3, 1) = QStringLiteral("uno");
    stored.int16(4) = 7;
    stored.text(5) = QStringLiteral("fine");
    QByteArray blob;
    record_codec::encode(stored, blob);

    DynamicRecord changed(stored.spec());
    changed.text(1) = QStringLiteral("Nuova società più lunga");
    changed.number(2) = -2.5;
    changed.text(3, 2) = QStringLiteral("due");
    changed.int16(4) = -1;
    changed.text(5) = QString();
    struct Case {
        std::vector<int> members;
    };
    const Case cases[] = {{{2}}, {{1, 4}}, {{3}}, {{5}}, {{1, 2, 3, 4, 5}}, {{}}};
    for (const Case& c : cases) {
        DynamicRecord expected(stored.spec());
        expected.assign(stored);
        for (int m : c.members)
            expected.copyMember(changed, m);
        QByteArray want, got;
        record_codec::encode(expected, want);
        ASSERT_TRUE(record_codec::patchMembers(blob.constData(), int(blob.size()), changed, c.members, got)) << c.members.size();
        EXPECT_EQ(got.toHex(), want.toHex()) << (c.members.empty() ? 0 : c.members.front());
    }
    // Stored bytes that are not a whole record are refused, whatever is chosen.
    const int members[] = {2};
    QByteArray out;
    for (int cut : {0, 5, int(blob.size()) - 1})
        EXPECT_FALSE(record_codec::patchMembers(blob.constData(), cut, changed, members, out)) << cut;
    const QByteArray longer = blob + 'x';
    EXPECT_FALSE(record_codec::patchMembers(longer.constData(), int(longer.size()), changed, members, out));
}

TEST(RecordCodec, TextsReadIntoTheSameBufferHoldTheNewBytesAndLeaveTheirCopiesAlone)
{
    struct Case {
        const char* held;
        const char* stored;
    };
    const Case cases[] = {
        {"Cliente 0001", "Cliente 0002"},  // same length, same start
        {"Cliente 0001", "Cliente 0001"},
        {"Cliente A", "Cliente \xc3\xa8"},  // same start, then a non-ASCII character
        {"Forl\xc3\xac", "Forli"},
        {"Citta'", "Citt\xc3\xa0"},  // as many bytes as the held text has characters
        {"breve", "molto pi\xc3\xb9 lungo"},
        {"molto lungo", "corto"},
        {"", "nuovo"},
        {"vecchio", ""},
    };
    for (const Case& c : cases) {
        const QByteArray stored(c.stored);
        for (bool shared : {false, true}) {
            QString text = QString::fromUtf8(c.held);
            const QString copy = text;
            if (!shared)
                text.detach();
            record_codec::assignUtf8(text, stored.constData(), int(stored.size()));
            EXPECT_EQ(text, QString::fromUtf8(stored)) << c.held << " -> " << c.stored;
            EXPECT_EQ(copy, QString::fromUtf8(c.held)) << c.held;
        }
    }
}

TEST_F(ArchiveEngine, PrimaryKeyReadsInEveryMode)
{
    for (const char* key : {"00000003", "00000001", "00000005"})
        ASSERT_EQ(put(QString::fromLatin1(key), QStringLiteral("N") + QString::fromLatin1(key)), 0);

    struct Step {
        int mode;
        const char* key;
        int status;
        const char* expected;
    };
    // Each row continues from the position the previous row left.
    const Step steps[] = {
        {ReadMode::Equal, "00000003", 0, "00000003"},
        {ReadMode::Next, "", 0, "00000005"},
        {ReadMode::Next, "", 1, ""},              // past the end
        {ReadMode::Previous, "", 0, "00000005"},  // back from past the end
        {ReadMode::Equal, "00000002", 1, ""},     // a miss stands before the next greater key
        {ReadMode::Next, "", 0, "00000003"},
        {ReadMode::Equal, "00000002", 1, ""},
        {ReadMode::Previous, "", 0, "00000001"},
        {ReadMode::Previous, "", 1, ""},          // before the first
        {ReadMode::Next, "", 0, "00000001"},
        {ReadMode::Equal, "00000009", 1, ""},
        {ReadMode::Next, "", 1, ""},
        {ReadMode::Equal, "00000000", 1, ""},
        {ReadMode::Previous, "", 1, ""},
    };
    int row = 0;
    for (const Step& s : steps) {
        const auto [status, key] = get(0, s.mode, QString::fromLatin1(s.key));
        EXPECT_EQ(status, s.status) << "row " << row;
        EXPECT_EQ(key, QString::fromLatin1(s.expected)) << "row " << row;
        ++row;
    }
    EXPECT_EQ(get(0, ReadMode::Equal, QStringLiteral("00000005")).first, 0);
    EXPECT_EQ(read.Name, QStringLiteral("N00000005"));
    EXPECT_EQ(read.Town, QStringLiteral("Città 00000005"));
    EXPECT_EQ(read.Marks[1], -2);
}

TEST_F(ArchiveEngine, SecondaryIndexKeepsWriteOrderOfEqualKeysAndComparesTrimmedPrefixes)
{
    // " 100" sorts before " 99" by primary key, but " 99" was written first.
    ASSERT_EQ(put(QStringLiteral(" 99"), QStringLiteral("ROSSI")), 0);
    ASSERT_EQ(put(QStringLiteral(" 100"), QStringLiteral("ROSSI   ")), 0);
    ASSERT_EQ(put(QStringLiteral(" 7"), QString()), 0);
    ASSERT_EQ(put(QStringLiteral(" 8"), QStringLiteral("   ")), 0);
    ASSERT_EQ(put(QStringLiteral(" 50"), QStringLiteral("VERDIANTONIO")), 0);
    ASSERT_EQ(put(QStringLiteral(" 40"), QStringLiteral("VERDIANTXX")), 0);
    ASSERT_EQ(put(QStringLiteral(" 30"), QStringLiteral("BIANCHI")), 0);

    EXPECT_EQ(scan(1), (QStringList{" 7", " 8", " 30", " 99", " 100", " 50", " 40"}));
    EXPECT_EQ(scan(1, ReadMode::Previous), (QStringList{" 40", " 50", " 100", " 99", " 30", " 8", " 7"}));

    struct Lookup {
        const char* key;
        int status;
        const char* first;  // the entry found, or the one the next read returns after a miss
    };
    const Lookup lookups[] = {
        {"ROSSI", 0, " 99"},
        {"ROSSI      ", 0, " 99"},        // trailing blanks are not significant
        {"VERDIANT", 0, " 50"},           // the key holds eight characters
        {"VERDIANTONIO", 0, " 50"},       // a longer key is cut to eight
        {"", 0, " 7"},                    // blank values are entries too
        {"ROS", 1, " 99"},                // first letters: the next read gives the first greater name
        {"C", 1, " 99"},
        {"ZZZ", 1, ""},
    };
    for (const Lookup& l : lookups) {
        const auto [status, key] = get(1, ReadMode::Equal, QString::fromLatin1(l.key));
        EXPECT_EQ(status, l.status) << l.key;
        const QString found = status == 0 ? key : get(1, ReadMode::Next).second;
        EXPECT_EQ(found, QString::fromLatin1(l.first)) << l.key;
    }
    QString indexKey, primaryKey;
    ASSERT_EQ(VmxGet(handle, 1, ReadMode::Equal, QStringLiteral("VERDIANTONIO"), indexKey, primaryKey, read), 0);
    EXPECT_EQ(indexKey, QStringLiteral("VERDIANT"));
    EXPECT_EQ(primaryKey, QStringLiteral(" 50"));
    EXPECT_EQ(read.Name, QStringLiteral("VERDIANTONIO"));
}

TEST_F(ArchiveEngine, RewritesKeepOrMoveThePlaceAmongEqualKeys)
{
    ASSERT_EQ(put(QStringLiteral("A"), QStringLiteral("X")), 0);
    ASSERT_EQ(put(QStringLiteral("B"), QStringLiteral("X")), 0);
    ASSERT_EQ(put(QStringLiteral("C"), QStringLiteral("X")), 0);
    ASSERT_EQ(put(QStringLiteral("A"), QStringLiteral("X"), 5, WriteMode::Replace), 0);  // same key: stays first
    EXPECT_EQ(scan(1), (QStringList{"A", "B", "C"}));
    ASSERT_EQ(get(1, ReadMode::Equal, QStringLiteral("X")).first, 0);
    EXPECT_EQ(read.Amount, 5);  // the data changed all the same
    ASSERT_EQ(put(QStringLiteral("B"), QStringLiteral("Y"), 0, WriteMode::Write), 0);
    ASSERT_EQ(put(QStringLiteral("B"), QStringLiteral("X"), 0, WriteMode::Write), 0);   // back to X: now last
    EXPECT_EQ(scan(1), (QStringList{"A", "C", "B"}));
}

TEST_F(ArchiveEngine, WriteModes)
{
    EXPECT_EQ(put(QStringLiteral("K1"), QStringLiteral("FIRST"), 1, WriteMode::Insert), 0);
    EXPECT_EQ(put(QStringLiteral("K1"), QStringLiteral("SECOND"), 2, WriteMode::Insert), ArchiveStatus::KeyExists);
    ASSERT_EQ(get(0, ReadMode::Equal, QStringLiteral("K1")).first, 0);
    EXPECT_EQ(read.Name, QStringLiteral("FIRST"));  // the refused insert wrote nothing
    EXPECT_EQ(get(1, ReadMode::Equal, QStringLiteral("SECOND")).first, 1);

    EXPECT_EQ(put(QStringLiteral("K1"), QStringLiteral("THIRD"), 3, WriteMode::Replace), 0);
    EXPECT_EQ(put(QStringLiteral("K2"), QStringLiteral("NONE"), 4, WriteMode::Replace), ArchiveStatus::NotFound);
    EXPECT_EQ(get(0, ReadMode::Equal, QStringLiteral("K2")).first, 1);  // nothing written under a missing key

    EXPECT_EQ(put(QStringLiteral("K2"), QStringLiteral("NEW"), 5, WriteMode::Write), 0);
    EXPECT_EQ(put(QStringLiteral("K2"), QStringLiteral("NEWER"), 6, WriteMode::Write), 0);
    ASSERT_EQ(get(0, ReadMode::Equal, QStringLiteral("K2")).first, 0);
    EXPECT_EQ(read.Name, QStringLiteral("NEWER"));
    EXPECT_EQ(read.Amount, 6);
    EXPECT_EQ(scan(1), (QStringList{"K2", "K1"}));

    EXPECT_EQ(VmxDelete(handle, QStringLiteral("K1")), 0);
    EXPECT_EQ(VmxDelete(handle, QStringLiteral("K1")), ArchiveStatus::NotFound);
    EXPECT_EQ(scan(0), QStringList{"K2"});
}

TEST_F(ArchiveEngine, MembersRewrittenInPlaceKeepWhatTheRecordHoldsElse)
{
    ASSERT_EQ(put(QStringLiteral("K1"), QStringLiteral("PRIMO"), 1), 0);
    ASSERT_EQ(put(QStringLiteral("K2"), QStringLiteral("SECONDO"), 2), 0);
    Person figures;
    figures.Name = QStringLiteral("ALTRO");
    figures.Town = QStringLiteral("Forlì");
    figures.Amount = 99.5;
    const int amount[] = {3};
    const int town[] = {2};
    const int name[] = {1};  // a secondary key: its index would not follow

    // Only inside a unit, only members that are no key, only records that are there.
    EXPECT_EQ(VmxPutMembers(handle, QStringLiteral("K1"), figures, amount), ArchiveStatus::IoError);
    ASSERT_EQ(VmxBeginWork(), 0);
    EXPECT_EQ(VmxPutMembers(handle, QStringLiteral("K1"), figures, name), ArchiveStatus::IoError);
    EXPECT_EQ(VmxPutMembers(handle, QStringLiteral("K9"), figures, amount), ArchiveStatus::NotFound);
    ASSERT_EQ(VmxCommitWork(), 0);

    ASSERT_EQ(VmxBeginWork(), 0);
    // A record read by its key, then changed by another write before the rewrite of its amount:
    // the rewrite starts from the record as that write left it, not as it was read.
    ASSERT_EQ(get(0, ReadMode::Equal, QStringLiteral("K1")).first, 0);
    ASSERT_EQ(put(QStringLiteral("K1"), QStringLiteral("PRIMO"), 5), 0);
    EXPECT_EQ(VmxPutMembers(handle, QStringLiteral("K1"), figures, town), 0);
    // One read, then the rewrite of another record.
    ASSERT_EQ(get(0, ReadMode::Equal, QStringLiteral("K1")).first, 0);
    EXPECT_EQ(VmxPutMembers(handle, QStringLiteral("K2"), figures, amount), 0);
    // One read, then two rewrites of it.
    ASSERT_EQ(get(0, ReadMode::Equal, QStringLiteral("K2")).first, 0);
    figures.Amount = 12;
    EXPECT_EQ(VmxPutMembers(handle, QStringLiteral("K2"), figures, amount), 0);
    EXPECT_EQ(VmxPutMembers(handle, QStringLiteral("K2"), figures, town), 0);
    ASSERT_EQ(VmxCommitWork(), 0);

    struct Expected {
        const char* key;
        const char* name;
        QString town;
        double amount;
    };
    const Expected expected[] = {{"K1", "PRIMO", QStringLiteral("Forlì"), 5}, {"K2", "SECONDO", QStringLiteral("Forlì"), 12}};
    for (const Expected& e : expected) {
        ASSERT_EQ(get(0, ReadMode::Equal, QString::fromLatin1(e.key)).first, 0) << e.key;
        EXPECT_EQ(read.Name, QString::fromLatin1(e.name)) << e.key;
        EXPECT_EQ(read.Town, e.town) << e.key;
        EXPECT_EQ(read.Amount, e.amount) << e.key;
        EXPECT_EQ(read.Marks, (std::array<std::int16_t, 3>{1, -2, 3})) << e.key;
    }
    EXPECT_EQ(scan(1), (QStringList{"K1", "K2"}));

    // A unit rolled back leaves the record as it was.
    ASSERT_EQ(VmxBeginWork(), 0);
    figures.Amount = 1000;
    EXPECT_EQ(VmxPutMembers(handle, QStringLiteral("K2"), figures, amount), 0);
    ASSERT_EQ(VmxRollbackWork(), 0);
    ASSERT_EQ(get(0, ReadMode::Equal, QStringLiteral("K2")).first, 0);
    EXPECT_EQ(read.Amount, 12);
}

TEST_F(ArchiveEngine, ScanDeletingEachEntryVisitsAll)
{
    for (int i = 0; i < 40; ++i)
        ASSERT_EQ(put(QStringLiteral("%1").arg(i, 8, 10, QChar(u'0')), QStringLiteral("SAME")), 0);
    VmxBOF(handle, 1);
    int visited = 0;
    for (auto r = get(1, ReadMode::Next); r.first == 0; r = get(1, ReadMode::Next)) {
        ASSERT_EQ(VmxDelete(handle, r.second), 0);
        ++visited;
    }
    EXPECT_EQ(visited, 40);
    EXPECT_TRUE(scan(0).isEmpty());
}

TEST_F(ArchiveEngine, ScanHandsOverTheEntriesOfAnIndexFromAKeyOn)
{
    const char* names[][2] = {{"00000005", "ROSSI"}, {"00000001", "BIANCHI"}, {"00000003", "VERDI"},
                              {"00000002", "ROSSI"}, {"00000004", "NERI"}};
    for (const auto& [key, personName] : names)
        ASSERT_EQ(put(QString::fromLatin1(key), QString::fromLatin1(personName), QString::fromLatin1(key).toDouble()), 0);

    struct Case {
        const char* from;
        int stopAfter;  // entries visited before the visit ends the scan; 0: never
        std::vector<int> members;
        QStringList visited;
        int status;
        const char* nextRead;  // the primary key a mode-2 read gives after the scan; "": none
    };
    const Case cases[] = {
        {"", 0, {}, {"00000001", "00000004", "00000005", "00000002", "00000003"}, 1, ""},
        {"ROSSI", 0, {}, {"00000005", "00000002", "00000003"}, 1, ""},
        {"P", 0, {1}, {"00000005", "00000002", "00000003"}, 1, ""},
        {"ZZZ", 0, {}, {}, 1, ""},
        {"", 2, {}, {"00000001", "00000004"}, 0, "00000005"},
        {"NERI", 1, {3}, {"00000004"}, 0, "00000005"},
    };
    for (const Case& c : cases) {
        QStringList visited;
        QStringList townsSeen;
        read.clear();
        read.Town = QStringLiteral("prima");
        const int status = VmxScan(handle, 1, QString::fromLatin1(c.from), read, [&](const QString& key) {
            visited << key;
            townsSeen << read.Town;
            EXPECT_EQ(read.Amount, c.members.empty() || c.members[0] == 3 ? key.toDouble() : 0) << key.toStdString();
            return visited.size() != c.stopAfter;
        }, c.members);
        EXPECT_EQ(status, c.status) << c.from;
        EXPECT_EQ(visited, c.visited) << c.from;
        // Members not asked for stay as they were during the scan; the last entry is whole after it.
        for (qsizetype i = 0; i < visited.size(); ++i)
            EXPECT_EQ(townsSeen[i], c.members.empty() ? QStringLiteral("Città ") + visited[i].trimmed() : QStringLiteral("prima")) << c.from;
        if (!visited.isEmpty()) {
            EXPECT_EQ(read.Town, QStringLiteral("Città ") + visited.back().trimmed()) << c.from;
            EXPECT_EQ(read.Amount, visited.back().toDouble()) << c.from;
            EXPECT_EQ(read.Marks, (std::array<std::int16_t, 3>{1, -2, 3})) << c.from;
        }
        EXPECT_EQ(get(1, ReadMode::Next).second, QString::fromLatin1(c.nextRead)) << c.from;
    }
}

// A scan told which entries to pass over by their first chosen member reads no more of them and
// visits the others whole in what it was asked; a record cut short is found also when passed over.
TEST_F(ArchiveEngine, ScanPassesOverTheEntriesItsFirstMemberRefuses)
{
    const char* names[][2] = {{"00000001", "ROSSI"}, {"00000002", "BIANCHI"}, {"00000003", "ROSSI"}, {"00000004", "NERI"}};
    for (const auto& [key, personName] : names)
        ASSERT_EQ(put(QString::fromLatin1(key), QString::fromLatin1(personName), QString::fromLatin1(key).toDouble()), 0);
    static constexpr int Members[] = {1, 3};
    QStringList visited, refused;
    read.clear();
    read.Town = QStringLiteral("prima");
    const auto admits = [&] {
        const bool admitted = read.Name != QStringLiteral("ROSSI");
        if (!admitted)
            refused << read.Name;
        return admitted;
    };
    const int status = VmxScan(handle, 0, QString(), read, [&](const QString& key) {
        visited << key;
        EXPECT_EQ(read.Amount, key.toDouble());
        EXPECT_EQ(read.Town, QStringLiteral("prima"));
        return true;
    }, Members, admits);
    EXPECT_EQ(status, ArchiveStatus::NotFound);
    EXPECT_EQ(visited, (QStringList{"00000002", "00000004"}));
    EXPECT_EQ(refused, (QStringList{"ROSSI", "ROSSI"}));
    EXPECT_EQ(read.Name, QStringLiteral("NERI"));
    EXPECT_EQ(read.Town, QStringLiteral("Città 00000004"));

    // The first entry's record loses its last bytes, part of a member asked for: the scan stops there.
    VmxClose(handle);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(archive_files::filePath(name, archive_files::DataExt).toUtf8().constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE records SET data = substr(data, 1, length(data) - 10) WHERE pk = '00000001'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    ASSERT_EQ(VmxOpen(name, 0, 3, handle), 0);
    visited.clear();
    EXPECT_EQ(VmxScan(handle, 0, QString(), read, [&](const QString& key) {
        visited << key;
        return true;
    }, Members, admits), ArchiveStatus::IoError);
    EXPECT_TRUE(visited.isEmpty());
}

// Long scans read past their first thousand entries through a narrower page cache when they follow
// the order the records are stored in, and keep the large one when they do not: either way every
// entry still comes in index order whole, a scan stopped there leaves the position after it, and the
// archive reads and writes as before once the scan is over.
TEST_F(ArchiveEngine, ALongScanHandsOverEveryEntryAndLeavesTheArchiveAsBefore)
{
    constexpr int Count = 2500;
    const auto keyOf = [](int i) { return QStringLiteral("%1").arg(i, 8, 10, QChar(u'0')); };
    VmxBeginWork();
    for (int i = 1; i <= Count; ++i)
        ASSERT_EQ(put(keyOf(i), QStringLiteral("N%1").arg(Count - i, 5, 10, QChar(u'0')), i), 0);
    ASSERT_EQ(VmxCommitWork(), 0);

    // The primary key follows the stored order; the names, stored in the reverse of theirs, do not.
    const auto recordAt = [&](int index, int n) { return index == 0 ? n : Count + 1 - n; };
    for (const int index : {0, 1}) {
        for (const int stopAfter : {0, 1500}) {
            int visited = 0;
            bool inOrder = true;
            const int status = VmxScan(handle, index, QString(), read, [&](const QString& key) {
                ++visited;
                inOrder = inOrder && key == keyOf(recordAt(index, visited)) && read.Amount == recordAt(index, visited);
                return visited != stopAfter;
            });
            EXPECT_TRUE(inOrder) << index << ' ' << stopAfter;
            EXPECT_EQ(visited, stopAfter == 0 ? Count : stopAfter) << index;
            EXPECT_EQ(status, stopAfter == 0 ? 1 : 0) << index;
            EXPECT_EQ(get(index, ReadMode::Next).second, stopAfter == 0 ? QString() : keyOf(recordAt(index, stopAfter + 1))) << index;
        }
    }
    ASSERT_EQ(put(keyOf(Count + 1), QStringLiteral("A"), 7), 0);
    VmxBOF(handle, 1);
    EXPECT_EQ(get(1, ReadMode::Next).second, keyOf(Count + 1));
    EXPECT_EQ(scan(0).size(), Count + 1);
}

TEST_F(ArchiveEngine, ReadAheadNeverHidesAWriteOfAnotherHandle)
{
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(put(QStringLiteral("%1").arg(i * 2, 8, 10, QChar(u'0')), QStringLiteral("N")), 0);
    ArchiveHandle other = 0;
    ASSERT_EQ(VmxOpen(name, 0, 3, other), 0);
    Person p;
    QString indexKey, primaryKey;
    VmxBOF(handle, 0);
    ASSERT_EQ(get(0, ReadMode::Next).second, QStringLiteral("00000000"));
    ASSERT_EQ(get(0, ReadMode::Next).second, QStringLiteral("00000002"));  // a read-ahead now holds more entries
    p.Name = QStringLiteral("INSERTED");
    ASSERT_EQ(VmxPut(other, QStringLiteral("00000003"), p, WriteMode::Insert), 0);
    p.Name = QStringLiteral("CHANGED");
    ASSERT_EQ(VmxPut(other, QStringLiteral("00000004"), p, WriteMode::Write), 0);
    EXPECT_EQ(get(0, ReadMode::Next).second, QStringLiteral("00000003"));
    EXPECT_EQ(get(0, ReadMode::Next).second, QStringLiteral("00000004"));
    EXPECT_EQ(read.Name, QStringLiteral("CHANGED"));
    VmxClose(other);
}

TEST_F(ArchiveEngine, FilesNamesAndMissingArchives)
{
    ArchiveHandle h = 0;
    EXPECT_EQ(VmxOpen(dir.archive(QStringLiteral("nothere")), 0, 3, h), ArchiveStatus::Missing);
    EXPECT_EQ(h, 0);
    for (const char* ext : {".ISM", ".ISD", ".ISF"})
        EXPECT_TRUE(QFile::exists(dir.path() + QStringLiteral("PP") + QString::fromLatin1(ext))) << ext;

    // Names compare without regard to case.
    ASSERT_EQ(VmxCreate(dir.archive(QStringLiteral("cx")), 50, 0, 0, 0, QStringLiteral("$,#")), 0);
    ASSERT_EQ(VmxOpen(dir.archive(QStringLiteral("CX")), 0, 3, h), 0);
    VmxClose(h);

    EXPECT_EQ(VmxKill(dir.archive(QStringLiteral("Cx"))), 0);
    EXPECT_EQ(VmxOpen(dir.archive(QStringLiteral("cx")), 0, 3, h), ArchiveStatus::Missing);
    EXPECT_EQ(VmxKill(dir.archive(QStringLiteral("cx"))), ArchiveStatus::Missing);

    EXPECT_EQ(VmxCreate(dir.archive(QStringLiteral("bad")), 8, 0, 0, 0, QStringLiteral("x8#")), ArchiveStatus::IoError);
    EXPECT_FALSE(archive_files::exists(dir.archive(QStringLiteral("bad"))));
}

TEST_F(ArchiveEngine, LostDefinitionOrLockFileIsMadeAgainNeverTheRecords)
{
    ASSERT_EQ(put(QStringLiteral("K1"), QStringLiteral("KEPT")), 0);
    VmxClose(handle);
    for (const char* lost : {".ISF", ".ISM"}) {
        ASSERT_TRUE(QFile::remove(dir.path() + QStringLiteral("PP") + QString::fromLatin1(lost)));
        ASSERT_EQ(VmxOpen(name, 0, 3, handle), 0) << lost;
        EXPECT_EQ(get(0, ReadMode::Equal, QStringLiteral("K1")).first, 0) << lost;
        EXPECT_EQ(read.Name, QStringLiteral("KEPT"));
        EXPECT_TRUE(archive_files::exists(name)) << lost;
        VmxClose(handle);
    }
    ASSERT_TRUE(QFile::remove(dir.path() + QStringLiteral("PP.ISD")));
    EXPECT_EQ(VmxOpen(name, 0, 3, handle), ArchiveStatus::Missing);
}

TEST_F(ArchiveEngine, RebuildRestoresIndexesAndAnswersEof)
{
    ASSERT_EQ(put(QStringLiteral("2"), QStringLiteral("B")), 0);
    ASSERT_EQ(put(QStringLiteral("1"), QStringLiteral("A")), 0);
    VmxClose(handle);
    QString text;
    int a = 0, b = 0;
    EXPECT_EQ(VTMakeMap(dir.path() + QStringLiteral("pp.isd"), 0, a), 0);
    EXPECT_EQ(VTRebuild(dir.path() + QStringLiteral("PP.ISD"), text, 0, a, b), 0);
    EXPECT_EQ(text, QStringLiteral("-EOF-,"));
    ASSERT_EQ(VmxOpen(name, 0, 3, handle), 0);
    EXPECT_EQ(scan(1), (QStringList{"1", "2"}));
    EXPECT_EQ(VTRebuild(dir.path() + QStringLiteral("none.isd"), text, 0, a, b), ArchiveStatus::Missing);
}

TEST_F(ArchiveEngine, RecordOfAnotherLayoutIsRefused)
{
    DynamicRecord other(*FieldSpec::parse(QStringLiteral("$,$")));
    QString indexKey, primaryKey;
    EXPECT_EQ(VmxPut(handle, QStringLiteral("K"), other, WriteMode::Write), ArchiveStatus::IoError);
    EXPECT_EQ(VmxGet(handle, 0, ReadMode::Next, QString(), indexKey, primaryKey, other), ArchiveStatus::IoError);
    EXPECT_EQ(VmxGet(handle, 2, ReadMode::Next, QString(), indexKey, primaryKey, read), ArchiveStatus::IoError);
    EXPECT_EQ(VmxGet(handle, 0, 3, QString(), indexKey, primaryKey, read), ArchiveStatus::IoError);
}

// The program ends as any program does, its statics destroyed with a connection still kept and a
// handle still open, in a data folder named with a doubled "/": the engine's own names of its
// files then differ from the folder as written, so that closing them looks it up by its real path.
// The kept connections are let go first, as the company choice does, before any file is looked at.
[[noreturn]] void endWithConnectionsStillOpen(const QString& dataFolder)
{
    DataPath = dataFolder + u'/';
    VmxCloseKeptConnections();
    const QString kept = DataPath + QStringLiteral("KEPT");
    const QString open = DataPath + QStringLiteral("OPEN");
    ArchiveHandle closed = 0;
    ArchiveHandle stillOpen = 0;
    const bool ready = VmxCreate(kept, 8, 0, 0, 0, QString::fromLatin1(PeopleSpec)) == 0
        && VmxCreate(open, 8, 0, 0, 0, QString::fromLatin1(PeopleSpec)) == 0 && VmxOpen(kept, 0, 3, closed) == 0
        && VmxClose(closed) == 0 && VmxOpen(open, 0, 3, stillOpen) == 0;
    std::exit(ready ? 0 : 2);
}

TEST(ArchiveEngineAtExit, ConnectionsStillOpenAtTheEndCloseCleanlyUnderADataFolderNamedWithDoubleSlash)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, its statics made in its own order
    TempDataDir dir;
    EXPECT_EXIT(endWithConnectionsStillOpen(dir.path()), ::testing::ExitedWithCode(0), "");
}

} // namespace
