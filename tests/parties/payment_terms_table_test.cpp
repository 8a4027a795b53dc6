#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/InstalledArchives.h"
#include "core/archives/ProgramArchives.h"
#include "parties/PaymentTermsTable.h"
#include "support/ProgramCopies.h"
#include "support/ScriptedMessages.h"
#include "support/TempDataDir.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// The installed table holds ten terms under "0001" to "0010".
class PaymentTerms : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(InstallMissingGlobalArchives(), 0); }

    static PaymentTermsRecord term(const QString& description, const char* kind = "rd")
    {
        PaymentTermsRecord record;
        record.Description = description;
        record.Kind = QString::fromLatin1(kind);
        record.Instalments = 2;
        record.FirstInstalment = 1;
        record.DueDay = 30;
        return record;
    }

    // Every stored key with its description, in key order.
    static std::map<QString, QString> stored()
    {
        std::map<QString, QString> keys;
        OpenPaymentTermsArchive();
        QString indexKey, primaryKey;
        VmxBOF(PaymentTermsArchive.Handle, 0);
        while (VmxGet(PaymentTermsArchive.Handle, 0, ReadMode::Next, QString(), indexKey, primaryKey, PaymentTermsArchive.Read) == 0)
            keys[primaryKey] = PaymentTermsArchive.Read.Description;
        ClosePaymentTermsArchive();
        return keys;
    }

    static void remove(const QString& key)
    {
        OpenPaymentTermsArchive();
        ASSERT_EQ(VmxDelete(PaymentTermsArchive.Handle, key), 0);
        ClosePaymentTermsArchive();
    }

    TempDataDir dir;
    ScriptedMessagePresenter messages;
};

// A new term takes the lowest free key, a gap left by a deletion first; the list follows the
// descriptions' order.
TEST_F(PaymentTerms, NewTermsTakeTheLowestFreeKey)
{
    remove(QStringLiteral("0003"));
    ASSERT_EQ(InsertPaymentTerm(term(QStringLiteral("Bonifico 90 gg"))), PaymentTermInsertion::Stored);
    ASSERT_EQ(InsertPaymentTerm(term(QStringLiteral("  "))), PaymentTermInsertion::Stored);
    DeletePaymentTerm(QStringLiteral("Bonifico bancario"));  // "0010"
    ASSERT_EQ(InsertPaymentTerm(term(QStringLiteral("Assegno"), "")), PaymentTermInsertion::Stored);
    const auto keys = stored();
    EXPECT_EQ(keys.at(QStringLiteral("0003")), QStringLiteral("Bonifico 90 gg"));
    EXPECT_EQ(keys.at(QStringLiteral("0010")), QStringLiteral("Assegno"));
    EXPECT_EQ(keys.at(QStringLiteral("0011")), QStringLiteral("  "));
    EXPECT_EQ(keys.size(), 11u);
    const QStringList descriptions = PaymentTermDescriptions();
    EXPECT_EQ(descriptions.first(), QStringLiteral("  "));
    EXPECT_EQ(descriptions.at(1), QStringLiteral("Assegno"));
    EXPECT_TRUE(messages.shown.empty());
}

// A description stored meanwhile (by another copy) is refused under the lock and takes no key;
// deleting a description that is gone deletes nothing, and reading it is reported.
TEST_F(PaymentTerms, DescriptionsGoneOrTakenChangeNothing)
{
    EXPECT_EQ(InsertPaymentTerm(term(QStringLiteral("Ri.Ba. 60 gg f.m."))), PaymentTermInsertion::DescriptionTaken);
    EXPECT_TRUE(PaymentTermDescriptionTaken(QStringLiteral("Ri.Ba. 60 gg f.m.")));
    EXPECT_FALSE(PaymentTermDescriptionTaken(QStringLiteral("ri.ba. 60 gg f.m. ")));
    const auto before = stored();
    DeletePaymentTerm(QStringLiteral("Non esiste"));
    EXPECT_EQ(stored(), before);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(ReadPaymentTerm(QStringLiteral("Non esiste")));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.endsWith(QStringLiteral("Posizione:  1149"))) << messages.shown[0].text.toStdString();
    const std::optional<PaymentTermsRecord> read = ReadPaymentTerm(QStringLiteral("Ri.Ba. 30/60 gg f.m."));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Kind, QStringLiteral("rb"));
    EXPECT_EQ(read->Instalments, 2);
}

// With every key up to "2000" in use the write is refused and reported; nothing is stored.
TEST_F(PaymentTerms, AFullTableRefusesTheWrite)
{
    OpenPaymentTermsArchive();
    for (int n = 11; n <= 2000; ++n)
        ASSERT_EQ(VmxPut(PaymentTermsArchive.Handle, QStringLiteral("%1").arg(n, 4, 10, QChar(u'0')), term(QStringLiteral("T%1").arg(n)), WriteMode::Write), 0);
    ClosePaymentTermsArchive();
    EXPECT_EQ(InsertPaymentTerm(term(QStringLiteral("Ultimo"))), PaymentTermInsertion::Failed);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Errore:  2\rOperazione: registrazione dati\rArchivio: codici pag.\rPosizione:  1146"));
    EXPECT_FALSE(PaymentTermDescriptionTaken(QStringLiteral("Ultimo")));
}

// Four copies of the program insert ten terms each at once: all forty are stored under keys of
// their own.
TEST_F(PaymentTerms, CopiesInsertingAtOnceStoreEveryTerm)
{
    const int failed = RunInCopies(4, [](int copy) {
        for (int i = 0; i < 10; ++i) {
            if (InsertPaymentTerm(term(QStringLiteral("Copia %1 termine %2").arg(copy).arg(i))) != PaymentTermInsertion::Stored)
                return false;
        }
        return true;
    });
    EXPECT_EQ(failed, 0);
    const auto keys = stored();
    EXPECT_EQ(keys.size(), 50u);
    EXPECT_EQ(keys.rbegin()->first, QStringLiteral("0050"));
    std::set<QString> descriptions;
    for (const auto& [key, description] : keys)
        descriptions.insert(description);
    EXPECT_EQ(descriptions.size(), 50u);
}

} // namespace
