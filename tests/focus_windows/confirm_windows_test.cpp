// Every window opened from the menu whose confirm stores what its fields hold, with each field of
// it whose check refuses a text: the refused text put in, then the focus moved only in ways that
// run no check (another window chosen from the menu, a click into it, the main window minimised
// and restored, another program and back), and the confirm clicked from the other window or
// pressed by its key once the window is back. The confirm stores nothing: the field's refusal is
// told once, the focus is in the field, and no archive changed.
#include "FocusWindowFixture.h"

#include "accounts/windows/anpc.h"
#include "core/RunValues.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/StatusReport.h"
#include "core/windows/focus/FieldRules.h"
#include "journal/AutoEntrySchemes.h"
#include "support/TypeText.h"

#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <map>

namespace {

// What else a window is given before the refused text, so that its confirm would store.
enum class Filled {
    Nothing,
    Asset,            // an asset planned in full, its date of 15 March
    RegisteredAsset,  // an asset "Computer" registered, the window empty again
    Invoice,          // a whole invoice, number 12, for "Società Forlì"
    RegisteredInvoice,  // that invoice registered, the window ready for the next
};

struct ConfirmedField {
    RefusingField field;
    const char* confirm;  // the button that stores
    Filled filled = Filled::Nothing;
};

constexpr const char* InvalidDate = "La data inserita non è valida";

RefusingField refusedDate(const char* key, const char* window, const char* field)
{
    return {key, window, field, Typed::Date, "3213", InvalidDate};
}

RefusingField refusedText(const char* key, const char* window, const char* field, const char* text = "Nessuno", const char* message = "")
{
    return {key, window, field, Typed::Text, text, message};
}

const std::vector<ConfirmedField> ConfirmedFields = {
    {refusedText("b5", "regxx", "conto(0)"), "command1"},
    {refusedText("b7", "VARRIFP", "text1"), "command1"},
    {refusedDate("sb1", "MCMG", "text1"), "command1"},
    {refusedDate("sb1", "MCMG", "text3"), "command1"},
    {refusedText("sb1", "MCMG", "conto(0)"), "command1"},
    {refusedDate("sb2", "mcfv", "text1"), "command1", Filled::Invoice},
    {refusedText("sb2", "mcfv", "text2", "12", "Fattura già registrata"), "command1", Filled::RegisteredInvoice},
    {refusedDate("sb2", "mcfv", "text3"), "command1", Filled::Invoice},
    {refusedText("sb2", "mcfv", "text5"), "command1", Filled::Invoice},
    {refusedText("sb2", "mcfv", "controp(0)"), "command1"},
    {refusedText("sb2", "mcfv", "codiva(0)", "99"), "command1"},
    {refusedDate("sb3", "MCFA", "text1"), "command1"},
    {refusedDate("sb3", "MCFA", "text3"), "command1"},
    {refusedText("sb3", "MCFA", "text5"), "command1"},
    {refusedText("sb3", "MCFA", "controp(0)"), "command1"},
    {refusedText("sb3", "MCFA", "codiva(0)", "99"), "command1"},
    {refusedDate("sb4", "mcco", "text1"), "command1"},
    {refusedDate("sb4", "mcco", "text3"), "command1"},
    {refusedText("sb4", "mcco", "text5"), "command1"},
    {refusedText("sb4", "mcco", "controp(0)"), "command1"},
    {refusedText("sb4", "mcco", "codiva(0)", "99"), "command1"},
    {refusedDate("sb5", "mccv", "text1"), "command1"},
    {refusedDate("sb5", "mccv", "text3"), "command1"},
    {refusedText("sb5", "mccv", "text5"), "command1"},
    {refusedDate("sb5", "mccv", "text8"), "command1"},
    {refusedText("sb5", "mccv", "controp(0)"), "command1"},
    {refusedText("sb5", "mccv", "codiva(0)", "99"), "command1"},
    {refusedDate("sb6", "mcca", "text1"), "command1"},
    {refusedDate("sb6", "mcca", "text3"), "command1"},
    {refusedText("sb6", "mcca", "text5"), "command1"},
    {refusedDate("sb6", "mcca", "text9"), "command1"},
    {refusedText("sb6", "mcca", "controp(0)"), "command1"},
    {refusedText("sb6", "mcca", "codiva(0)", "99"), "command1"},
    {refusedDate("sb7", "MCIF", "text1"), "command1"},
    {refusedDate("sb7", "MCIF", "text3"), "command1"},
    {refusedText("sb7", "MCIF", "text5"), "command1"},
    {refusedText("sb7", "MCIF", "text7"), "command1"},
    {refusedDate("sb7", "MCIF", "dfatt(0)"), "command1"},
    {refusedDate("sb7", "MCIF", "dscad(0)"), "command1"},
    {refusedDate("sb8", "MCPF", "text1"), "command1"},
    {refusedDate("sb8", "MCPF", "text3"), "command1"},
    {refusedText("sb8", "MCPF", "text5"), "command1"},
    {refusedText("sb8", "MCPF", "text7"), "command1"},
    {refusedDate("sb8", "MCPF", "dfatt(0)"), "command1"},
    {refusedDate("sb8", "MCPF", "dscad(0)"), "command1"},
    {refusedDate("sb9", "MCXX", "text1"), "command1"},
    {refusedDate("sb9", "MCXX", "text3"), "command1"},
    {refusedDate("sb10", "MCIFAC", "text1"), "command1"},
    {refusedDate("sb10", "MCIFAC", "text3"), "command1"},
    {refusedText("sb10", "MCIFAC", "text5"), "command1"},
    {refusedText("sb10", "MCIFAC", "text7"), "command1"},
    {refusedDate("sb10", "MCIFAC", "text11"), "command1"},
    {refusedDate("sb11", "MCPFAC", "text1"), "command1"},
    {refusedDate("sb11", "MCPFAC", "text3"), "command1"},
    {refusedText("sb11", "MCPFAC", "text5"), "command1"},
    {refusedText("sb11", "MCPFAC", "text7"), "command1"},
    {refusedDate("sb11", "MCPFAC", "text11"), "command1"},
    {refusedDate("sb12", "mcfv5", "text1"), "command1"},
    {refusedDate("sb12", "mcfv5", "text3"), "command1"},
    {refusedText("sb12", "mcfv5", "text5"), "command1"},
    {refusedText("sb12", "mcfv5", "controp(0)"), "command1"},
    {refusedText("sb12", "mcfv5", "codiva(0)", "99"), "command1"},
    {refusedDate("sb13", "MCIF5", "text1"), "command1"},
    {refusedText("sb13", "MCIF5", "text7"), "command1"},
    {refusedText("sc1", "REGBENE", "text1", "Computer", "Bene ammortizzabile già presente"), "command2", Filled::RegisteredAsset},
    {refusedDate("sc1", "REGBENE", "text4"), "command2", Filled::Asset},
    {refusedText("sc1", "REGBENE", "text9", "1", "La percentuale non può essere minore del 2%"), "command2", Filled::Asset},
    {refusedText("sc2", "VARBENE", "text17"), "command2"},
    {refusedDate("sc2", "VARBENE", "text4"), "command2"},
    {refusedText("sc2", "VARBENE", "text9", "1", "La percentuale non può essere minore del 2%"), "command2"},
    {refusedText("sc10", "PIANOBENE", "text17"), "command2"},
    {refusedText("sc11", "DIMISBENE", "text17"), "command1"},
    {refusedDate("sc11", "DIMISBENE", "text4"), "command1"},
    {refusedDate("sc12", "REGRA", "text1"), "command1"},
    {refusedText("sc12", "REGRA", "text50"), "command1"},
    {refusedDate("e15", "RMIVA", "text9"), "command1"},
    {refusedDate("e15", "RMIVA", "text3"), "command1"},
    {refusedText("e15", "RMIVA", "text5"), "command1"},
    {refusedText("e15", "RMIVA", "text7", "99"), "command1"},
    {refusedDate("e18", "RMIVA5", "text9"), "command1"},
    {refusedDate("e18", "RMIVA5", "text3"), "command1"},
    {refusedText("f1", "REGSCA", "text1"), "command1"},
    {refusedDate("f1", "REGSCA", "text3"), "command1"},
    {refusedDate("f1", "REGSCA", "text5"), "command1"},
    {refusedDate("f2", "VARSCA", "text1"), "command1"},
    {refusedDate("f2", "VARSCA", "text3"), "command1"},
    {refusedText("g2", "RCLIENTE", "text1", "Società Forlì", "Già registrato"), "command1"},
    {refusedText("h2", "regforn", "text1", "Società Forlì Forniture", "Già registrato"), "command1"},
    {refusedText("g3", "VARCLI", "text17"), "command1"},
    {refusedText("h3", "VARFORN", "text17", "Società Forlì"), "command1"},
};

// Every records file of the data directory, by name, as it stands.
std::map<QString, QByteArray> storedRecords()
{
    std::map<QString, QByteArray> files;
    QDirIterator it(DataPath, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.endsWith(QLatin1String(".ISD"), Qt::CaseInsensitive))
            continue;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            files[path] = file.readAll();
    }
    return files;
}

