// The windows rtiva and vistiva: the table as loaded, typing into the rows, the duplicate refusal,
// a save, a cancel, a failed save that keeps the input, and the view.
#include "AccountWindowFixture.h"
#include "accounts/windows/rtiva.h"
#include "accounts/windows/vistiva.h"
#include "core/archives/InstalledArchives.h"
#include "core/windows/lists/ListControl.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/NumericEdit.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Opens the VAT code archive once for each test. The archive has to be installed before it can be
// opened, and the tests read the stored records through the same global handle.
class VatCodeWindows : public AccountWindowTest {
protected:
    void SetUp() override
    {
        AccountWindowTest::SetUp();
        ASSERT_EQ(InstallMissingGlobalArchives(), 0);
        ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::VatCodeArchive), 0, 3, VatCodeArchive.Handle), 0);
    }
    void TearDown() override { VmxClose(VatCodeArchive.Handle); }

    // Finds one control of a numbered row. The name is passed exactly as the window spells it, so
    // "Text1" and "text2" differ in their first letter.
    template <class W>
    W* row(QWidget* window, const char* name, int index)
    {
        return find<W>(window, ControlArrayName(name, index));
    }

    // Clicks into a field and types, replacing what it held.
    void type(QWidget* window, const char* name, int index, const QString& text)
    {
        auto* field = row<EditField>(window, name, index);
        // The click gives the field the focus as a user would. The selection after it makes the
        // typed text replace the old one wherever the click put the cursor.
        QTest::mouseClick(field, Qt::LeftButton);
        field->selectAll();
        QTest::keyClicks(field, text);
    }

    // Reads the code stored under a slot's key. The result of the read is not looked at, so an
    // empty answer alone does not tell a missing slot from one with an empty code.
    static QString storedCode(const QString& slot)
    {
        VatCodeRecord record;
        QString indexKey, key;
        VmxGet(VatCodeArchive.Handle, 0, ReadMode::Equal, slot, indexKey, key, record);
        return record.Code;
    }
};

