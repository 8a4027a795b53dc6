// The registration of a depreciable asset: the record it writes, its refusals, its key from the
// counter "ba" with taken keys skipped, and copies of the program registering at once or killed.
#include "AssetFixture.h"
#include "core/counters/CounterKeys.h"
#include "support/KilledCopies.h"
#include "support/ProgramCopies.h"

#include <QFile>

#include <set>

namespace {

using AssetRegistrationTest = AssetFixture;

// Follows one registration from the typed entry through planFor and RegisterAsset to the stored
// record read back by key. The description goes in with blanks on both sides and must be stored
// without them, while the other texts and figures must arrive as entered.
TEST_F(AssetRegistrationTest, AnAssetWithTheHalfFirstYearIsStoredUnderTheNextKey)
{
    AssetEntry e = entry(QStringLiteral("  Società Forlì  "), 12345.67, 20, true);
    e.alreadyDepreciated = 345.67;
    // The amount left to depreciate is the cost less what was depreciated before: 12345.67 -
    // 345.67 = 12000. The plan is worked out on this figure, so PlanCost must show 12000 and not
    // the purchase cost.
    e.toDepreciate = 12000;
    const GridRowArray plan = planFor(e);
    const AssetRegistrationResult result = RegisterAsset(e, plan);
    ASSERT_EQ(result.outcome, AssetRegistration::Registered);
    EXPECT_EQ(result.key, QStringLiteral("00001"));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(ChosenCompany::counterValue("ba"), 1);

    const FixedAssetRecord a = asset("00001");
    EXPECT_EQ(a.Description, QStringLiteral("Società Forlì"));
    EXPECT_EQ(a.Category, QStringLiteral("Automezzi"));
    EXPECT_EQ(a.AssetClass, QStringLiteral("Classe 1"));
    EXPECT_EQ(a.DepreciationPercent, 20);
    EXPECT_EQ(a.Document, QStringLiteral("Fatt. 12"));
    EXPECT_EQ(a.PurchaseDate, QStringLiteral("15/03/2011"));
    EXPECT_EQ(a.Cost, 12345.67);
    EXPECT_EQ(a.AlreadyDepreciated, 345.67);
    EXPECT_EQ(a.ToDepreciate, 12000);
    // LastPlanRow is the zero-based index of the last row in use, so six years of plan give 5.
    EXPECT_EQ(a.LastPlanRow, 5);
    EXPECT_EQ(a.AssetNotes, QStringLiteral("Nota"));
    EXPECT_EQ(a.FirstYearHalfRate, 1);
    EXPECT_EQ(a.Disposed, 0);
    EXPECT_EQ(a.ManualPlan, 0);
    // The first year takes half of the 20 percent rate, and the 10 percent left over falls in a
    // sixth year: 10 + 4 x 20 + 10 = 100. On 12000 that gives 1200, four times 2400 and 1200
    // again, which add up to the whole amount.
    const double rates[] = {10, 20, 20, 20, 20, 10};
    const double quotas[] = {1200, 2400, 2400, 2400, 2400, 1200};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(a.PlanYear[i], 2011 + int(i)) << i;
        EXPECT_EQ(a.PlanCost[i], 12000) << i;
        EXPECT_EQ(a.PlanOrdinaryRate[i], rates[i]) << i;
        EXPECT_EQ(a.PlanTotalRate[i], rates[i]) << i;
        EXPECT_EQ(a.PlanTotalQuota[i], quotas[i]) << i;
        EXPECT_EQ(a.PlanOrdinaryQuota[i], quotas[i]) << i;
        EXPECT_EQ(a.PlanPosted[i], 0) << i;
    }
    // The record has room for 61 plan rows. Those past LastPlanRow must hold zeros and empty
    // texts, so that no leftover can be read as a year of the plan.
    for (std::size_t i = 6; i < 61; ++i) {
        EXPECT_EQ(a.PlanYear[i], 0) << i;
        EXPECT_EQ(a.PlanTotalQuota[i], 0) << i;
        EXPECT_TRUE(a.PlanText[i].isEmpty()) << i;
    }

    // The next asset takes the next key.
    EXPECT_EQ(RegisterAsset(entry(QStringLiteral("Scrivania")), planFor(entry(QStringLiteral("Scrivania")))).key,
              QStringLiteral("00002"));
}