// The key that presses `button`: Alt and the letter its caption underlines.
Qt::Key accessKeyOf(const QPushButton* button)
{
    const QString caption = button->text();
    const qsizetype at = caption.indexOf(u'&');
    return at >= 0 && at + 1 < caption.size() ? Qt::Key(caption[at + 1].toUpper().unicode()) : Qt::Key_unknown;
}

class ConfirmChecks : public FocusWindowTest, public ::testing::WithParamInterface<ConfirmedField> {
protected:
    void fill(QWidget* window, Filled filled)
    {
        // Registered once: the window comes back empty, ready for the next.
        if (filled == Filled::RegisteredAsset || filled == Filled::RegisteredInvoice) {
            if (std::exchange(m_registered, true))
                return;
        }
        switch (filled) {
        case Filled::Nothing:
            return;
        case Filled::Asset:
        case Filled::RegisteredAsset:
            type(window, QStringLiteral("text1"), QStringLiteral("Computer"));
            typeDate(window, QStringLiteral("text4"), QStringLiteral("1503"));
            type(window, QStringLiteral("text6"), QStringLiteral("1000"));
            type(window, QStringLiteral("text9"), QStringLiteral("20"));
            click(window, "command1");
            if (filled == Filled::RegisteredAsset)
                click(window, "command2");
            break;
        case Filled::Invoice:
        case Filled::RegisteredInvoice:
            typeInvoice(window);
            if (filled == Filled::RegisteredInvoice)
                click(window, "command1");
            break;
        }
        settle();
        EXPECT_EQ(Joined(takeMessages()), "");
        takeBeeps();
    }

