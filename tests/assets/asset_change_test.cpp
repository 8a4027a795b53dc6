// Finding and changing a depreciable asset: the picker's lines, the save of the change window with
// its refusals, and the rewrite that keeps what was written since the asset was loaded.
#include "AssetFixture.h"
#include "assets/AssetChange.h"
#include "assets/AssetLookup.h"
#include "assets/AssetPicker.h"
#include "assets/AssetRewrite.h"
#include "support/ProgramCopies.h"

namespace {

// Adds to the fixture direct writes to the archive, which stand for what another user did after a
// window loaded its asset.
class AssetChangeTest : public AssetFixture {
protected:
    // Stores an asset as it stands under `key`, in place of what is there.
    static void put(const QString& key, const FixedAssetRecord& record)
    {
        OpenFixedAssetArchive();
        VmxPut(FixedAssetArchive.Handle, key, record, WriteMode::Write);
        CloseFixedAssetArchive();
    }

    static void remove(const QString& key)
    {
        OpenFixedAssetArchive();
        VmxDelete(FixedAssetArchive.Handle, key);
        CloseFixedAssetArchive();
    }

    // Registers an asset of 1000 at 20 %, half the first year: six rows.
    QString registered(const QString& description)
    {
        const AssetEntry e = entry(description);
        const AssetRegistrationResult result = RegisterAsset(e, planFor(e));
        EXPECT_EQ(result.outcome, AssetRegistration::Registered);
        return result.key;
    }