// At 100 percent without the half first year the plan has a single row, index 0, holding the whole
// 800. Marking the asset as fully depreciated must store that row as posted already, where an
// ordinary registration leaves PlanPosted at 0.
TEST_F(AssetRegistrationTest, AnAssetDepreciatedAlreadyIsMarkedBookedInItsOnlyYear)
{
    AssetEntry e = entry(QStringLiteral("Computer"), 800, 100, false);
    e.fullyDepreciated = true;
    ASSERT_EQ(RegisterAsset(e, planFor(e)).outcome, AssetRegistration::Registered);
    const FixedAssetRecord a = asset("00001");
    EXPECT_EQ(a.LastPlanRow, 0);
    EXPECT_EQ(a.PlanTotalQuota[0], 800);
    EXPECT_EQ(a.PlanPosted[0], 1);
    EXPECT_EQ(a.FirstYearHalfRate, 0);
}

// Runs the entries that must not be stored and checks two kinds of outcome: Ignored comes back
// silently, Refused shows one message and beeps once. The archive and the counter are looked at
// after the last case, so a key used up by any one of them would show there.
TEST_F(AssetRegistrationTest, RefusalsStoreNothingAndLeaveTheCounter)
{
    struct Case {
        const char* name;
        AssetEntry entry;
        std::optional<GridRowArray> plan;  // none: the entry's own plan
        AssetRegistration outcome;
        const char* message;
        const char* title;
    };
    const AssetEntry good = entry(QStringLiteral("Tornio"));
    AssetEntry noName = good;
    noName.description.clear();
    AssetEntry negative = good;
    // Only the already depreciated figure changes, and toDepreciate stays positive. The refusal
    // therefore has to come from the amount less 1500, and in the next case from the amount less
    // 1000.
    negative.alreadyDepreciated = 1500;
    AssetEntry zero = good;
    zero.alreadyDepreciated = 1000;
    AssetEntry nothingToDepreciate = good;
    nothingToDepreciate.toDepreciate = 0;
    AssetEntry fullAtTwenty = good;
    fullAtTwenty.fullyDepreciated = true;
    // A rate of 100 with the half first year spreads the plan over two years, 50 and 50. That
    // contradicts an asset said to be fully depreciated, although the rate itself passes the check
    // that stops the entry before this one.
    AssetEntry fullInTwoYears = entry(QStringLiteral("Tornio"), 1000, 100, true);
    fullInTwoYears.fullyDepreciated = true;
    AssetEntry otherAmount = good;
    // Both amounts move together, so the entry agrees with itself. What no longer matches is the
    // plan, which was made for the amount before the change and adds up to less than 1200.
    otherAmount.amount = otherAmount.toDepreciate = 1200;
    const Case cases[] = {
        {"no description", noName, std::nullopt, AssetRegistration::Ignored, nullptr, nullptr},
        {"negative", negative, planFor(good), AssetRegistration::Refused, "Importo da ammortizzare negativo", ""},
        {"zero", zero, planFor(good), AssetRegistration::Refused, "Importo da ammortizzare uguale a zero", ""},
        {"nothing to depreciate", nothingToDepreciate, planFor(good), AssetRegistration::Ignored, nullptr, nullptr},
        {"full at 20", fullAtTwenty, std::nullopt, AssetRegistration::Refused,
         "E' stato selezionato già ammortizzato al 100%, ma la percentuale di ammortamento inserita non corrisponde", ""},
        {"full in two years", fullInTwoYears, std::nullopt, AssetRegistration::Refused,
         "E' stato selezionato già ammortizzato al 100%, ma c'è una incongruenza nei dati", ""},
        {"not planned", good, GridRowArray(), AssetRegistration::Refused, "Nessuna rata pianificata", ""},
        {"amount changed after planning", otherAmount, planFor(good), AssetRegistration::Refused,
         "Il totale delle quote annuali non è uguale all'importo da ammortizzare", "Attenzione"},
    };
    for (const Case& c : cases) {
        messages.shown.clear();
        messages.beeps = 0;
        // An empty GridRowArray is still a plan given by the case, and means that nothing was
        // planned. Only nullopt makes the plan from the entry itself.
        const GridRowArray plan = c.plan ? *c.plan : planFor(c.entry);
        // Cleared once more after planning, so that anything planFor shows or beeps is not counted
        // as coming from RegisterAsset.
        messages.shown.clear();
        messages.beeps = 0;
        EXPECT_EQ(RegisterAsset(c.entry, plan).outcome, c.outcome) << c.name;
        if (c.message) {
            ASSERT_EQ(messages.shown.size(), 1u) << c.name;
            EXPECT_EQ(messages.shown[0].text, QString::fromUtf8(c.message)) << c.name;
            EXPECT_EQ(messages.shown[0].style, 48) << c.name;
            EXPECT_EQ(messages.shown[0].title, QString::fromUtf8(c.title)) << c.name;
            EXPECT_EQ(messages.beeps, 1) << c.name;
        } else {
            EXPECT_TRUE(messages.shown.empty()) << c.name;
            EXPECT_EQ(messages.beeps, 0) << c.name;
        }
    }
    EXPECT_TRUE(assetKeys().isEmpty());
    EXPECT_EQ(ChosenCompany::counterValue("ba"), 0);
}