    // The way the confirm is pressed: clicked from the window in front, or by its key in the
    // field's window brought back.
    void confirm(QPushButton* button, QMdiSubWindow* own, bool byKey)
    {
        if (!byKey) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
        main->mdiArea()->setActiveSubWindow(own);
        settle();
        EXPECT_EQ(Joined(takeMessages()), "");
        EXPECT_EQ(takeBeeps(), 0);
        QTest::keyClick(QApplication::focusWidget(), accessKeyOf(button), Qt::AltModifier);
        // A button pressed by its key shows down a moment before it acts.
        const QPointer<QPushButton> pressed(button);
        EXPECT_TRUE(QTest::qWaitFor([pressed] { return !pressed || !pressed->isDown(); }));
    }

    bool m_registered = false;
};

std::string confirmedRowName(const ::testing::TestParamInfo<ConfirmedField>& info)
{
    std::string name = std::string(info.param.field.window) + "_" + info.param.field.field;
    std::erase_if(name, [](char c) { return c == '(' || c == ')'; });
    return name;
}

TEST_P(ConfirmChecks, TheConfirmStoresNothingAFieldRefuses)
{
    const ConfirmedField& row = GetParam();
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "pressed by its key" : "clicked from another window");
        choose(row.field.key);
        QWidget* const shown = window(QLatin1String(row.field.window));
        ASSERT_NE(shown, nullptr);
        QMdiSubWindow* const own = frameOf(shown);
        fill(shown, row.filled);
        QPointer<QWidget> field = find<QWidget>(shown, QLatin1String(row.field.field));
        auto* button = find<QPushButton>(shown, QLatin1String(row.confirm));
        ASSERT_TRUE(field && button);
        ASSERT_TRUE(typeRefusedText(field, row.field)) << FocusedControl();
        settle();
        takeMessages();
        takeBeeps();

        // Away from the window and back to the program, in ways that leave the field as it is.
        choose("d3");
        QWidget* const other = window(QStringLiteral("VISPC"));
        ASSERT_NE(other, nullptr);
        QTest::mouseClick(other, Qt::LeftButton);
        settle();
        main->showMinimized();
        settle();
        main->showNormal();
        backToMain();
        {
            const AnotherWindowActive elsewhere;
        }
        backToMain();
        ASSERT_EQ(main->mdiArea()->activeSubWindow(), frameOf(other));
        EXPECT_EQ(Joined(takeMessages()), "");
        EXPECT_EQ(takeBeeps(), 0);

        const auto before = storedRecords();
        confirm(button, own, byKey);
        settle();
        EXPECT_EQ(Joined(takeMessages()), row.field.message);
        EXPECT_EQ(takeBeeps(), 1);
        EXPECT_EQ(QApplication::focusWidget(), field.data()) << FocusedControl();
        EXPECT_TRUE(storedRecords() == before) << "an archive changed";

        ASSERT_TRUE(window(QLatin1String(row.field.window)));
        own->close();
        settle();
        takeMessages();
        takeBeeps();
        if (HasFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, ConfirmChecks, ::testing::ValuesIn(ConfirmedFields), confirmedRowName);

