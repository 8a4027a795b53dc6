// What a confirm stores is what its window showed at the press. Every window whose field, as it is
// left, works out a figure (a VAT, a total, a collection's amount, a withholding, an asset's amount
// to depreciate) or loads a record for the name it holds (an asset, a customer's or supplier's
// card), opened from the menu: the field typed and the confirm pressed
// straight from it (clicked, by its key, or the focus passed through the button first by a press
// let go outside it, then Space). The first press stores nothing: it shows the figures worked out
// and tells the user to look, or says the name was never read. The next press, or the one after
// the name was left, stores what the window then shows.
#include "FocusWindowFixture.h"

#include "core/RunValues.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/isam/ArchiveDump.h"
#include "core/windows/focus/LeaveField.h"
#include "core/windows/focus/WorkedOutFigures.h"
#include "parties/StoredScheduleItems.h"
#include "support/PlannedAsset.h"
#include "support/TypeText.h"

#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

enum class Press { Click, Key, ThroughTheButton };

const char* pressName(Press press)
{
    switch (press) {
    case Press::Click: return "clicked";
    case Press::Key: return "by its key";
    case Press::ThroughTheButton: return "the focus through the button first";
    }
    return "";
}

// One window and the field whose leaving works out or loads.
struct ShownAtThePress {
    const char* what;
    const char* key;      // the menu item that opens the window
    const char* name;     // the window's name
    const char* confirm;  // the button that stores
    const ArchiveDefinition* archive;  // the archive whose records it adds or changes
    // Types what the window needs, the last field typed not left and holding the focus.
    std::function<void(QWidget* window, int round)> type;
    QString firstPressTells;  // what the first press says
    // What the window shows after the first press, field by field: the figures worked out.
    std::vector<std::pair<const char*, const char*>> shownAfter;
    // A name never read: what the user does next (leaves the field, types the card again).
    std::function<void(QWidget* window, int round)> thenTyped;
    // What the archive holds after the next press, as it showed at that press.
    std::vector<const char*> stored;
};

class ShownAtThePressWindows : public FocusWindowTest {
protected:
    void SetUp() override
    {
        FocusWindowTest::SetUp();
        // Invoice 13 of the customer, open for 5000.
        PutScheduleItems(ScheduleKind::CustomerRemittance,
                         {{QStringLiteral("00000001"), QStringLiteral("100013"), year() + QStringLiteral("0301"), QStringLiteral("00103"), 5000,
                           year() + QStringLiteral("0430"), {}, {}}});
    }

    // Two assets, "Tornio" and "Trapano", as stored before each round: five years of 20 % on
    // 1000, none booked.
    static void putAssets()
    {
        OpenFixedAssetArchive();
        for (const auto& [key, description] : {std::pair{"00001", "Tornio"}, std::pair{"00002", "Trapano"}})
            EXPECT_EQ(VmxPut(FixedAssetArchive.Handle, QLatin1String(key), PlannedAsset(QString::fromUtf8(description)), WriteMode::Write), 0);
        CloseFixedAssetArchive();
    }

    static QStringList records(const ArchiveDefinition& archive)
    {
        QStringList lines;
        archive_dump::dump(ArchiveFullName(archive, CompanyCode, CurrentYear), lines);
        return lines;
    }

    // Presses the confirm as `press` says, from wherever the focus is, and waits for the button
    // to come up.
    static void pressConfirm(QWidget* window, const char* name, Press press)
    {
        const QPointer<QPushButton> button = find<QPushButton>(window, QLatin1String(name));
        switch (press) {
        case Press::Click: QTest::mouseClick(button, Qt::LeftButton); break;
        case Press::Key: QTest::keyClick(QApplication::focusWidget(), button->text().at(1).toLatin1(), Qt::AltModifier); break;
        case Press::ThroughTheButton:
            // Pressed and let go outside it: the button takes the focus and does nothing; then Space.
            QTest::mousePress(button, Qt::LeftButton);
            QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(-4, -4));
            if (QApplication::focusWidget() == button)
                QTest::keyClick(button, Qt::Key_Space);
            break;
        }
        EXPECT_TRUE(QTest::qWaitFor([button] { return !button || !button->isDown(); }));
    }
};

