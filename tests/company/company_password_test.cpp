// Company passwords: kept as a salted slow hash, checked trimmed and case-sensitive, changed and removed.
#include "CompanyListFixture.h"
#include "company/CompanyPassword.h"
#include "company/PasswordChange.h"

#include <QDirIterator>
#include <QFile>

namespace {

// Exercises the password hash alone, then the change of a company's password on top of it. The
// hash is checked by matching typed texts against a stored form, since two hashes of one password
// differ and cannot be compared directly. The fixture tests choose company AB and load its record,
// then let each stored password decide which typed text is accepted next. They compare the list
// archive with CompanyArchive.Read, because a change has to reach both.
TEST(CompanyPassword, StoredFormIsASaltedHashThatChecksTheTypedPassword)
{
    const QString password = QStringLiteral("Segreto123456Xy");  // 15 characters
    const QString stored = HashCompanyPassword(password);
    ASSERT_FALSE(stored.isEmpty());
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_FALSE(stored.contains(password));
    EXPECT_NE(HashCompanyPassword(password), stored);  // salted: never the same twice

    EXPECT_TRUE(CompanyPasswordMatches(stored, password));
    EXPECT_TRUE(CompanyPasswordMatches(stored, QStringLiteral("  Segreto123456Xy ")));  // trimmed
    EXPECT_FALSE(CompanyPasswordMatches(stored, QStringLiteral("segreto123456xy")));    // case differs
    EXPECT_FALSE(CompanyPasswordMatches(stored, QStringLiteral("Segreto123456X")));
    EXPECT_FALSE(CompanyPasswordMatches(stored, QString()));
    // Guards against a fallback to plain comparison: the two texts are equal, and the match must
    // still fail because the first is not a hash.
    EXPECT_FALSE(CompanyPasswordMatches(QStringLiteral("Segreto123456Xy"), password));  // a clear text is no stored form
}

// AB starts without a password. Its code and record are put in the run-wide values because the
// functions under test receive just the typed texts and must learn from there which company is
// meant.
class PasswordChange : public CompanyListFixture {
protected:
    void SetUp() override
    {
        CompanyListFixture::SetUp();
        CompanyCode = QStringLiteral("AB");
        CompanyArchive.Read = company(CompanyCode);
    }
};

TEST_F(PasswordChange, SetsChangesAndRemovesThePasswordWithoutKeepingItInTheClear)
{
    EXPECT_TRUE(CurrentPasswordAccepted(QStringLiteral("anything")));  // no password yet
    ASSERT_TRUE(StoreNewCompanyPassword(QStringLiteral("Zelpa2026"), QStringLiteral("Zelpa2026")));
    const CompanyRecord stored = company(QStringLiteral("AB"));
    EXPECT_EQ(stored.Name, QStringLiteral("Azienda di prova"));
    EXPECT_EQ(stored.CodeUsed, 1);
    EXPECT_EQ(stored.Active, 1);
    EXPECT_EQ(CompanyArchive.Read.Password, stored.Password);
    EXPECT_TRUE(CompanyPasswordMatches(stored.Password, QStringLiteral("Zelpa2026")));

    // No file of the data directory holds the password.
    VmxFlush(CompanyArchive.Handle);
    // The scan runs after the flush, and while the password is still set, so that it reads files
    // that already hold the new record.
    QDirIterator files(dir.path(), QDir::Files);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains("Zelpa2026")) << file.fileName().toStdString();
    }

    EXPECT_FALSE(CurrentPasswordAccepted(QStringLiteral("zelpa2026")));
    // The trailing space is trimmed before the check, while the lower-case z of the line above is
    // enough to refuse.
    EXPECT_TRUE(CurrentPasswordAccepted(QStringLiteral("Zelpa2026 ")));
    ASSERT_TRUE(StoreNewCompanyPassword(QStringLiteral("Nuova"), QStringLiteral("Nuova")));
    EXPECT_FALSE(CurrentPasswordAccepted(QStringLiteral("Zelpa2026")));
    EXPECT_TRUE(CurrentPasswordAccepted(QStringLiteral("Nuova")));

    // Two empty texts are equal, so they pass the confirmation and remove the password instead of
    // storing the hash of an empty one.
    ASSERT_TRUE(StoreNewCompanyPassword(QString(), QString()));
    EXPECT_TRUE(company(QStringLiteral("AB")).Password.isEmpty());
    EXPECT_TRUE(CompanyArchive.Read.Password.isEmpty());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PasswordChange, DifferentConfirmationWritesNothing)
{
    // The two texts differ only in the case of one letter, so the confirmation has to be compared
    // case-sensitively.
    EXPECT_FALSE(StoreNewCompanyPassword(QStringLiteral("Uno"), QStringLiteral("uno")));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("La nuova password e la conferma password non sono uguali"));
    EXPECT_EQ(messages.shown[0].style, 48);
    EXPECT_EQ(messages.shown[0].title, QString());
    EXPECT_TRUE(company(QStringLiteral("AB")).Password.isEmpty());
    EXPECT_TRUE(CompanyArchive.Read.Password.isEmpty());
}

} // namespace
