#pragma once

#include "accounts_windows/AccountWindowFixture.h"
#include "core/windows/fields/EditField.h"
#include "office/windows/OfficeWindows.h"
#include "support/ScriptedPrint.h"
#include "support/ScriptedSystemDialogs.h"

#include <QPushButton>

// The account window fixture with the office windows registered, a scripted printer and system
// dialogs.
class OfficeWindowTest : public AccountWindowTest {
protected:
    void SetUp() override
    {
        AccountWindowTest::SetUp();
        RegisterOfficeWindows();
    }

    // Types `text` into the field as a user does, over what it held, and leaves it with Tab.
    static void type(QWidget* window, const QString& name, const QString& text)
    {
        auto* field = find<EditField>(window, name);
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
    }

    static void click(QWidget* window, const QString& name)
    {
        QTest::mouseClick(find<QAbstractButton>(window, name), Qt::LeftButton);
    }

    ScriptedSystemDialogs dialogs;
    ScriptedPrinter printer;
};
