/*
 * Gives the asset tests a company with empty asset archives, and helpers that build an entry, plan
 * it and read back what was stored. A test usually takes entry(), passes it through planFor() and
 * registers both. The reading helpers open and close the asset archive themselves, so a test need
 * not hold it open between calls.
 */
#pragma once

#include "assets/AssetRegistration.h"
#include "assets/DepreciationPlan.h"
#include "company/WholeCompanyCreation.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "support/ChosenCompany.h"
#include "support/ScriptedMessages.h"
#include "support/TempDataDir.h"

#include <gtest/gtest.h>

// Company "AB" of 2011 as a new company starts, with the counter "ba" at 0 and no asset.
class AssetFixture : public ::testing::Test {
protected:
    static AssetEntry entry(const QString& description, double amount = 1000, double rate = 20, bool half = true)
    {
        AssetEntry e;
        e.description = description;
        e.category = QStringLiteral("Automezzi");
        e.assetClass = QStringLiteral("Classe 1");
        e.date = QStringLiteral("15/03/2011");
        e.document = QStringLiteral("Fatt. 12");
        e.note = QStringLiteral("Nota");
        e.amount = amount;
        e.toDepreciate = amount;
        e.rate = rate;
        e.halfFirstYear = half;
        return e;
    }

    // Plans the entry as it stands and drops the outcome. The default entry gives six rows, 100,
    // four times 200 and 100, so its last row has index 5.
    static GridRowArray planFor(const AssetEntry& e)
    {
        GridRowArray plan;
        RecomputePlan({e.amount, e.alreadyDepreciated, e.toDepreciate, e.rate, e.date, e.halfFirstYear}, plan);
        return plan;
    }

    // The keys of the company's assets in key order.
    static QStringList assetKeys()
    {
        QStringList keys;
        OpenFixedAssetArchive();
        FixedAssetRecord record;
        QString indexKey, primaryKey;
        VmxBOF(FixedAssetArchive.Handle, 0);
        while (VmxGet(FixedAssetArchive.Handle, 0, ReadMode::Next, QString(), indexKey, primaryKey, record) == 0)
            keys << primaryKey;
        CloseFixedAssetArchive();
        return keys;
    }

    static FixedAssetRecord asset(const QString& key)
    {
        OpenFixedAssetArchive();
        FixedAssetRecord record;
        QString indexKey, primaryKey;
        VmxGet(FixedAssetArchive.Handle, 0, ReadMode::Equal, key, indexKey, primaryKey, record);
        CloseFixedAssetArchive();
        return record;
    }

    // Members are built in this order: the data directory must exist before the company is created
    // in it, and the company before it is chosen.
    TempDataDir dir;
    ScriptedMessagePresenter messages;
    // The comma expression runs the creation at this point of the construction; the flag is true
    // whatever the call returns.
    bool created = (CreateCompanyArchives(QStringLiteral("AB"), QStringLiteral("2011")), true);
    ChosenCompany chosen{QStringLiteral("AB"), QStringLiteral("2011"), {}};
};
