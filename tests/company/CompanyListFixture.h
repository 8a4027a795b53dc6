#pragma once

#include "company/CompanyListRebuild.h"
#include "core/RunValues.h"
#include "core/isam/ArchiveDump.h"
#include "core/archives/ProgramArchives.h"
#include "core/messages/ShowMessage.h"
#include "support/TempDataDir.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

// A fresh data directory whose company list is the rebuilt one, open in its run-wide slot as the
// start-up leaves it, with scripted message answers.
class CompanyListFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        RebuildCompanyList();
        ASSERT_EQ(VmxOpen(dir.archive(QStringLiteral("dataz")), 0, 3, CompanyArchive.Handle), 0);
        messages.shown.clear();
    }
    void TearDown() override
    {
        for (ArchiveHandle* handle : {&CompanyArchive.Handle, &AccountArchive.Handle, &CounterArchive.Handle,
                                      &YearStatusArchive.Handle}) {
            if (*handle)
                VmxClose(*handle);
        }
        CompanyCode.clear();
        CurrentYear.clear();
    }

    // Names and writes a company record directly (mode 0).
    static void putCompany(const QString& code, const QString& name, std::int16_t used = 1, std::int16_t active = 1,
                           const QString& password = {})
    {
        CompanyRecord record;
        record.Name = name;
        record.CodeUsed = used;
        record.Active = active;
        record.Password = password;
        ASSERT_EQ(VmxPut(CompanyArchive.Handle, code, record, WriteMode::Write), 0);
    }

    static CompanyRecord company(const QString& code)
    {
        CompanyRecord record;
        QString indexKey, primaryKey;
        EXPECT_EQ(VmxGet(CompanyArchive.Handle, 0, ReadMode::Equal, code, indexKey, primaryKey, record), 0);
        return record;
    }

    // The records of an archive as the dump tool prints them, without the definition line.
    QStringList dumped(const QString& name) const
    {
        QStringList lines;
        EXPECT_EQ(archive_dump::dump(dir.archive(name), lines), 0) << name.toStdString();
        if (!lines.isEmpty())
            lines.removeFirst();
        return lines;
    }

    TempDataDir dir;
    ScriptedMessagePresenter messages;
};