    // Messages and beeps pile up over a test, so they are cleared before each new count.
    void clearMessages()
    {
        messages.shown.clear();
        messages.beeps = 0;
    }
};

TEST_F(AssetChangeTest, PickerListsFromTheTypedTextWithAFixedNumberOfReads)
{
    // One record is reused and only its description changes. The keys count up from 00001 while
    // the descriptions are added in ascending order.
    FixedAssetRecord record;
    int key = 0;
    const auto add = [&](const QString& description) {
        record.Description = description;
        put(QStringLiteral("%1").arg(++key, 5, 10, QLatin1Char('0')), record);
    };
    add(QStringLiteral("A&B"));
    for (int i = 1; i <= 40; ++i)
        add(QStringLiteral("BENE %1").arg(i, 2, 10, QLatin1Char('0')));
    add(QStringLiteral("C&&D"));

    const auto bene = [](int i) { return QStringLiteral("BENE %1").arg(i, 2, 10, QLatin1Char('0')); };
    struct Case {
        const char* name;
        QString typed;
        int count;
        QString first;
        QString last;
    };
    // With a limit of 30 the list takes 31 descriptions, and an exact hit comes on top of them.
    // "BENE 05" gives itself and 06 to 36, which is 32 lines. "BENE 15X" gives 16 to 40 and the
    // last description, which is 26, because the index ends first.
    const Case cases[] = {
        {"empty text: from the first description", QString(), 31, QStringLiteral("A&&B"), bene(30)},
        {"exact hit, then 31 after it", bene(5), 32, bene(5), bene(36)},
        {"partial text starts at the next description", QStringLiteral("BENE 1"), 31, bene(10), bene(40)},
        {"between two descriptions", QStringLiteral("BENE 05X"), 31, bene(6), bene(36)},
        {"the end of the index within the reads", QStringLiteral("BENE 15X"), 26, bene(16), QStringLiteral("C&&&&D")},
        {"past the last description", QStringLiteral("ZZ"), 0, QString(), QString()},
        {"fewer descriptions than reads", bene(39), 3, bene(39), QStringLiteral("C&&&&D")},
        {"one ampersand doubled", QStringLiteral("A&B"), 32, QStringLiteral("A&&B"), bene(31)},
        {"two ampersands doubled", QStringLiteral("C&&D"), 1, QStringLiteral("C&&&&D"), QStringLiteral("C&&&&D")},
    };
    for (const Case& c : cases) {
        const QStringList lines = AssetPickerLines(c.typed, 30);
        // The count is asserted, as first() and last() may not be called on an empty list; the
        // case without lines leaves the round before them.
        ASSERT_EQ(lines.size(), c.count) << c.name;
        if (c.count == 0)
            continue;
        EXPECT_EQ(lines.first(), c.first) << c.name;
        EXPECT_EQ(lines.last(), c.last) << c.name;
    }
    // The lines show each ampersand doubled and the answer halves them again, so a description
    // that itself holds two survives the way through the list.
    EXPECT_EQ(AssetPickerAnswer(QStringLiteral("A&&B")), QStringLiteral("A&B"));
    EXPECT_EQ(AssetPickerAnswer(QStringLiteral("C&&&&D")), QStringLiteral("C&&D"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(AssetChangeTest, TheSaveWritesTheWindowAndKeepsTheStoredFlags)
{
    const QString key = registered(QStringLiteral("Furgone"));
    // Since the load: the plan was declared a hand-made one and its first year booked.
    FixedAssetRecord stored = asset(key);
    stored.ManualPlan = 1;
    stored.PlanPosted[0] = 1;
    put(key, stored);

    // 500 at 25 % without the half first year makes four quotas of 125, from 2012 to 2015. The
    // blanks around the description are there to be trimmed.
    AssetEntry e = entry(QStringLiteral("  Società Forlì  "), 500, 25, false);
    e.category = QStringLiteral("Mobili");
    e.date = QStringLiteral("01/02/2012");
    e.note = QStringLiteral("Cambiato");
    GridRowArray plan = planFor(e);
    plan.SetItem(0, PlanColumn::Note, QStringLiteral("nota dell'anno"));

    // The save is given the key and the description as loaded, not the record, so it has no older
    // copy of the flags to write back.
    const AssetChangeResult result = SaveAssetChanges({key, QStringLiteral("Furgone")}, e, plan);
    EXPECT_EQ(result.outcome, AssetChange::Saved);
    EXPECT_TRUE(messages.shown.empty());

    const FixedAssetRecord a = asset(key);
    EXPECT_EQ(a.Description, QStringLiteral("Società Forlì"));
    EXPECT_EQ(a.Category, QStringLiteral("Mobili"));
    EXPECT_EQ(a.PurchaseDate, QStringLiteral("01/02/2012"));
    EXPECT_EQ(a.AssetNotes, QStringLiteral("Cambiato"));
    EXPECT_EQ(a.Cost, 500);
    EXPECT_EQ(a.ToDepreciate, 500);
    EXPECT_EQ(a.DepreciationPercent, 25);
    EXPECT_EQ(a.FirstYearHalfRate, 0);
    // The window's entry carries neither this flag nor the booked marks. They must come from the
    // record as it stands in the archive at the time of the save.
    EXPECT_EQ(a.ManualPlan, 1);
    EXPECT_EQ(a.LastPlanRow, 3);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(a.PlanYear[i], 2012 + int(i)) << i;
        EXPECT_EQ(a.PlanTotalQuota[i], 125) << i;
    }
    EXPECT_EQ(a.PlanText[0], QStringLiteral("nota dell'anno"));
    EXPECT_EQ(a.PlanPosted[0], 1);
    // The six rows of the registration beyond the four of the new plan are cleared.
    for (std::size_t i = 4; i < 61; ++i) {
        EXPECT_EQ(a.PlanYear[i], 0) << i;
        EXPECT_EQ(a.PlanTotalQuota[i], 0) << i;
        EXPECT_EQ(a.PlanPosted[i], 0) << i;
    }
}

TEST_F(AssetChangeTest, RefusalsWriteNothing)
{
    const QString key = registered(QStringLiteral("Furgone"));
    // A second asset is needed so that the changed description can meet one already taken.
    registered(QStringLiteral("Tornio"));
    const FixedAssetRecord before = asset(key);
    const LoadedAsset loaded{key, QStringLiteral("Furgone")};

    struct Case {
        const char* name;
        // Each case spoils one thing in an otherwise valid save. The three arguments are fresh
        // copies, so no case affects the next.
        std::function<void(AssetEntry&, GridRowArray&, LoadedAsset&)> change;
        AssetChange outcome;
        const char* message;  // "" when nothing is said
        const char* title;
        int beeps;
    };
    // An empty description is ignored without a beep, while every refusal beeps once. A refusal
    // without a message, as with no asset loaded, is told by the beep alone.
    const Case cases[] = {
        {"no description", [](AssetEntry& e, GridRowArray&, LoadedAsset&) { e.description.clear(); }, AssetChange::Ignored, "", "", 0},
        {"no asset loaded", [](AssetEntry&, GridRowArray&, LoadedAsset& l) { l = {}; }, AssetChange::Refused, "", "", 1},
        {"more already depreciated than the amount",
         [](AssetEntry& e, GridRowArray&, LoadedAsset&) { e.alreadyDepreciated = 1000.01; }, AssetChange::Refused,
         "Importo da ammortizzare negativo", "", 1},
        {"all depreciated already", [](AssetEntry& e, GridRowArray&, LoadedAsset&) { e.alreadyDepreciated = 1000; },
         AssetChange::Refused, "Importo da ammortizzare uguale a zero", "", 1},
        {"nothing to depreciate", [](AssetEntry& e, GridRowArray&, LoadedAsset&) { e.toDepreciate = 0; },
         AssetChange::Refused, "Importo da ammortizzare uguale a zero", "", 1},
        {"another asset's description", [](AssetEntry& e, GridRowArray&, LoadedAsset&) { e.description = QStringLiteral(" Tornio "); },
         AssetChange::Refused, "Descrizione già registrata", "Errore", 1},
        {"no quota planned", [](AssetEntry&, GridRowArray& p, LoadedAsset&) { p = GridRowArray(); }, AssetChange::Refused,
         "Nessuna rata pianificata", "", 1},
    };
    for (const Case& c : cases) {
        clearMessages();
        // The rate is 10 where the stored asset has 20, and the plan has ten rows instead of six.
        // A save that wrote in spite of the refusal would show in both checks at the end of the
        // round.
        AssetEntry e = entry(QStringLiteral("Furgone"), 1000, 10, false);
        GridRowArray plan = planFor(e);
        LoadedAsset l = loaded;
        // The plan was made before the change, so the cases that touch only the entry still bring
        // valid quotas and are refused for the entry itself.
        c.change(e, plan, l);
        EXPECT_EQ(SaveAssetChanges(l, e, plan).outcome, c.outcome) << c.name;
        EXPECT_EQ(messages.beeps, c.beeps) << c.name;
        if (*c.message == 0) {
            EXPECT_TRUE(messages.shown.empty()) << c.name;
        } else {
            ASSERT_EQ(messages.shown.size(), 1u) << c.name;
            EXPECT_EQ(messages.shown[0].text, QString::fromUtf8(c.message)) << c.name;
            EXPECT_EQ(messages.shown[0].style, 48) << c.name;
            EXPECT_EQ(messages.shown[0].title, QString::fromUtf8(c.title)) << c.name;
        }
        EXPECT_EQ(asset(key).DepreciationPercent, before.DepreciationPercent) << c.name;
        EXPECT_EQ(asset(key).LastPlanRow, before.LastPlanRow) << c.name;
    }

    // Only the letter case changed: no look-up, saved.
    clearMessages();
    const AssetEntry upper = entry(QStringLiteral("FURGONE"), 1000, 10, false);
    EXPECT_EQ(SaveAssetChanges(loaded, upper, planFor(upper)).outcome, AssetChange::Saved);
    EXPECT_EQ(asset(key).Description, QStringLiteral("FURGONE"));
    // 1000 at 10 % without the half first year makes ten rows, so the last index is 9.
    EXPECT_EQ(asset(key).LastPlanRow, 9);
}

TEST_F(AssetChangeTest, AnAssetDisposedOrDeletedSinceTheLoadIsNotRewritten)
{
    const QString key = registered(QStringLiteral("Furgone"));
    FixedAssetRecord disposed = asset(key);
    // The disposal is written straight to the archive. The save below still passes what a window
    // loaded earlier would hold and must find the disposal itself.
    disposed.Disposed = 1;
    disposed.DisposalDate = QStringLiteral("30/06/2011");
    put(key, disposed);

    const AssetEntry e = entry(QStringLiteral("Furgone"), 1000, 10, false);
    EXPECT_EQ(SaveAssetChanges({key, QStringLiteral("Furgone")}, e, planFor(e)).outcome, AssetChange::Refused);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Bene già dismesso"));
    EXPECT_EQ(messages.shown[0].style, 48);
    const FixedAssetRecord kept = asset(key);
    EXPECT_EQ(kept.Disposed, 1);
    EXPECT_EQ(kept.DisposalDate, QStringLiteral("30/06/2011"));
    // The entry asks for 10 %, so 20 shows that nothing of it was written.
    EXPECT_EQ(kept.DepreciationPercent, 20);

    clearMessages();
    remove(key);
    EXPECT_EQ(SaveAssetChanges({key, QStringLiteral("Furgone")}, e, planFor(e)).outcome, AssetChange::Refused);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, AssetNoLongerRegisteredText());
    EXPECT_EQ(messages.shown[0].style, 48);
    // A save for a deleted asset must not bring it back under its old key.
    EXPECT_EQ(assetKeys(), QStringList());
}

TEST_F(AssetChangeTest, ARegistrationRefusesADescriptionTakenSinceTheWindowChecked)
{
    registered(QStringLiteral("Furgone"));
    clearMessages();
    // The blanks around the name must not let it pass as a different description.
    const AssetEntry e = entry(QStringLiteral(" Furgone "));
    EXPECT_EQ(RegisterAsset(e, planFor(e)).outcome, AssetRegistration::Refused);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Bene ammortizzabile già presente"));
    EXPECT_EQ(assetKeys(), QStringList{QStringLiteral("00001")});
    // The counter stays at 1, the value left by the first asset, so the refused registration uses
    // up no key.
    EXPECT_EQ(ChosenCompany::counterValue("ba"), 1);
}

// Both copies rewrite the same record but count in different fields. If one wrote back a whole
// record read before the other's change, it would undo a step of the other's count, and one total
// would end below 200.
TEST_F(AssetChangeTest, TwoCopiesRewritingOneAssetLoseNoChange)
{
    const QString key = registered(QStringLiteral("Furgone"));
    constexpr int Each = 200;
    // Each copy adds one to what it finds, so a change written over another's shows as a count short.
    const int failed = RunInCopies(2, [&](int copy) {
        // Each copy opens the counter archive for itself before it works on the asset; one that
        // cannot open it counts as failed.
        if (VmxOpen(ArchiveFullName(ArchiveDefs::CounterArchive), 0, 3, CounterArchive.Handle) != 0)
            return false;
        for (int i = 0; i < Each; ++i) {
            // The new value is built from the stored record handed to the function, not from
            // anything kept between the rounds.
            const AssetRewrite done = RewriteAsset(key, 1153, [copy](const FixedAssetRecord& stored, FixedAssetRecord& write) {
                if (copy == 0)
                    write.AssetNotes = QString::number(stored.AssetNotes.toInt() + 1);
                else
                    write.PlanPosted[0] = std::int16_t(stored.PlanPosted[0] + 1);
                return true;
            });
            if (done != AssetRewrite::Rewritten)
                return false;
        }
        return true;
    });
    EXPECT_EQ(failed, 0);
    const FixedAssetRecord a = asset(key);
    EXPECT_EQ(a.AssetNotes, QString::number(Each));
    EXPECT_EQ(a.PlanPosted[0], Each);
    EXPECT_EQ(a.Description, QStringLiteral("Furgone"));
}

// The look-up of the description and the write have to hold together across processes. If two
// copies could both find "Tornio" free, two assets would carry the name.
TEST_F(AssetChangeTest, CopiesGivingOneDescriptionAtOnceMakeOneAssetOfIt)
{
    const QString key = registered(QStringLiteral("Furgone"));
    // Copies 0 to 3 register "Tornio", copy 4 renames "Furgone" to it: one of them wins.
    const int failed = RunInCopies(5, [&](int copy) {
        if (VmxOpen(ArchiveFullName(ArchiveDefs::CounterArchive), 0, 3, CounterArchive.Handle) != 0)
            return false;
        const AssetEntry e = entry(QStringLiteral("Tornio"));
        if (copy < 4)
            return RegisterAsset(e, planFor(e)).outcome == AssetRegistration::Registered;
        // The renaming copy goes through the save of the change window, so both ways of giving a
        // description compete here.
        return SaveAssetChanges({key, QStringLiteral("Furgone")}, e, planFor(e)).outcome == AssetChange::Saved;
    });
    // Five copies try and one gets through, whichever it is, so four must fail.
    EXPECT_EQ(failed, 4);
    // The assets are counted by name and not in total: there are two when a registration wins and
    // one when the renaming does.
    int named = 0;
    for (const QString& k : assetKeys())
        named += asset(k).Description == QStringLiteral("Tornio") ? 1 : 0;
    EXPECT_EQ(named, 1);
}

TEST_F(AssetChangeTest, AChangeSavedAfterAnotherCopyDisposedTheAssetWritesNothing)
{
    const QString key = registered(QStringLiteral("Furgone"));
    // The disposal happens in another process, so nothing in this one's memory knows of it. The
    // save has to learn of it from the archive.
    const int failed = RunInCopies(1, [&](int) {
        return RewriteAsset(key, 1153, [](const FixedAssetRecord&, FixedAssetRecord& write) {
                   write.Disposed = 1;
                   write.DisposalDate = QStringLiteral("30/06/2011");
                   return true;
               })
               == AssetRewrite::Rewritten;
    });
    ASSERT_EQ(failed, 0);
    const AssetEntry e = entry(QStringLiteral("Furgone"), 1000, 10, false);
    EXPECT_EQ(SaveAssetChanges({key, QStringLiteral("Furgone")}, e, planFor(e)).outcome, AssetChange::Refused);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, AssetDisposedText());
    const FixedAssetRecord a = asset(key);
    EXPECT_EQ(a.Disposed, 1);
    EXPECT_EQ(a.DisposalDate, QStringLiteral("30/06/2011"));
    // The refused plan had ten rows and would have left 9 here; 5 is the plan of the registration.
    EXPECT_EQ(a.LastPlanRow, 5);
}

} // namespace

