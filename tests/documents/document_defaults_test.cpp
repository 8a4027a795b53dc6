// The choices a document window remembers per account in "nx", kept by code, shown by name.
#include "DocumentFixture.h"

#include "documents/DocumentDefaults.h"

namespace {

using DocumentDefaultsTest = DocumentFixture;

TEST_F(DocumentDefaultsTest, DefaultsAreKeptByCodeAndGivenBackByName)
{
    EXPECT_EQ(DocumentDefaultsKey(QStringLiteral("FV"), QStringLiteral("Società Forlì")), QStringLiteral("FV00100"));
    EXPECT_FALSE(DocumentDefaultsKey(QStringLiteral("FV"), QStringLiteral("Nessuno")));
    EXPECT_FALSE(ReadDocumentDefaults(QStringLiteral("FV00100")));

    RememberDocumentDefaults(QStringLiteral("FV00100"), {QStringLiteral("Vendita merci"), QStringLiteral("01"), {}});
    RememberDocumentDefaults(QStringLiteral("CO00000"),
                             {QStringLiteral("Prestazioni di servizi"), QString(), QStringLiteral("Vendita merci")});
    EXPECT_EQ(records(ArchiveDefs::EntryDefaultsArchive),
              (QStringList{"CO00000 | 00102 |  | 00101 |  | 0 | 0", "FV00100 | 00101 | 01 |  |  | 0 | 0"}));
    EXPECT_EQ(ReadDocumentDefaults(QStringLiteral("FV00100")), (DocumentDefaults{QStringLiteral("Vendita merci"), QStringLiteral("01"), {}}));

    // Written again over what another window left in the buffer; a name no longer in the chart is
    // kept as no account.
    EntryDefaultsArchive.Write.Reserved4 = QStringLiteral("vecchio");
    RememberDocumentDefaults(QStringLiteral("FV00100"), {QStringLiteral("Non più"), QStringLiteral("02"), {}});
    EXPECT_EQ(records(ArchiveDefs::EntryDefaultsArchive)[1], QStringLiteral("FV00100 |  | 02 |  |  | 0 | 0"));
    EXPECT_EQ(ReadDocumentDefaults(QStringLiteral("FV00100")), (DocumentDefaults{{}, QStringLiteral("02"), {}}));

    // An account gone from the chart since: its name comes back empty.
    RememberDocumentDefaults(QStringLiteral("FV00100"), {QStringLiteral("Vendita merci"), QStringLiteral("01"), {}});
    ASSERT_EQ(VmxDelete(AccountArchive.Handle, QStringLiteral("00101")), 0);
    EXPECT_EQ(ReadDocumentDefaults(QStringLiteral("FV00100")), (DocumentDefaults{{}, QStringLiteral("01"), {}}));
}

} // namespace