TEST_F(VatCodeWindows, EntryShowsTheTableRefusesADuplicateAndSavesWhatWasTyped)
{
    // The window may delete itself on closing. QPointer then turns null, which is why the later
    // checks accept either a null pointer or a hidden window.
    QPointer<rtiva> window = show(new rtiva);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Registrazione tabella Iva"));
    EXPECT_TRUE(row<EditField>(window, "Text1", 0)->text().isEmpty());
    EXPECT_EQ(row<EditField>(window, "Text1", 1)->text(), QStringLiteral("01"));
    EXPECT_EQ(row<NumericEdit>(window, "text2", 1)->EditNumericValue(), 22);
    EXPECT_FALSE(row<QCheckBox>(window, "Check1", 1)->isChecked());
    EXPECT_TRUE(row<QCheckBox>(window, "Check1", 10)->isChecked());
    EXPECT_EQ(row<EditField>(window, "Text4", 4)->text(), QStringLiteral("Aliquota minima 4%"));

    // Entering a code selects it, so typing replaces it; a third character is not taken.
    QTest::mouseClick(row<EditField>(window, "Text1", 2), Qt::LeftButton);
    // Lets events still waiting after the click be handled before the typing starts, so that the
    // selection is in place.
    QCoreApplication::processEvents();
    QTest::keyClicks(row<EditField>(window, "Text1", 2), QStringLiteral("abc"));
    EXPECT_EQ(row<EditField>(window, "Text1", 2)->text(), QStringLiteral("ab"));

    // Row 1 already holds "01", so this makes the second use that the message counts. Row 2 now
    // reads "ab" and plays no part in the refusal.
    type(window, "Text1", 20, QStringLiteral("01"));
    type(window, "text2", 20, QStringLiteral("4,5"));
    type(window, "Text4", 20, QStringLiteral("Doppione"));
    QTest::mouseClick(find<QPushButton>(window, QStringLiteral("command1")), Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Il codice 01 è stato inserito 2 volte"));
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Errore"));
    ASSERT_FALSE(window.isNull());
    // Row 2 reads "ab" on the screen but is still "02" in the archive: the refusal holds back the
    // whole table and not just the row with the duplicate.
    EXPECT_EQ(storedCode(QStringLiteral("02")), QStringLiteral("02"));

    // Only the code is typed anew. The rate and the description entered before the refusal must
    // still be in the row, as the checks on the stored record show.
    type(window, "Text1", 20, QStringLiteral("X1"));
    QTest::mouseClick(row<QCheckBox>(window, "Check1", 20), Qt::LeftButton);
    QTest::mouseClick(find<QPushButton>(window, QStringLiteral("command1")), Qt::LeftButton);
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    EXPECT_EQ(storedCode(QStringLiteral("02")), QStringLiteral("ab"));
    VatCodeRecord record;
    QString indexKey, key;
    ASSERT_EQ(VmxGet(VatCodeArchive.Handle, 0, ReadMode::Equal, QStringLiteral("20"), indexKey, key, record), 0);
    EXPECT_EQ(record.Code, QStringLiteral("X1"));
    // The rate was typed with a decimal comma, "4,5", and is stored as the number 4.5.
    EXPECT_EQ(record.Rate, 4.5);
    // A ticked box is stored as a percentage of 100.
    EXPECT_EQ(record.NonDeductiblePercent, 100);
    EXPECT_EQ(record.Description, QStringLiteral("Doppione"));
}

TEST_F(VatCodeWindows, CancelWritesNothingAndAFailedSaveKeepsTheInput)
{
    QPointer<rtiva> window = show(new rtiva);
    type(window, "Text1", 0, QStringLiteral("Z"));
    QTest::mouseClick(find<QPushButton>(window, QStringLiteral("Command2")), Qt::LeftButton);
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    EXPECT_EQ(storedCode(QStringLiteral("0")), QString());

    // The same pointer takes a second window. The first was cancelled, so the "Z" is typed again
    // into a fresh table.
    window = show(new rtiva);
    type(window, "Text1", 0, QStringLiteral("Z"));
    VmxClose(VatCodeArchive.Handle);  // every write now fails
    QTest::mouseClick(find<QPushButton>(window, QStringLiteral("command1")), Qt::LeftButton);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_TRUE(messages.shown.back().text.endsWith(QStringLiteral("Posizione:  139"))) << messages.shown.back().text.toStdString();
    // A failed save must leave the window open, otherwise the input would be lost; the pointer is
    // checked before it is used.
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(row<EditField>(window, "Text1", 0)->text(), QStringLiteral("Z"));
}

TEST_F(VatCodeWindows, TheViewShowsUsedSlotsWithTheirMarkAndEscClosesIt)
{
    QPointer<vistiva> window = show(new vistiva);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tabella Iva"));
    EXPECT_EQ(row<QLabel>(window, "Label1", 1)->text(), QStringLiteral("01"));
    EXPECT_EQ(row<QLabel>(window, "Label2", 1)->text(), QStringLiteral("22"));
    EXPECT_EQ(row<QLabel>(window, "Label4", 1)->text(), QStringLiteral("Aliquota ordinaria 22%"));
    // The mark is shown by making the label visible, not by its text. Slot 10 is the one whose box
    // is ticked in the entry window, slot 1 is not.
    EXPECT_FALSE(row<QLabel>(window, "Label3", 1)->isVisible());
    EXPECT_TRUE(row<QLabel>(window, "Label3", 10)->isVisible());
    // Slot 0 is unused: its labels exist in the window but stay empty, so they can still be found
    // by name.
    for (const char* name : {"Label1", "Label2", "Label4"})
        EXPECT_TRUE(row<QLabel>(window, name, 0)->text().isEmpty()) << name;
    EXPECT_FALSE(row<QLabel>(window, "Label3", 0)->isVisible());
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_TRUE(window.isNull() || !window->isVisible());
}

} // namespace
