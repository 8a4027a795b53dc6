// The asset change and view windows with a plan whose first years are booked: those rows drawn
// apart (and in the change window locked but for their note, planning again unavailable), and the
// next asset drawn plain, its marks and caption its own.
#include "accounts_windows/AccountWindowFixture.h"
#include "assets/AssetLookup.h"
#include "assets/windows/AssetWindows.h"
#include "assets/windows/REGBENE.h"
#include "assets/windows/VARBENE.h"
#include "assets/windows/VISBENE.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/RunValues.h"
#include "core/records/FixedAssetRecord.h"
#include "core/windows/lists/DataGrid.h"
#include "core/windows/fields/NumericEdit.h"
#include "core/windows/focus/WorkedOutFigures.h"
#include "support/FocusSteps.h"
#include "support/PlannedAsset.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <functional>
#include <string>
#include <vector>

namespace {

class AssetWindow : public AccountWindowTest {
protected:
    void SetUp() override
    {
        AccountWindowTest::SetUp();
        RegisterAssetWindows();
        OpenFixedAssetArchive();
        put(QStringLiteral("00001"), QStringLiteral("Tornio"), 2, 0);
        put(QStringLiteral("00002"), QStringLiteral("Trapano"), 0, 0);
        // Disposed, half the first year, its plan typed by hand.
        put(QStringLiteral("00003"), QStringLiteral("Fresa"), 2, 1);
        CloseFixedAssetArchive();
    }

    void open(QWidget* shown)
    {
        window = show(shown);
        grid = find<DataGrid>(window, QStringLiteral("TDBGrid1"));
    }

    // Five years of 20 % on 1000, the first `booked` of them booked.
    static void put(const QString& key, const QString& description, int booked, std::int16_t marks,
                    int mode = WriteMode::Insert)
    {
        const FixedAssetRecord asset = PlannedAsset(description, booked, marks);
        ASSERT_EQ(VmxPut(FixedAssetArchive.Handle, key, asset, mode), 0);
    }

    void load(const QString& description)
    {
        auto* field = find<QLineEdit>(window, QStringLiteral("text17"));
        field->setFocus();
        field->setText(description);
        LeaveByTab(field);
    }