// The lookup ignores blanks before and after the typed text, but still compares the rest in full:
// a description that differs in its last letter counts as free.
TEST_F(AssetRegistrationTest, TheDescriptionIsLookedUpWithoutItsBlanks)
{
    EXPECT_FALSE(AssetDescriptionTaken(QStringLiteral("Autovettura")));
    ASSERT_EQ(RegisterAsset(entry(QStringLiteral("Autovettura")), planFor(entry(QStringLiteral("Autovettura")))).outcome,
              AssetRegistration::Registered);
    for (const char* typed : {"Autovettura", "Autovettura  ", " Autovettura"})
        EXPECT_TRUE(AssetDescriptionTaken(QString::fromLatin1(typed))) << typed;
    EXPECT_FALSE(AssetDescriptionTaken(QStringLiteral("Autovetture")));
}

TEST_F(AssetRegistrationTest, TakenKeysAreSkippedTwoHundredAtATime)
{
    // Assets of a restored archive, while the counter of the year stands back.
    const auto restored = [](std::initializer_list<const char*> keys) {
        // The records are written straight into the archive and the counter is left alone. This
        // produces the state under test, where keys exist that the counter has not reached yet.
        OpenFixedAssetArchive();
        FixedAssetRecord old;
        old.Description = QStringLiteral("Restaurato");
        for (const char* key : keys)
            ASSERT_EQ(VmxPut(FixedAssetArchive.Handle, QLatin1String(key), old, WriteMode::Insert), 0);
        CloseFixedAssetArchive();
    };
    struct Case {
        std::initializer_list<const char*> taken;
        // With the counter at 0 the next key 00001 is taken, so the search leaps by 200 to 00201.
        // From 201 it tries 00202, then 00402, and settles on 00602. The counter must end at the
        // number of the key used, not one past the old value.
        const char* key;
        int counter;
    };
    // The counter at 0 with "00001" taken; then, at 201, with the next two leaps taken as well.
    const Case cases[] = {{{"00001"}, "00201", 201}, {{"00202", "00402"}, "00602", 602}};
    for (const Case& c : cases) {
        restored(c.taken);
        const AssetEntry e = entry(QStringLiteral("Nuovo %1").arg(c.counter));
        const AssetRegistrationResult result = RegisterAsset(e, planFor(e));
        ASSERT_EQ(result.outcome, AssetRegistration::Registered) << c.key;
        EXPECT_EQ(result.key, QLatin1String(c.key));
        EXPECT_EQ(ChosenCompany::counterValue("ba"), c.counter);
        EXPECT_EQ(asset(result.key).Description, e.description);
    }
    EXPECT_TRUE(messages.shown.empty());
    // The restored asset keeps its content: a taken key is passed over, never written again.
    EXPECT_EQ(asset("00001").Description, QStringLiteral("Restaurato"));
}