// A field typed as a user does: a click into it, its text selected and typed over.
void typeIn(QWidget* window, const char* name, const QString& text)
{
    auto* field = window->findChild<QLineEdit*>(QLatin1String(name));
    QTest::mouseClick(field, Qt::LeftButton);
    field->selectAll();
    TypeText(field, text);
}
// A date field typed as a user does: a click on its day, day and month typed on the year shown.
void dateIn(QWidget* window, const char* name, const QString& digits)
{
    auto* field = window->findChild<QLineEdit*>(QLatin1String(name));
    ClickOnTheDay(field);
    TypeText(field, digits);
}
void tab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }

// An invoice's header: 15 March, number `number`, for `party`.
void header(QWidget* window, int number, const QString& party)
{
    dateIn(window, "text1", QStringLiteral("1503"));
    typeIn(window, "text2", QString::number(number));
    typeIn(window, "text5", party);
}
// A row typed and left, the focus going on from its VAT code.
void row(QWidget* window, const QString& account, const QString& taxable, const QString& code)
{
    typeIn(window, "controp(0)", account);
    typeIn(window, "imponibile(0)", taxable);
    tab();
    TypeText(QApplication::focusWidget(), code);
    tab();
}

// A document of `party` whose row 0, 100 at code 01 on `account`, is left and then typed 200,
// not left; a purchase has its protocol.
// A credit note names the invoice it credits, number 5 of 1 January, in the two fields given.
struct Credited {
    const char* number = nullptr;
    const char* date = nullptr;
};
std::function<void(QWidget*, int)> taxableTypedAgain(const char* party, const char* account, bool protocol = false, Credited credited = {})
{
    return [party, account, protocol, credited](QWidget* window, int round) {
        header(window, round, QString::fromUtf8(party));
        if (protocol)
            typeIn(window, "text7", QString::number(round));
        if (credited.number) {
            typeIn(window, credited.number, QStringLiteral("5"));
            dateIn(window, credited.date, QStringLiteral("0101"));
        }
        row(window, QString::fromUtf8(account), QStringLiteral("100"), QStringLiteral("01"));
        typeIn(window, "imponibile(0)", QStringLiteral("200"));
    };
}

QString notRead(const char* name, const char* field)
{
    return QStringLiteral("I dati di %1 non sono ancora stati letti: lasciare il campo %2 per leggerli.")
        .arg(QString::fromUtf8(name), QString::fromUtf8(field));
}

