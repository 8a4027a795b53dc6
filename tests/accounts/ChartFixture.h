#pragma once

#include "company/WholeCompanyCreation.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveDump.h"
#include "core/messages/ShowMessage.h"
#include "support/ChosenCompany.h"
#include "support/QtPrinters.h"
#include "support/TempDataDir.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

// A new company "AB" of 2011 with its sixteen fixed accounts and starting counters ("conto" at
// 50), chosen as the company choice leaves it: its chart and counters open in their slots.
class ChartFixture : public ::testing::Test {
protected:
    // The account under `code` as stored, read afresh; a blank record when there is none.
    static AccountRecord account(const QString& code)
    {
        AccountRecord record;
        QString indexKey, primaryKey;
        VmxGet(AccountArchive.Handle, 0, ReadMode::Equal, code, indexKey, primaryKey, record);
        return record;
    }

    // The codes of the chart in code order.
    static QStringList codes()
    {
        QStringList keys;
        AccountRecord record;
        QString indexKey, primaryKey;
        VmxBOF(AccountArchive.Handle, 0);
        while (VmxGet(AccountArchive.Handle, 0, ReadMode::Next, QString(), indexKey, primaryKey, record) == 0)
            keys << primaryKey;
        return keys;
    }

    // Writes an account directly (mode 0) with the members the chart's windows read.
    static void putAccount(const QString& code, const QString& name, const QString& level, const QString& nature,
                           const QString& sortKey, const QString& mastro = {})
    {
        AccountRecord record;
        record.Name = name;
        record.Level = level;
        record.Nature = nature;
        record.SortKey = sortKey;
        record.MastroCode = mastro.isEmpty() ? sortKey.left(5) : mastro;
        record.TypeTaggedName = level + name;
        ASSERT_EQ(VmxPut(AccountArchive.Handle, code, record, WriteMode::Write), 0) << code.toStdString();
    }

    TempDataDir dir;
    ScriptedMessagePresenter messages;
    bool created = (CreateCompanyArchives(QStringLiteral("AB"), QStringLiteral("2011")), true);
    ChosenCompany chosen{QStringLiteral("AB"), QStringLiteral("2011"), {}};
};