    // Types `text` into a cell as a user does: a click, the keys, Enter.
    void typeInto(int row, int column, const QString& text)
    {
        QTableView* pane = grid->paneOf(column);
        const QModelIndex index = pane->model()->index(row, column);
        pane->scrollTo(index);
        QTest::mouseClick(pane->viewport(), Qt::LeftButton, {}, pane->visualRect(index).center());
        for (const QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
    }

    QVariant cell(int row, int column, int role) const { return grid->paneOf(column)->model()->index(row, column).data(role); }

    void expectBookedStyle(int row, int column) const
    {
        const QFont font = cell(row, column, Qt::FontRole).value<QFont>();
        EXPECT_TRUE(font.italic()) << row << "," << column;
        EXPECT_FALSE(font.bold());
        EXPECT_EQ(font.family(), QLatin1String("Courier New"));
        EXPECT_EQ(font.pointSizeF(), 10);
        EXPECT_EQ(cell(row, column, Qt::BackgroundRole).value<QBrush>(), QApplication::palette().brush(QPalette::Button));
    }

    QString shown(const char* name) const { return find<QLabel>(window, QString::fromLatin1(name))->text(); }

    // The ways a user leaves a field whose text is refused: Tab, Shift+Tab, a click on `clicked`.
    struct RefusedMove {
        std::string way;
        std::function<void(QWidget* field)> leave;
    };
    static std::vector<RefusedMove> refusedMoves(const char* clicked)
    {
        const QString name = QString::fromLatin1(clicked);
        return {{"Tab", [](QWidget* field) { QTest::keyClick(field, Qt::Key_Tab); }},
                {"Shift+Tab", [](QWidget* field) { QTest::keyClick(field, Qt::Key_Backtab, Qt::ShiftModifier); }},
                {std::string("a click on ") + clicked,
                 [name](QWidget* field) { QTest::mouseClick(find<QWidget>(field->window(), name), Qt::LeftButton); }}};
    }

    // Types `text` over what a field shows, as a user does: a click, all selected, the keys.
    QLineEdit* typeOver(const char* name, const QString& text) const
    {
        auto* field = find<QLineEdit>(window, QString::fromLatin1(name));
        QTest::mouseClick(field, Qt::LeftButton);
        field->selectAll();
        QTest::keyClicks(field, text);
        return field;
    }

    // Presses a button by a click or by its Alt key, from wherever the focus is.
    void press(const char* name, bool byKey) const
    {
        auto* pressed = find<QPushButton>(window, QString::fromLatin1(name));
        if (byKey)
            QTest::keyClick(QApplication::focusWidget(), pressed->text().at(1).toLatin1(), Qt::AltModifier);
        else
            QTest::mouseClick(pressed, Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([pressed] { return !pressed->isDown(); }));
    }

    static FixedAssetRecord stored(const char* description)
    {
        const std::optional<FoundAsset> asset = FindAssetByDescription(QString::fromLatin1(description));
        EXPECT_TRUE(asset) << description;
        return asset ? asset->record : FixedAssetRecord();
    }

    QWidget* window = nullptr;
    DataGrid* grid = nullptr;
};

TEST_F(AssetWindow, ChangeDrawsBookedYearsApartAndKeepsAllButTheirNote)
{
    open(new VARBENE);
    load(QStringLiteral("Tornio"));
    EXPECT_FALSE(find<QPushButton>(window, QStringLiteral("command1"))->isEnabled());

    // Booked years in italic Courier New 10 on the button face, in both panes; the others plain.
    for (const int column : {1, 4, 9, 10}) {
        expectBookedStyle(0, column);
        expectBookedStyle(1, column);
        EXPECT_FALSE(cell(2, column, Qt::FontRole).isValid()) << column;
    }

    // A rate of a booked year is refused with a beep; its note and an open year's rate are taken.
    int beeps = messages.beeps;
    typeInto(1, 4, QStringLiteral("5"));
    EXPECT_EQ(messages.beeps - beeps, 1);
    EXPECT_EQ(grid->shownText(1, 5), QStringLiteral("20,00"));
    typeInto(1, 10, QStringLiteral("Rata pagata"));
    EXPECT_EQ(grid->shownText(1, 10), QStringLiteral("Rata pagata"));
    typeInto(2, 7, QStringLiteral("10"));
    EXPECT_EQ(grid->shownText(2, 8), QStringLiteral("100,00"));
    EXPECT_EQ(grid->shownText(0, 9), QStringLiteral("200,00"));

    // The next asset, with no booked year, is drawn all plain and can be planned again.
    load(QStringLiteral("Trapano"));
    EXPECT_TRUE(find<QPushButton>(window, QStringLiteral("command1"))->isEnabled());
    EXPECT_FALSE(cell(0, 4, Qt::FontRole).isValid());
    beeps = messages.beeps;
    typeInto(0, 10, QStringLiteral("x"));
    EXPECT_EQ(messages.beeps, beeps);
}

TEST_F(AssetWindow, ViewShowsEachAssetWithItsOwnMarksAndTakesNoEdit)
{
    open(new VISBENE);
    load(QStringLiteral("Fresa"));
    EXPECT_EQ(shown("text1"), QStringLiteral("Fresa"));
    EXPECT_EQ(shown("text6"), QStringLiteral("1.000,00"));
    EXPECT_EQ(shown("text9"), QStringLiteral("20,00"));
    EXPECT_EQ(shown("Label11"), QStringLiteral("Bene dismesso"));
    EXPECT_EQ(shown("Label12"), QStringLiteral("Riduzione 50% primo anno"));
    EXPECT_EQ(grid->caption(), QStringLiteral("Piano ammortamento (registrato manualmente)"));
    EXPECT_EQ(find<QLineEdit>(window, QStringLiteral("text17"))->text(), QString());
    expectBookedStyle(1, 1);
    expectBookedStyle(1, 9);
    EXPECT_FALSE(cell(2, 9, Qt::FontRole).isValid());

    // Nothing is typed into the plan, and nothing beeps for trying.
    const int beeps = messages.beeps;
    typeInto(2, 7, QStringLiteral("10"));
    EXPECT_EQ(grid->shownText(2, 7), QStringLiteral("0,00"));
    EXPECT_EQ(messages.beeps, beeps);

    // The next asset clears the marks, the caption and the booked style.
    load(QStringLiteral("Trapano"));
    EXPECT_EQ(shown("text1"), QStringLiteral("Trapano"));
    EXPECT_EQ(shown("Label11"), QString());
    EXPECT_EQ(shown("Label12"), QString());
    EXPECT_EQ(grid->caption(), QStringLiteral("Piano ammortamento"));
    EXPECT_FALSE(cell(1, 9, Qt::FontRole).isValid());

    // A description no asset bears keeps the display; Esc closes the window.
    load(QStringLiteral("Fresa a"));
    EXPECT_EQ(shown("text1"), QStringLiteral("Trapano"));
    QPointer<QWidget> alive = window;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull() || !alive->isVisible());
}

// Both windows draw their fields in the design's fixed-pitch font at its 9.75 points, as the
// other windows do (not cut to 9 points).
// An asset registered with its date never entered, and a rate refused as the user leaves it (by
// Tab, Shift+Tab, a click on the amount), then corrected: "Pianifica" and "Registra", clicked or
// pressed by their keys, plan and store the figures shown and today's date, as leaving the date
// untouched would have given it.
TEST_F(AssetWindow, TheRegistrationStoresWhatIsShownAfterARefusedRate)
{
    TodayText = QStringLiteral("15/03/") + QString::number(QDate::currentDate().year());
    int round = 0;
    for (const RefusedMove& move : refusedMoves("text6")) {
        for (const bool byKey : {false, true}) {
            SCOPED_TRACE(move.way + (byKey ? ", by their keys" : ", clicked"));
            const QString description = QStringLiteral("Computer %1").arg(++round);
            open(new REGBENE);
            typeOver("text1", description);
            typeOver("text6", QStringLiteral("1000"));
            typeOver("text7", QStringLiteral("200"));
            typeOver("text9", QStringLiteral("1"));
            auto* rate = find<QLineEdit>(window, QStringLiteral("text9"));
            messages.shown.clear();
            move.leave(rate);
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, QStringLiteral("La percentuale non può essere minore del 2%"));
            ASSERT_EQ(QApplication::focusWidget(), rate);
            rate->selectAll();
            QTest::keyClicks(rate, QStringLiteral("20"));
            EXPECT_EQ(find<NumericEdit>(window, QStringLiteral("text8"))->EditNumericValue(), 800);
            for (const char* button : {"command1", "command2"})
                press(button, byKey);
            for (std::size_t i = 1; i < messages.shown.size(); ++i)
                ADD_FAILURE() << messages.shown[i].text.toStdString();
            const std::optional<FoundAsset> stored = FindAssetByDescription(description);
            ASSERT_TRUE(stored) << "nothing was registered";
            EXPECT_EQ(stored->record.PurchaseDate, TodayText);
            EXPECT_EQ(stored->record.Cost, 1000);
            EXPECT_EQ(stored->record.ToDepreciate, 800);
            EXPECT_EQ(stored->record.DepreciationPercent, 20);
            window->close();
            QCoreApplication::processEvents();
            if (HasFailure())
                return;
        }
    }
}