const std::vector<ShownAtThePress> Windows = {
    {"sales invoice, a VAT code typed over", "sb2", "mcfv", "command1", &ArchiveDefs::JournalArchive,
     [](QWidget* window, int round) {
         header(window, round, QStringLiteral("Bianchi Srl"));
         row(window, QStringLiteral("Vendita merci"), QStringLiteral("453"), QStringLiteral("01"));
         typeIn(window, "codiva(0)", QStringLiteral("02"));
     },
     FiguresWorkedOutText(), {{"importoiva(0)", "45,30"}, {"text6", "498,30"}}, {}, {"| 00105 | 498.3 | 0 |", "| 00012 | 0 | 45.3 |"}},
    {"sales invoice, the taxable amount typed again", "sb2", "mcfv", "command1", &ArchiveDefs::JournalArchive,
     taxableTypedAgain("Bianchi Srl", "Vendita merci"),
     FiguresWorkedOutText(), {{"importoiva(0)", "44,00"}, {"text6", "244,00"}}, {}, {"| 00105 | 244 | 0 |", "| 00012 | 0 | 44 |"}},
    {"deferred-VAT invoice, the taxable amount typed again", "sb12", "mcfv5", "command1", &ArchiveDefs::JournalArchive,
     taxableTypedAgain("Bianchi Srl", "Vendita merci"),
     FiguresWorkedOutText(), {{"importoiva(0)", "44,00"}, {"text6", "244,00"}}, {}, {"| 00105 | 244 | 0 |"}},
    {"purchase invoice, the taxable amount typed again", "sb3", "MCFA", "command1", &ArchiveDefs::JournalArchive,
     taxableTypedAgain("Società Forlì Forniture", "Acquisto merci", true),
     FiguresWorkedOutText(), {{"importoiva(0)", "44,00"}, {"text6", "244,00"}}, {}, {"| 00202 | 0 | 244 |"}},
    {"customer credit note, the taxable amount typed again", "sb5", "mccv", "command1", &ArchiveDefs::JournalArchive,
     taxableTypedAgain("Bianchi Srl", "Vendita merci", false, {"text7", "text8"}), FiguresWorkedOutText(),
     {{"importoiva(0)", "44,00"}, {"text6", "244,00"}}, {}, {"| 00105 | 0 | 244 |", "| 00012 | 44 | 0 |"}},
    {"supplier credit note, the taxable amount typed again", "sb6", "mcca", "command1", &ArchiveDefs::JournalArchive,
     taxableTypedAgain("Società Forlì Forniture", "Acquisto merci", true, {"text8", "text9"}), FiguresWorkedOutText(),
     {{"importoiva(0)", "44,00"}, {"text6", "244,00"}}, {}, {"| 00202 | 244 | 0 |"}},
    {"takings, the VAT taken out of the amount typed", "sb4", "mcco", "command1", &ArchiveDefs::JournalArchive,
     [](QWidget* window, int round) {
         dateIn(window, "text1", QStringLiteral("1503"));
         typeIn(window, "text2", QString::number(round));
         typeIn(window, "text5", QStringLiteral("Cassa Forlì"));
         typeIn(window, "controp(0)", QStringLiteral("Vendita merci"));
         typeIn(window, "imponibile(0)", QStringLiteral("122"));
         tab();
         TypeText(QApplication::focusWidget(), QStringLiteral("01"));
     },
     FiguresWorkedOutText(), {{"imponibile(0)", "100,00"}, {"importoiva(0)", "22,00"}, {"text6", "122,00"}}, {},
     {"| 00101 | 0 | 100 |", "| 0 | 22 |"}},
    {"collection, a row's amount typed again", "sb7", "MCIF", "command1", &ArchiveDefs::JournalArchive,
     [](QWidget* window, int round) {
         dateIn(window, "text1", QStringLiteral("1503"));
         typeIn(window, "text2", QString::number(round));
         typeIn(window, "text5", QStringLiteral("Società Forlì"));
         typeIn(window, "text7", QStringLiteral("Cassa Forlì"));
         typeIn(window, "nfatt(0)", QStringLiteral("13"));
         typeIn(window, "impfatt(0)", QStringLiteral("500"));
         tab();
         typeIn(window, "impfatt(0)", QStringLiteral("600"));
     },
     FiguresWorkedOutText(), {{"text6", "600,00"}}, {}, {"| 00301 | 600 | 0 |"}},
    {"withholding, the amount subject typed again", "sc12", "REGRA", "command1", &ArchiveDefs::WithholdingTaxArchive,
     [](QWidget* window, int) {
         typeIn(window, "text50", QStringLiteral("Società Forlì Forniture"));
         typeIn(window, "text2", QStringLiteral("1000"));
         typeIn(window, "text4", QStringLiteral("20"));
         typeIn(window, "text3", QStringLiteral("20"));
         typeIn(window, "text2", QStringLiteral("2000"));
     },
     FiguresWorkedOutText(), {{"text5", "400,00"}, {"text7", "1.620,00"}}, {}, {"| 2000 | 20 | 20 | 400 | 1620 |"}},
    {"asset change, the amount typed and never left", "sc2", "VARBENE", "command2", &ArchiveDefs::FixedAssetArchive,
     [](QWidget* window, int) {
         typeIn(window, "text17", QStringLiteral("Trapano"));
         tab();
         typeIn(window, "text6", QStringLiteral("1500"));
     },
     FiguresWorkedOutText(), {{"text8", "1.500,00"}}, {}, {"Trapano", "| 1500 |"}},
    {"asset change, another asset named and never read", "sc2", "VARBENE", "command2", &ArchiveDefs::FixedAssetArchive,
     [](QWidget* window, int round) {
         typeIn(window, "text17", QStringLiteral("Tornio"));
         tab();
         typeIn(window, "text5", QStringLiteral("Fattura %1").arg(round));
         typeIn(window, "text17", QStringLiteral("Trapano"));
     },
     notRead("Trapano", "Bene ammortizzabile"), {{"text17", "Trapano"}},
     [](QWidget* window, int) {
         auto* field = window->findChild<QLineEdit*>(QStringLiteral("text17"));
         field->selectAll();
         QTest::keyClick(field, Qt::Key_Delete);
     },
     {"Tornio", "Fattura"}},
    {"customer change, the name never read", "g3", "VARCLI", "command1", &ArchiveDefs::AccountArchive,
     [](QWidget* window, int round) {
         typeIn(window, "text3", QStringLiteral("Via Sbagliata %1").arg(round));
         typeIn(window, "text17", QStringLiteral("Bianchi Srl"));
     },
     notRead("Bianchi Srl", "Cliente"), {{"text17", "Bianchi Srl"}},
     [](QWidget* window, int round) {
         tab();
         typeIn(window, "text3", QStringLiteral("Via Giusta %1").arg(round));
     },
     {"Via Giusta"}},
    {"supplier change, the name never read", "h3", "VARFORN", "command1", &ArchiveDefs::AccountArchive,
     [](QWidget* window, int round) {
         typeIn(window, "text3", QStringLiteral("Via Sbagliata %1").arg(round));
         typeIn(window, "text17", QStringLiteral("Società Forlì Forniture"));
     },
     notRead("Società Forlì Forniture", "Fornitore"), {{"text17", "Società Forlì Forniture"}},
     [](QWidget* window, int round) {
         tab();
         typeIn(window, "text3", QStringLiteral("Via Giusta %1").arg(round));
     },
     {"Via Giusta"}},
};