// A button that stores nothing (it opens a window) acts while a field it does not read refuses what
// the window put there: a causal scheme loaded whose row names an account no longer in the chart.
// "Nuovo sottoc." opens the chart's entry window, to make that account; "Registra" refuses the row,
// the beep once and the focus there, and writes nothing.
TEST_F(FocusWindowTest, TheNewAccountButtonOpensWhileALoadedRowRefuses)
{
    AutoEntryScheme scheme;
    scheme.description = QStringLiteral("Affitto");
    scheme.rows[0] = {QStringLiteral("Conto chiuso"), QString(), QStringLiteral("d")};
    scheme.rows[1] = {QStringLiteral("Iva vendite"), QString(), QStringLiteral("a")};
    ASSERT_TRUE(SaveAutoEntryScheme(QStringLiteral("AFF"), scheme));
    choose("b5");
    QWidget* const shown = window(QStringLiteral("regxx"));
    ASSERT_NE(shown, nullptr);
    auto* code = find<QLineEdit>(shown, QStringLiteral("text1"));
    QTest::mouseClick(code, Qt::LeftButton);
    TypeText(code, QStringLiteral("AFF"));
    QTest::keyClick(code, Qt::Key_Tab);
    settle();
    auto* row = find<QLineEdit>(shown, QStringLiteral("conto(0)"));
    ASSERT_EQ(row->text(), QStringLiteral("Conto chiuso"));
    EXPECT_EQ(Joined(takeMessages()), "");
    EXPECT_EQ(takeBeeps(), 0);

    QTest::mouseClick(find<QPushButton>(shown, QStringLiteral("command3")), Qt::LeftButton);
    settle();
    EXPECT_NE(window(QStringLiteral("RPC")), nullptr) << FocusedControl();
    EXPECT_EQ(Joined(takeMessages()), "");
    EXPECT_EQ(takeBeeps(), 0);

    main->mdiArea()->setActiveSubWindow(frameOf(shown));
    settle();
    const auto before = storedRecords();
    QTest::mouseClick(find<QPushButton>(shown, QStringLiteral("command1")), Qt::LeftButton);
    settle();
    EXPECT_EQ(Joined(takeMessages()), "");
    EXPECT_EQ(takeBeeps(), 1);
    EXPECT_EQ(QApplication::focusWidget(), row) << FocusedControl();
    EXPECT_TRUE(storedRecords() == before) << "an archive changed";
}

} // namespace

