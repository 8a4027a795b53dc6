// Changing the chosen company's name, address, town and VAT number.
#include "CompanyListFixture.h"
#include "company/CompanyData.h"

namespace {

// Follows changes to a stored company through both places its data lives: the record in the list
// archive and the run-wide copy in CompanyArchive.Read. SetUp first writes AD through the base
// fixture, then names it in CompanyCode and reads it into that copy, so the two start out equal.
// One test follows accepted changes into both places, the other checks that refusals alter
// neither.
class CompanyData : public CompanyListFixture {
protected:
    void SetUp() override
    {
        CompanyListFixture::SetUp();
        putCompany(QStringLiteral("AD"), QStringLiteral("Rossi srl"), 1, 1, QStringLiteral("$argon2id$stored"));
        CompanyCode = QStringLiteral("AD");
        ReadChosenCompanyRecord();
    }
};

TEST_F(CompanyData, StoresTheDataAndKeepsFlagsAndPassword)
{
    // The name is unchanged here: the company's own entry in the list must not count as a name
    // already taken.
    EXPECT_EQ(StoreCompanyData({"Rossi srl", "Via Po 2", "Torino", "01234567890"}, QStringLiteral("Rossi srl")),
              CompanyDataOutcome::Stored);
    CompanyRecord stored = company(QStringLiteral("AD"));
    EXPECT_EQ(stored.Address, QStringLiteral("Via Po 2"));
    EXPECT_EQ(stored.Town, QStringLiteral("Torino"));
    EXPECT_EQ(stored.VatNumber, QStringLiteral("01234567890"));
    // The flags and the password are not part of the input, so they survive only if the store
    // carries them over from the old record.
    EXPECT_EQ(stored.CodeUsed, 1);
    EXPECT_EQ(stored.Active, 1);
    EXPECT_EQ(stored.Password, QStringLiteral("$argon2id$stored"));

    EXPECT_EQ(StoreCompanyData({" Rossi & figli srl ", "", "", ""}, QStringLiteral("Rossi srl")),
              CompanyDataOutcome::Stored);
    stored = company(QStringLiteral("AD"));
    EXPECT_EQ(stored.Name, QStringLiteral(" Rossi & figli srl "));  // as typed
    EXPECT_EQ(CompanyArchive.Read.Name, stored.Name);
    EXPECT_EQ(CompanyArchive.Read.Address, QString());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CompanyData, BlankOrTakenNameIsRefused)
{
    const QStringList before = dumped(QStringLiteral("dataz"));
    struct Case {
        const char* name;
        CompanyDataOutcome outcome;
        const char* message;
    };
    for (const Case& c : {Case{"   ", CompanyDataOutcome::NameMissing, "La ragione sociale non è stata inserita"},
                          Case{"Azienda di prova", CompanyDataOutcome::NameTaken, "Ragione sociale già registrata"}}) {
        messages.shown.clear();
        EXPECT_EQ(StoreCompanyData({QLatin1String(c.name), "Via Po 2", "", ""}, QStringLiteral("Rossi srl")), c.outcome);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("Errore"));
        // Both refused calls carried "Via Po 2", so an address still empty shows that typed data
        // did not slip into the run-wide copy.
        EXPECT_EQ(CompanyArchive.Read.Name, QStringLiteral("Rossi srl"));
        EXPECT_EQ(CompanyArchive.Read.Address, QString());
    }
    EXPECT_EQ(dumped(QStringLiteral("dataz")), before);
}

} // namespace
