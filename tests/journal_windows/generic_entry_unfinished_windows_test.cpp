// A generic entry whose posting cannot complete: another copy of the program, a real process,
// holds a lock the posting needs and never lets it go, or the journal cannot be opened. The
// posting ends with its message instead of waiting for ever, nothing is written, and the typed
// entry stays in the window, to be posted once the way is free.
#include "JournalWindowFixture.h"

#include "accounts/windows/AccountWindows.h"
#include "core/isam/ArchiveFiles.h"
#include "journal/windows/MCMG.h"
#include "support/LockHolder.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>


namespace {

class UnfinishedPostings : public JournalWindowTest {
protected:
    void SetUp() override
    {
        JournalWindowTest::SetUp();
        RegisterAccountWindows();
        SetOtherCopiesPatience(300);
        SetWorkWaitLimit(50);
    }
    void TearDown() override
    {
        SetOtherCopiesPatience(60000);
        SetWorkWaitLimit(1000);
    }

    void typeEntry(MCMG* window)
    {
        type(window, QStringLiteral("text1"), QStringLiteral("1503") + year());
        type(window, QStringLiteral("text2"), QStringLiteral("12"));
        type(window, QStringLiteral("text4"), QStringLiteral("Giroconto"));
        type(window, QStringLiteral("conto(0)"), QStringLiteral("Iva acquisti"));
        type(window, QStringLiteral("dare(0)"), QStringLiteral("250"));
        type(window, QStringLiteral("conto(1)"), QStringLiteral("Iva vendite"));
        type(window, QStringLiteral("avere(1)"), QStringLiteral("250"));
    }
    void confirm(MCMG* window) { QTest::mouseClick(find<QPushButton>(window, QStringLiteral("command1")), Qt::LeftButton); }
    void expectTypedEntryKept(MCMG* window)
    {
        EXPECT_EQ(find<QLineEdit>(window, QStringLiteral("text4"))->text(), QStringLiteral("Giroconto"));
        EXPECT_EQ(find<QLineEdit>(window, QStringLiteral("conto(0)"))->text(), QStringLiteral("Iva acquisti"));
        EXPECT_EQ(find<QLineEdit>(window, QStringLiteral("conto(1)"))->text(), QStringLiteral("Iva vendite"));
        EXPECT_EQ(dump("mc").size(), 1) << "nothing but the dump's heading";
    }
};

// Where another copy holds its lock: the archive and key, and the archive as the message names it.
struct HeldLock {
    const char* what;
    const ArchiveDefinition* archive;
    const char* key;
    const char* archiveName;
};

std::ostream& operator<<(std::ostream& out, const HeldLock& held)
{
    return out << held.what;
}

class LockNeverLetGo : public UnfinishedPostings, public ::testing::WithParamInterface<HeldLock> {};

TEST_P(LockNeverLetGo, EndsThePostingWithItsMessageAndTheEntryStays)
{
    const HeldLock& c = GetParam();
    auto* window = show(new MCMG);
    typeEntry(window);
    LockHolder holder(*c.archive, QLatin1String(c.key));
    ASSERT_TRUE(holder.holds());
    messages.shown.clear();
    confirm(window);
    ASSERT_EQ(messages.shown.size(), 2u) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("La registrazione non è stata effettuata: l'archivio \"%1\" è in uso da un'altra copia del programma, "
                             "che non lo ha lasciato per un secondo. Riprovare più tardi; se l'attesa si ripete, chiudere il "
                             "programma sull'altra postazione.")
                  .arg(QLatin1String(c.archiveName)));
    EXPECT_TRUE(messages.shown[1].text.startsWith(QStringLiteral("Errore:  3\r"))) << messages.shown[1].text.toStdString();
    expectTypedEntryKept(window);

    // Once the other copy let go, the same entry is posted as typed.
    EXPECT_TRUE(holder.letGo());
    messages.shown.clear();
    confirm(window);
    EXPECT_EQ(messages.texts(), QStringList());
    const QStringList lines = dump("mc");
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[1].contains(QStringLiteral("| 00011 | 250 | 0 | 1 | Giroconto  |"))) << lines[1].toStdString();
    window->close();
}

const HeldLock HeldLocks[] = {
    // The posting lock, waited for before the unit of work.
    {"the journal-line counter", &ArchiveDefs::CounterArchive, "mc", "progressivi"},
    // An account's balances, waited for inside the unit, which gives way and runs again.
    {"an account of the entry", &ArchiveDefs::AccountArchive, "00011", "piano conti"},
};

INSTANTIATE_TEST_SUITE_P(ByAnotherCopy, LockNeverLetGo, ::testing::ValuesIn(HeldLocks));

// The journal's records file emptied under the window: the posting tells once which file and why,
// a second confirm says nothing more, and the typed entry stays.
TEST_F(UnfinishedPostings, AJournalThatCannotBeOpenedIsToldOnceAndTheEntryStays)
{
    auto* window = show(new MCMG);
    typeEntry(window);
    const QString records = archive_files::filePath(ArchiveFullName(ArchiveDefs::JournalArchive), archive_files::DataExt);
    ASSERT_TRUE(QFile::remove(records));
    QFile emptied(records);
    ASSERT_TRUE(emptied.open(QIODevice::WriteOnly));
    emptied.close();
    messages.shown.clear();
    confirm(window);
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("L'archivio \"mov. contabili\" non può essere aperto: il suo file \"%1\" è vuoto e non contiene "
                                         "l'archivio. Spostarlo altrove, e ripristinare l'archivio da un backup.")
                              .arg(records)});
    confirm(window);
    EXPECT_EQ(messages.shown.size(), 1u) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(find<QLineEdit>(window, QStringLiteral("text4"))->text(), QStringLiteral("Giroconto"));
    EXPECT_EQ(find<QLineEdit>(window, QStringLiteral("avere(1)"))->text(), QStringLiteral("250,00"));
    EXPECT_EQ(QFileInfo(records).size(), 0) << "nothing written over it";
    window->close();
}

} // namespace
