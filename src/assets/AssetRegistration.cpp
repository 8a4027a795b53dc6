/*
 * Checks a new asset with its depreciation plan and stores it under a key drawn from a counter.
 * RegisterAsset validates first, then builds the record in the archive's shared write buffer,
 * opens the archive, locks the counter and inserts inside a unit of work. That buffer carries the
 * record to the insert, so nothing may overwrite it in between. The mapping from entry and plan to
 * record is kept in separate functions that work on whichever record they are given.
 */
#include "assets/AssetRegistration.h"

#include "assets/AssetRewrite.h"
#include "assets/DepreciationPlan.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/counters/CounterKeys.h"
#include "core/counters/Counters.h"
#include "core/isam/ArchiveCall.h"
#include "core/isam/UnitOfWork.h"
#include "core/messages/ShowMessage.h"

namespace {

// Where the registration's archive calls are reported.
namespace site {
using namespace ArchiveOperation;
constexpr ArchiveCallSite LockRefused = CallSite(Read, ArchiveDefs::CounterArchive, 5601);
constexpr CounterPositions DrawKey = {5601, 5602};
constexpr CounterPositions SkipTakenKey = {5603, 5604};
constexpr ArchiveCallSite InsertAsset = CallSite(Write, ArchiveDefs::FixedAssetArchive, 5605);
} // namespace site

const QString Counter = QStringLiteral("ba");
constexpr std::int32_t LastKey = 99999;
// How far the counter moves past a key that is taken already.
constexpr std::int32_t TakenKeyLeap = 200;

AssetRegistrationResult refused(const char* text, const QString& title = QString())
{
    Beep();
    ShowMessage(QString::fromUtf8(text), MessageStyle::Exclamation, title);
    return {AssetRegistration::Refused, {}};
}

// Registered here only means that the checks passed; nothing is stored yet. The order decides the
// answer: a missing description is ignored silently before any amount can cause a message.
AssetRegistrationResult checkEntry(const AssetEntry& entry, const GridRowArray& plan)
{
    if (entry.description.isEmpty())
        return {AssetRegistration::Ignored, {}};
    // Compared as Money, so tiny binary remainders do not count as an amount. A cost of 1000 with
    // 1200 already depreciated gives -200 and the negative refusal; with 1000 it gives the zero
    // refusal.
    const Money depreciable = Money::fromDouble(entry.amount) - Money::fromDouble(entry.alreadyDepreciated);
    if (depreciable < Money())
        return refused("Importo da ammortizzare negativo");
    if (depreciable.isZero())
        return refused("Importo da ammortizzare uguale a zero");
    if (Money::fromDouble(entry.toDepreciate).isZero())
        return {AssetRegistration::Ignored, {}};
    // Four-decimal amounts count in ten-thousandths, so 100% is 1,000,000 units.
    if (entry.fullyDepreciated && FourDecimalAmount::fromDouble(entry.rate) != FourDecimalAmount::fromUnits(100 * 10000))
        return refused("E' stato selezionato già ammortizzato al 100%, ma la percentuale di ammortamento inserita non corrisponde");
    // A last row index of 0 means a plan of exactly one row.
    if (entry.fullyDepreciated && plan.lastPlanRow() != 0)
        return refused("E' stato selezionato già ammortizzato al 100%, ma c'è una incongruenza nei dati");
    const FourDecimalAmount total = PlanQuotaTotal(plan);
    if (total.isZero())
        return refused("Nessuna rata pianificata");
    // The match must be exact to four decimals. Three quotas of 333.3333 make 999.9999 and are
    // refused against 1000; one of them has to be 333.3334.
    if (total != FourDecimalAmount::fromDouble(entry.toDepreciate))
        return refused("Il totale delle quote annuali non è uguale all'importo da ammortizzare", QStringLiteral("Attenzione"));
    return {AssetRegistration::Registered, {}};
}

// The asset's record in the assets' write buffer, every yearly slot past the plan cleared.
void buildRecord(const AssetEntry& entry, const GridRowArray& plan)
{
    FixedAssetRecord& asset = FixedAssetArchive.Write;
    PutAssetEntry(entry, plan, asset);
    // The checks allow only a one-row plan in this case, so marking slot 0 books the entire plan.
    if (entry.fullyDepreciated)
        asset.PlanPosted[0] = 1;
}

QString descriptionTakenText()
{
    return QStringLiteral("Bene ammortizzabile già presente");
}

// Draws the key and writes the asset, inside the unit of work; `full` tells a counter at its end,
// `taken` a description another copy of the program gave an asset since the window checked it.
bool storeUnderNextKey(QString& key, bool& full, bool& taken)
{
    // Both flags are reset because a unit of work may run its work more than once, and an earlier
    // attempt must not decide the result.
    full = false;
    taken = false;
    // The lock comes before the check. Without it two copies could both find the description free
    // and both write it.
    if (!LockAssetDescriptions(site::InsertAsset.position))
        return false;
    if (!AssetKeyOfDescription(FixedAssetArchive.Write.Description).isEmpty()) {
        taken = true;
        ShowMessageAfterWork(descriptionTakenText(), MessageStyle::Exclamation, QString());
        return false;
    }
    // Zero means that no number was drawn; full then tells an exhausted counter from a failed
    // call.
    std::int32_t number = AdvanceCounterUpTo(Counter, LastKey, full, site::DrawKey);
    if (number == 0)
        return false;
    // Tries keys until one is free. If 00120 is taken, 00320 is tried next, then 00520. If 99850
    // is taken, the leap gives 100050, beyond the last key, so the counter is reported as full.
    for (;;) {
        key = FiveDigitKey(number);
        LastArchiveStatus = VmxPut(FixedAssetArchive.Handle, key, FixedAssetArchive.Write, WriteMode::Insert);
        // Only a taken key leads to another attempt; any other status ends the loop, as success or
        // as a reported failure.
        if (LastArchiveStatus != ArchiveStatus::KeyExists)
            return ArchiveCallOk(site::InsertAsset, LastArchiveStatus);
        number += TakenKeyLeap;
        if (number > LastKey) {
            full = true;
            return false;
        }
        // The counter is raised to the number about to be tried, so that after a successful insert
        // it stands at the key actually used.
        if (!RaiseCounter(Counter, number, site::SkipTakenKey))
            return false;
    }
}

} // namespace

