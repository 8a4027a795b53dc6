#pragma once

#include "accounts_windows/AccountWindowFixture.h"
#include "core/archives/InstalledArchives.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/fields/NumericEdit.h"
#include "parties/windows/PartyWindows.h"
#include "support/ScriptedSystemDialogs.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

// The account window fixture with the customer and supplier windows registered.
class PartyWindowTest : public AccountWindowTest {
protected:
    void SetUp() override
    {
        ASSERT_EQ(InstallMissingGlobalArchives(), 0);  // the payment terms among them
        AccountWindowTest::SetUp();
        RegisterPartyWindows();
    }

    // The account under `code` as stored, read afresh.
    static AccountRecord account(const QString& code)
    {
        AccountRecord record;
        QString indexKey, primaryKey;
        VmxGet(AccountArchive.Handle, 0, ReadMode::Equal, code, indexKey, primaryKey, record);
        return record;
    }

    // Types `text` into the field as a user does, over what it held, and leaves it with Tab.
    static void type(QWidget* window, const QString& name, const QString& text, bool leave = true)
    {
        auto* field = find<EditField>(window, name);
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
        if (leave)
            QTest::keyClick(field, Qt::Key_Tab);
    }

    static void click(QWidget* window, const QString& name)
    {
        QTest::mouseClick(find<QPushButton>(window, name), Qt::LeftButton);
    }

    ScriptedSystemDialogs dialogs;
};