TEST_F(AssetWindow, TheFieldsTakeTheDesignsFontSize)
{
    for (const auto& make : {std::function<QWidget*()>([] { return new VARBENE; }), std::function<QWidget*()>([] { return new VISBENE; })}) {
        open(make());
        for (const char* name : {"text1", "text17"})
            EXPECT_EQ(find<QWidget>(window, QString::fromLatin1(name))->font().pointSizeF(), 9.75) << name;
        window->close();
    }
}

// The asset is loaded only by leaving the field that names it. A description of no asset typed
// there is refused with a beep alone as the user leaves it (Tab, Shift+Tab, a click), and then
// corrected to another asset's, never left: "Registra", clicked or pressed by its key, says that
// asset was never read and saves nothing, keeping what was typed; emptied, the field names the
// asset shown again, which is saved with what was typed in it, and the other asset stays as stored.
TEST_F(AssetWindow, TheChangeSavesOnlyTheAssetItsLookUpFieldLoaded)
{
    int round = 0;
    for (const RefusedMove& move : refusedMoves("text1")) {
        for (const bool byKey : {false, true}) {
            SCOPED_TRACE(move.way + (byKey ? ", by its key" : ", clicked"));
            const QString document = QStringLiteral("Fattura %1").arg(++round);
            open(new VARBENE);
            load(QStringLiteral("Trapano"));
            typeOver("text5", document);
            QLineEdit* lookUp = typeOver("text17", QStringLiteral("Zz"));
            const int beeps = messages.beeps;
            move.leave(lookUp);
            EXPECT_EQ(messages.beeps - beeps, 1);
            EXPECT_EQ(QApplication::focusWidget(), lookUp);
            lookUp->selectAll();
            QTest::keyClicks(lookUp, QStringLiteral("Tornio"));
            messages.shown.clear();
            const QString storedBefore = stored("Trapano").Document;
            press("command2", byKey);
            ASSERT_EQ(messages.texts(), QStringList{QStringLiteral("I dati di Tornio non sono ancora stati letti: lasciare il campo "
                                                                   "Bene ammortizzabile per leggerli.")});
            EXPECT_EQ(QApplication::focusWidget(), lookUp);
            EXPECT_EQ(stored("Trapano").Document, storedBefore);
            EXPECT_EQ(find<QLineEdit>(window, QStringLiteral("text5"))->text(), document) << "what was typed is kept";

            messages.shown.clear();
            lookUp->selectAll();
            QTest::keyClick(lookUp, Qt::Key_Delete);
            press("command2", byKey);
            for (const auto& message : messages.shown)
                ADD_FAILURE() << message.text.toStdString();
            EXPECT_EQ(stored("Trapano").Document, document);
            EXPECT_EQ(stored("Tornio").Document, QString());
            EXPECT_EQ(find<QLineEdit>(window, QStringLiteral("text1"))->text(), QString()) << "emptied after the save";
            window->close();
            QCoreApplication::processEvents();
            if (HasFailure())
                return;
        }
    }
}