void PutPlanRows(const GridRowArray& plan, FixedAssetRecord& asset)
{
    // The record has 61 slots, so rows after index 60 are not stored.
    const int lastRow = std::min(plan.lastPlanRow(), FixedAssetRecord::PlanRows - 1);
    asset.LastPlanRow = std::int16_t(lastRow);
    for (int row = 0; row < FixedAssetRecord::PlanRows; ++row) {
        const auto slot = std::size_t(row);
        const bool inPlan = row <= lastRow;
        // Slots past the plan get zeros instead of being skipped. When a plan shrinks from 10 rows
        // to 6, slots 6 to 9 would otherwise keep their old figures.
        const auto cell = [&](int column) { return inPlan ? plan.number(row, column) : 0.0; };
        asset.PlanYear[slot] = std::int16_t(cell(PlanColumn::Year));
        asset.PlanCost[slot] = cell(PlanColumn::Cost);
        asset.PlanOrdinaryRate[slot] = cell(PlanColumn::OrdinaryRate);
        asset.PlanRateChange[slot] = cell(PlanColumn::RateChange);
        asset.PlanTotalRate[slot] = cell(PlanColumn::TotalRate);
        asset.PlanOrdinaryQuota[slot] = cell(PlanColumn::OrdinaryQuota);
        asset.PlanAnticipatedRate[slot] = cell(PlanColumn::AnticipatedRate);
        asset.PlanAnticipatedQuota[slot] = cell(PlanColumn::AnticipatedQuota);
        asset.PlanTotalQuota[slot] = cell(PlanColumn::TotalQuota);
        asset.PlanText[slot] = inPlan ? plan.text(row, PlanColumn::Note) : QString();
        if (!inPlan)
            asset.PlanPosted[slot] = 0;
    }
}

void PutAssetEntry(const AssetEntry& entry, const GridRowArray& plan, FixedAssetRecord& asset)
{
    // Starts from a blank record, so a caller working on a stored asset must put back whatever the
    // entry does not carry, such as the disposed and manual plan flags.
    asset = FixedAssetRecord();
    // The description searches in this code that trim their text rely on the stored one being
    // trimmed as well.
    asset.Description = entry.description.trimmed();
    asset.Category = entry.category;
    asset.AssetClass = entry.assetClass;
    asset.DepreciationPercent = entry.rate;
    asset.Document = entry.document;
    asset.PurchaseDate = entry.date;
    asset.Cost = entry.amount;
    asset.AlreadyDepreciated = entry.alreadyDepreciated;
    asset.ToDepreciate = entry.toDepreciate;
    asset.AssetNotes = entry.note;
    asset.FirstYearHalfRate = entry.halfFirstYear ? 1 : 0;
    PutPlanRows(plan, asset);
}

QString AssetCounterFullText()
{
    return QStringLiteral("Il contatore dei beni ammortizzabili è arrivato a 99999: non si possono registrare altri beni");
}

bool AssetDescriptionTaken(const QString& typed)
{
    OpenFixedAssetArchive();
    // An archive that does not open also answers false, so this is only an early check; the one
    // under the lock at registration decides.
    if (LastArchiveStatus != ArchiveStatus::Ok)
        return false;
    QString indexKey, primaryKey;
    FixedAssetRecord found;
    const bool taken = VmxGet(FixedAssetArchive.Handle, 1, ReadMode::Equal, typed.trimmed(), indexKey, primaryKey, found)
                       == ArchiveStatus::Ok;
    CloseFixedAssetArchive();
    return taken;
}

AssetRegistrationResult RegisterAsset(const AssetEntry& entry, const GridRowArray& plan)
{
    if (const AssetRegistrationResult checked = checkEntry(entry, plan); checked.outcome != AssetRegistration::Registered)
        return checked;
    buildRecord(entry, plan);

    OpenFixedAssetArchive();
    // An empty result carries the default outcome, Failed.
    if (LastArchiveStatus != ArchiveStatus::Ok)
        return {};
    QString key;
    bool full = false;
    bool taken = false;
    bool stored = false;
    // The counter stays locked until the unit of work has ended, so no other copy that takes this
    // lock can draw a number from an unfinished registration.
    if (LockCounter(Counter)) {
        stored = RunUnitOfWork(site::InsertAsset, [&] { return storeUnderNextKey(key, full, taken); });
        UnlockCounter(Counter);
    } else {
        ReportArchiveError(site::LockRefused);
    }
    CloseFixedAssetArchive();
    // full and taken also leave stored false, so they are tested first, or they would be returned
    // as Failed. The message for a full counter waits until lock and archive are released.
    if (full)
        return refused(AssetCounterFullText().toUtf8().constData());
    // The message was already queued inside the unit of work, so only the outcome is returned.
    if (taken)
        return {AssetRegistration::Refused, {}};
    if (!stored)
        return {};
    return {AssetRegistration::Registered, key};
}
