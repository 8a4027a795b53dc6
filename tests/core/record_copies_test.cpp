#include "core/archives/ProgramArchives.h"
#include "core/archives/RecordCopies.h"

#include <gtest/gtest.h>

namespace {

// Fills every element of every member with a value that tells the record apart.
void fill(Record& record, const QString& mark, double number)
{
    for (int m = 1; m <= record.memberCount(); ++m) {
        FieldRef f = record.field(m);
        for (int i = 0; i < f.count; ++i) {
            switch (f.type) {
            case FieldType::Text: f.texts()[i] = mark + QString::number(m) + u'.' + QString::number(i); break;
            case FieldType::Double: f.doubles()[i] = number + m; break;
            case FieldType::Int16: f.int16s()[i] = std::int16_t(number + m); break;
            case FieldType::Int32: f.int32s()[i] = std::int32_t(number + m); break;
            }
        }
    }
}

// The element as text, to compare members of any type.
QString element(const Record& record, int member, int i)
{
    const FieldRef f = record.field(member);
    switch (f.type) {
    case FieldType::Text: return f.texts()[i];
    case FieldType::Double: return QString::number(f.doubles()[i]);
    case FieldType::Int16: return QString::number(f.int16s()[i]);
    case FieldType::Int32: return QString::number(f.int32s()[i]);
    }
    return {};
}

// Checks that exactly the elements `copied` says came from the read buffer.
template <class R, class Copied>
void expectCopied(R& read, R& write, void (*copy)(), Copied copied)
{
    fill(read, "r", 100);
    fill(write, "w", 500);
    const R before = write;
    copy();
    for (int m = 1; m <= read.memberCount(); ++m) {
        for (int i = 0; i < read.field(m).count; ++i) {
            const QString expected = copied(m, i) ? element(read, m, i) : element(before, m, i);
            EXPECT_EQ(element(write, m, i), expected) << "member " << m << " element " << i;
        }
    }
}

TEST(RecordCopies, EachCopiesItsMembersAndLeavesTheRest)
{
    expectCopied(AccountArchive.Read, AccountArchive.Write, CopyAccountRecordForWrite,
                 [](int m, int i) { return m < 60 || (i >= 1 && i <= 30); });
    expectCopied(CustomerRemittanceSchedule.Read, CustomerRemittanceSchedule.Write, CopyCustomerScheduleRecordForWrite,
                 [](int m, int) { return m <= 7; });
    expectCopied(SupplierSchedule.Read, SupplierSchedule.Write, CopySupplierScheduleRecordForWrite,
                 [](int m, int) { return m <= 8; });
    expectCopied(FixedAssetArchive.Read, FixedAssetArchive.Write, CopyFixedAssetRecordForWrite, [](int, int) { return true; });
}

// Texts are copied by value: changing the write buffer afterwards leaves the read buffer alone.
TEST(RecordCopies, TextsAreCopiedByValue)
{
    AccountArchive.Read.Name = "Cliente";
    CopyAccountRecordForWrite();
    AccountArchive.Write.Name += " variato";
    EXPECT_EQ(AccountArchive.Read.Name, "Cliente");
}

} // namespace