namespace {

// Takes an asset the whole way round: found by description, turned into entry and plan, saved, and
// read again. Whatever the conversions lose or round on the way shows as a difference from the
// stored record.
TEST_F(AssetChangeTest, AnAssetLoadedAndSavedUnchangedStaysAsItWas)
{
    const QString key = registered(QStringLiteral("Società Forlì"));
    FixedAssetRecord stored = asset(key);
    // The second year is booked and given a note, so the marks and the texts have something to
    // lose at an index other than 0.
    stored.PlanPosted[1] = 1;
    stored.PlanText[1] = QStringLiteral("registrato");
    put(key, stored);

    // The beginning of a description is not enough; the look-up takes the whole text.
    EXPECT_FALSE(FindAssetByDescription(QStringLiteral("Società")));
    const std::optional<FoundAsset> found = FindAssetByDescription(QStringLiteral("Società Forlì"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->key, key);
    GridRowArray plan;
    BookedRowFlags booked{};
    PlanOfAsset(found->record, plan, booked);
    EXPECT_EQ(plan.lastPlanRow(), 5);
    // The grid numbers its rows from 1, while the plan's indexes start at 0.
    EXPECT_EQ(plan.text(0, PlanColumn::Number), QStringLiteral("1"));
    EXPECT_EQ(plan.number(0, PlanColumn::Year), 2011);
    // The flags come out beside the plan and are not passed to the save below, which must keep the
    // marks from the stored record.
    EXPECT_TRUE(HasBookedRow(booked));
    EXPECT_EQ(booked[1], 1);
    EXPECT_EQ(booked[2], 0);
    EXPECT_EQ(PlanCaptionOf(found->record), QStringLiteral("Piano ammortamento"));

    const AssetEntry e = AssetEntryOf(found->record);
    // The description is passed as found, so the asset does not collide with its own name.
    ASSERT_EQ(SaveAssetChanges({found->key, found->record.Description}, e, plan).outcome, AssetChange::Saved);
    const FixedAssetRecord after = asset(key);
    EXPECT_EQ(after.Description, stored.Description);
    EXPECT_EQ(after.PurchaseDate, stored.PurchaseDate);
    EXPECT_EQ(after.FirstYearHalfRate, stored.FirstYearHalfRate);
    // Whole arrays are compared here, including the rows after the last planned one.
    EXPECT_EQ(after.PlanTotalQuota, stored.PlanTotalQuota);
    EXPECT_EQ(after.PlanTotalRate, stored.PlanTotalRate);
    EXPECT_EQ(after.PlanYear, stored.PlanYear);
    EXPECT_EQ(after.PlanText, stored.PlanText);
    EXPECT_EQ(after.PlanPosted, stored.PlanPosted);
}

} // namespace