// Keys have five digits, so 99999 is the last one. It must still be given out, and after it a
// registration is refused with the counter and the archive as they were.
TEST_F(AssetRegistrationTest, ACounterAtItsEndRefusesWithNothingWritten)
{
    const AssetEntry e = entry(QStringLiteral("Nuovo"));
    ASSERT_TRUE(ChosenCompany::putCounter("ba", 99998));
    ASSERT_EQ(RegisterAsset(e, planFor(e)).key, QStringLiteral("99999"));

    struct Case {
        int counter;
        const char* taken;  // a key written aside, or nullptr
    };
    // At 99999, and at 99850 with the next key taken, which would move the counter past 99999.
    for (const Case& c : {Case{99999, nullptr}, Case{99850, "99851"}}) {
        ASSERT_TRUE(ChosenCompany::putCounter("ba", c.counter));
        if (c.taken) {
            OpenFixedAssetArchive();
            ASSERT_EQ(VmxPut(FixedAssetArchive.Handle, QLatin1String(c.taken), FixedAssetRecord(), WriteMode::Insert), 0);
            CloseFixedAssetArchive();
        }
        // Read after the key written aside, so the comparison below sees nothing but what
        // RegisterAsset did.
        const QStringList before = assetKeys();
        messages.shown.clear();
        const AssetEntry another = entry(QStringLiteral("Nuovo ancora"));
        EXPECT_EQ(RegisterAsset(another, planFor(another)).outcome, AssetRegistration::Refused) << c.counter;
        ASSERT_EQ(messages.shown.size(), 1u) << c.counter;
        EXPECT_EQ(messages.shown[0].text, AssetCounterFullText());
        EXPECT_EQ(assetKeys(), before) << c.counter;
        EXPECT_EQ(ChosenCompany::counterValue("ba"), c.counter);
    }
}

// Eight processes draw from one counter, 50 registrations apiece. Two of them reading the same
// value would lead to a shared key or a leap of 200, and either would break the unbroken run from
// 00001 to 00400.
TEST_F(AssetRegistrationTest, EightCopiesRegisteringAtOnceTakeFourHundredKeys)
{
    constexpr int Copies = 8, Each = 50;
    const int failed = RunInCopies(Copies, [](int copy) {
        // Each copy opens the counter archive for itself before it registers, and a failed open
        // makes that copy count as failed.
        if (VmxOpen(ArchiveFullName(ArchiveDefs::CounterArchive), 0, 3, CounterArchive.Handle) != 0)
            return false;
        for (int i = 0; i < Each; ++i) {
            const AssetEntry e = entry(QStringLiteral("Bene %1-%2").arg(copy).arg(i));
            if (RegisterAsset(e, planFor(e)).outcome != AssetRegistration::Registered)
                return false;
        }
        return true;
    });
    EXPECT_EQ(failed, 0);
    const QStringList keys = assetKeys();
    QStringList expected;
    for (int i = 1; i <= Copies * Each; ++i)
        expected << FiveDigitKey(i);
    EXPECT_EQ(keys, expected);
    // The keys alone would not reveal a record overwritten by another copy. The descriptions carry
    // copy and index, so 400 different ones prove that every registration survived.
    std::set<QString> descriptions;
    for (const QString& key : keys)
        descriptions.insert(asset(key).Description);
    EXPECT_EQ(descriptions.size(), std::size_t(Copies * Each));
    EXPECT_EQ(ChosenCompany::counterValue("ba"), Copies * Each);
}

TEST_F(AssetRegistrationTest, ACopyKilledAtEachWriteLeavesNeitherAnAssetNorAMovedCounter)
{
    // Counter and keys are joined in one value, so that either one changing without the other is
    // noticed.
    const auto state = [] { return QStringList{QString::number(ChosenCompany::counterValue("ba")), assetKeys().join(u',')}; };
    const int rolledBack = KillAtEachWriteUntilThrough(
        [&](int step) { return StartWorkerProcess(QStringLiteral("asset-worker"), {QFile::encodeName(dir.path()), QByteArray::number(step)}); },
        state);
    // At least one run must really have been cut short, otherwise a single undisturbed run would
    // satisfy the checks below.
    EXPECT_GT(rolledBack, 0);
    // The run that got through takes 00001 and leaves the counter at 1. Had a killed run kept its
    // counter step, the key would be higher.
    EXPECT_EQ(state(), (QStringList{QStringLiteral("1"), QStringLiteral("00001")}));
    EXPECT_EQ(asset("00001").Description, QStringLiteral("Autovettura"));
}

} // namespace