// A description of no asset typed at the bottom and never left: "Registra" beeps once, saying
// nothing, gives that field the focus and saves nothing.
TEST_F(AssetWindow, TheChangeRefusesAnUnknownAssetNeverLeft)
{
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "by its key" : "clicked");
        open(new VARBENE);
        load(QStringLiteral("Trapano"));
        typeOver("text5", QStringLiteral("Fattura 9"));
        QLineEdit* lookUp = typeOver("text17", QStringLiteral("Zz"));
        const int beeps = messages.beeps;
        press("command2", byKey);
        EXPECT_EQ(messages.beeps - beeps, 1);
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(QApplication::focusWidget(), lookUp);
        EXPECT_EQ(stored("Trapano").Document, QString());
        EXPECT_EQ(find<QLineEdit>(window, QStringLiteral("text5"))->text(), QStringLiteral("Fattura 9"));
        window->close();
        QCoreApplication::processEvents();
    }
}

// "Importo da ammort." as the change saves it: worked out from an amount typed and pressed from
// its field, it is shown first and the press saves nothing, telling the user to look; the second
// press saves it. A figure typed in it stays, also after a rate refused by a click on the amount.
TEST_F(AssetWindow, TheChangeSavesTheAmountToDepreciateShown)
{
    const struct {
        const char* steps;
        std::function<void()> type;
        double cost, alreadyDepreciated, toDepreciate;
        bool workedOutAtThePress = false;
    } cases[] = {
        {"the amount, saved from it", [this] { typeOver("text6", QStringLiteral("1500")); }, 1500, 0, 1500, true},
        {"already depreciated, saved from it", [this] { typeOver("text7", QStringLiteral("200")); }, 1000, 200, 800, true},
        {"the amount, then the figure over what it gave",
         [this] {
             typeOver("text6", QStringLiteral("1500"));
             typeOver("text8", QStringLiteral("900"));
         },
         1500, 0, 900},
        {"a rate refused by a click on the amount, then the figure",
         [this] {
             QLineEdit* rate = typeOver("text9", QStringLiteral("1"));
             QTest::mouseClick(find<QWidget>(window, QStringLiteral("text6")), Qt::LeftButton);
             EXPECT_EQ(messages.shown.size(), 1u);
             EXPECT_EQ(QApplication::focusWidget(), rate);
             rate->selectAll();
             QTest::keyClicks(rate, QStringLiteral("20"));
             typeOver("text8", QStringLiteral("900"));
             messages.shown.clear();
         },
         1000, 0, 900},
    };
    for (const auto& c : cases) {
        for (const bool byKey : {false, true}) {
            SCOPED_TRACE(std::string(c.steps) + (byKey ? ", by its key" : ", clicked"));
            open(new VARBENE);
            load(QStringLiteral("Trapano"));
            c.type();
            if (c.workedOutAtThePress) {
                press("command2", byKey);
                EXPECT_EQ(messages.texts(), QStringList{FiguresWorkedOutText()});
                EXPECT_EQ(find<NumericEdit>(window, QStringLiteral("text8"))->EditNumericValue(), c.toDepreciate);
                EXPECT_EQ(stored("Trapano").Cost, 1000) << "nothing saved at the first press";
                messages.shown.clear();
            }
            press("command2", byKey);
            for (const auto& message : messages.shown)
                ADD_FAILURE() << message.text.toStdString();
            const FixedAssetRecord asset = stored("Trapano");
            EXPECT_EQ(asset.Cost, c.cost);
            EXPECT_EQ(asset.AlreadyDepreciated, c.alreadyDepreciated);
            EXPECT_EQ(asset.ToDepreciate, c.toDepreciate);
            window->close();
            QCoreApplication::processEvents();
            OpenFixedAssetArchive();
            put(QStringLiteral("00002"), QStringLiteral("Trapano"), 0, 0, WriteMode::Write);
            CloseFixedAssetArchive();
            if (HasFailure())
                return;
        }
    }
}

// "Pianifica" and "Registra" pressed straight from "Importo già ammort." plan and store the
// amount to depreciate it leaves.
TEST_F(AssetWindow, TheRegistrationPlansWhatTheAmountsTypedLeave)
{
    TodayText = QStringLiteral("15/03/") + QString::number(QDate::currentDate().year());
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "by their keys" : "clicked");
        const char* const description = byKey ? "Pressa" : "Fresatrice";
        open(new REGBENE);
        typeOver("text1", QString::fromLatin1(description));
        typeOver("text6", QStringLiteral("1000"));
        typeOver("text9", QStringLiteral("20"));
        typeOver("text7", QStringLiteral("200"));
        press("command1", byKey);
        EXPECT_EQ(grid->shownText(0, 2), QStringLiteral("800,00"));
        press("command2", byKey);
        for (const auto& message : messages.shown)
            ADD_FAILURE() << message.text.toStdString();
        const FixedAssetRecord asset = stored(description);
        EXPECT_EQ(asset.Cost, 1000);
        EXPECT_EQ(asset.AlreadyDepreciated, 200);
        EXPECT_EQ(asset.ToDepreciate, 800);
        window->close();
        QCoreApplication::processEvents();
    }
}

} // namespace