TEST_F(ShownAtThePressWindows, TheConfirmStoresWhatTheWindowShowedAtThePress)
{
    int round = 0;
    for (const ShownAtThePress& w : Windows) {
        for (const Press press : {Press::Click, Press::Key, Press::ThroughTheButton}) {
            SCOPED_TRACE(std::string(w.what) + ", " + pressName(press));
            putAssets();
            choose(w.key);
            QWidget* const shown = window(QLatin1String(w.name));
            ASSERT_TRUE(shown);
            w.type(shown, ++round);
            QWidget* const typedIn = QApplication::focusWidget();
            const QStringList before = records(*w.archive);
            takeMessages();
            pressConfirm(shown, w.confirm, press);
            EXPECT_EQ(takeMessages(), QStringList{w.firstPressTells});
            EXPECT_EQ(records(*w.archive), before) << "stored at the first press";
            for (const auto& [field, text] : w.shownAfter)
                EXPECT_EQ(find<QLineEdit>(shown, QLatin1String(field))->text(), QString::fromUtf8(text)) << field;
            if (w.thenTyped) {
                EXPECT_EQ(QApplication::focusWidget(), typedIn) << FocusedControl();
                w.thenTyped(shown, round);
            }
            pressConfirm(shown, w.confirm, press);
            EXPECT_EQ(takeMessages(), QStringList{});
            const QStringList after = records(*w.archive);
            EXPECT_NE(after, before) << "nothing stored at the next press";
            QStringList changed;
            for (const QString& line : after) {
                if (!before.contains(line))
                    changed << line;
            }
            const QString lines = changed.join(u'\n');
            for (const char* part : w.stored)
                EXPECT_TRUE(lines.contains(QString::fromUtf8(part))) << part << " not in\n" << lines.toStdString();
            EXPECT_TRUE(FocusMovesLeftUnhanded().isEmpty());
            // Closed as the user closes it, so that the menu offers the windows it holds back.
            frameOf(shown)->close();
            deleteWindows();
            if (HasFailure())
                return;
        }
    }
}

} // namespace