namespace {

using ButtonsThatStoreNothing = FocusWindowTest;

// A refused text put into a row without leaving it: "Nuovo sottoc." and "Nuovo cliente", which
// read no field of the invoice, open their windows as ever; "Registra" refuses at that row.
TEST_F(ButtonsThatStoreNothing, ActWhileARowTheyDoNotReadRefuses)
{
    for (const auto& [button, opened] : {std::pair{"command3", "RPC"}, std::pair{"command2", "RCLIENTE"}}) {
        SCOPED_TRACE(button);
        choose("sb2");
        QWidget* const invoice = window(QStringLiteral("mcfv"));
        ASSERT_NE(invoice, nullptr);
        QTest::mouseClick(find<QWidget>(invoice, QStringLiteral("text4")), Qt::LeftButton);
        find<QLineEdit>(invoice, QStringLiteral("controp(1)"))->setText(QStringLiteral("Nessuno"));
        settle();
        takeMessages();
        takeBeeps();

        QTest::mouseClick(find<QPushButton>(invoice, QLatin1String(button)), Qt::LeftButton);
        settle();
        EXPECT_EQ(Joined(takeMessages()), "");
        EXPECT_EQ(takeBeeps(), 0);
        QWidget* const other = window(QLatin1String(opened));
        ASSERT_NE(other, nullptr) << opened << " did not open";
        frameOf(other)->close();
        settle();

        main->mdiArea()->setActiveSubWindow(frameOf(invoice));
        settle();
        const auto before = storedRecords();
        QTest::mouseClick(find<QPushButton>(invoice, QStringLiteral("command1")), Qt::LeftButton);
        settle();
        EXPECT_EQ(takeBeeps(), 1);
        EXPECT_EQ(QApplication::focusWidget(), find<QWidget>(invoice, QStringLiteral("controp(1)"))) << FocusedControl();
        EXPECT_TRUE(storedRecords() == before) << "an archive changed";
        frameOf(invoice)->close();
        settle();
        takeMessages();
        takeBeeps();
    }
}

// The rules of the fields that name an account read the chart into records of their own: the
// chart's read buffer, which windows rely on, and the last status are as the window left them
// after a confirm's rules, whatever name each field shows.
TEST_F(FocusWindowTest, ARuleLeavesTheChartsReadBufferAsItWas)
{
    const struct {
        const char* key;  // none: the window is made here, the menu showing it modally
        const char* window;
        const char* field;
        const char* text;
    } cases[] = {
        {"b5", "regxx", "conto(0)", "Società Forlì"},  // the name check of an account field
        {"b5", "regxx", "conto(0)", "Costi"},          // a mastro, refused
        {"b7", "VARRIFP", "text1", "Società Forlì"},   // the customer, supplier or agent named
        {"b7", "VARRIFP", "text1", "Costi"},
        {nullptr, "anpc", "text1", "Società Forlì"},   // the account to delete
        {nullptr, "anpc", "text1", "Costi"},           // a fixed account, refused
    };
    for (const auto& c : cases) {
        QPointer<QWidget> shown;
        if (c.key) {
            choose(c.key);
            shown = window(QLatin1String(c.window));
        } else {
            shown = new anpc;
            shown->show();
        }
        ASSERT_NE(shown, nullptr) << c.window << " did not open";
        find<QLineEdit>(shown, QLatin1String(c.field))->setText(QString::fromUtf8(c.text));
        AccountArchive.Read = AccountRecord{};
        AccountArchive.Read.Name = QStringLiteral("Left by the window");
        AccountArchive.Read.Level = QStringLiteral("s");
        LastArchiveStatus = ArchiveStatus::KeyExists;
        FieldRefusal(find<QWidget>(shown, QLatin1String(c.field)));
        EXPECT_EQ(AccountArchive.Read.Name.toStdString(), "Left by the window") << c.window << ": " << c.text;
        EXPECT_EQ(AccountArchive.Read.Level.toStdString(), "s") << c.window << ": " << c.text;
        EXPECT_EQ(LastArchiveStatus, ArchiveStatus::KeyExists) << c.window << ": " << c.text;
        if (QMdiSubWindow* frame = frameOf(shown))
            frame->close();
        else
            delete shown;
        settle();
    }
    EXPECT_EQ(takeBeeps(), 0) << "a rule tells nothing";
}

} // namespace
