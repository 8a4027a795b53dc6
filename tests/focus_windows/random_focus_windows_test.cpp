// The focus moved at random between fields and child windows holding texts their checks refuse:
// windows opened from the menu and closed, refused texts typed, Tab, clicks into other windows,
// windows brought to the front, the user turning to another program and back. The program lives
// through every step, no check runs more than once for one step, and the focus is never left on a
// control that is gone. Fixed seeds here; ZELPA_FOCUS_SEEDS="seed,seed,..." plays others for
// longer runs.
#include "FocusWindowFixture.h"

#include <QLineEdit>

#include <random>

namespace {

struct Refusal {
    const char* key;
    const char* window;
    const char* field;
    bool date;
    const char* text;
};

const Refusal Refusals[] = {
    {"b1", "VMC", "text2", true, "12345678"},
    {"sb1", "MCMG", "conto(0)", false, "zzz"},
    {"sb1", "MCMG", "text1", true, "3213"},
    {"sb2", "mcfv", "text5", false, "Nessuno"},
    {"sb7", "MCIF", "text5", false, "Nessuno"},
    {"f2", "VARSCA", "text1", true, "3213"},
    {"f3", "VISSCA", "text1", true, "3213"},
    {"sc12", "REGRA", "text1", true, "3213"},
    {"e15", "RMIVA", "text9", true, "3213"},
    {"g2", "RCLIENTE", "text1", false, "Società Forlì"},
};

std::vector<unsigned> seeds()
{
    std::vector<unsigned> chosen;
    for (const QString& seed : qEnvironmentVariable("ZELPA_FOCUS_SEEDS").split(u',', Qt::SkipEmptyParts))
        chosen.push_back(seed.trimmed().toUInt());
    if (chosen.empty())
        chosen = {1, 2, 3};
    return chosen;
}

class RandomFocus : public FocusWindowTest {
protected:
    std::vector<QMdiSubWindow*> frames() const
    {
        const QList<QMdiSubWindow*> open = main->mdiArea()->subWindowList();
        return {open.begin(), open.end()};
    }

    template <class T> T pick(const std::vector<T>& from) { return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)]; }
    const Refusal& pickRefusal() { return Refusals[std::uniform_int_distribution<std::size_t>(0, std::size(Refusals) - 1)(random)]; }

    // One step of the user's; what it did, for the trace.
    std::string step()
    {
        switch (std::uniform_int_distribution<int>(0, 7)(random)) {
        case 0: {
            const Refusal& r = pickRefusal();
            choose(r.key);
            return std::string("menu ") + r.key;
        }
        case 1:
        case 2: {
            const Refusal& r = pickRefusal();
            QWidget* shown = window(QLatin1String(r.window));
            if (!shown)
                return "nothing to type into";
            main->mdiArea()->setActiveSubWindow(frameOf(shown));
            auto* field = shown->findChild<QLineEdit*>(QLatin1String(r.field));
            if (!field || !field->isEnabled())
                return "no field";
            if (r.date)
                ClickOnTheDay(field);
            else
                QTest::mouseClick(field, Qt::LeftButton);
            if (QApplication::focusWidget() == field) {
                if (!r.date)
                    field->selectAll();
                TypeText(field, QString::fromUtf8(r.text));
            }
            return std::string("type into ") + r.window + " " + r.field + (QApplication::focusWidget() == field ? "" : " (refused)");
        }
        case 3: {
            QWidget* focus = QApplication::focusWidget();
            if (!focus)
                return "no focus for tab";
            const std::string from = focus->objectName().toStdString();
            const bool forward = std::bernoulli_distribution(0.7)(random);
            QTest::keyClick(focus, forward ? Qt::Key_Tab : Qt::Key_Backtab);
            return (forward ? "tab from " : "shift+tab from ") + from;
        }
        case 4: {
            if (frames().empty())
                return "no window to click";
            QMdiSubWindow* frame = pick(frames());
            const QList<QLineEdit*> fields = frame->findChildren<QLineEdit*>();
            std::vector<QLineEdit*> usable;
            for (QLineEdit* field : fields) {
                if (field->isVisible() && field->isEnabled())
                    usable.push_back(field);
            }
            if (usable.empty())
                return "no field to click";
            QLineEdit* field = pick(usable);
            QTest::mouseClick(field, Qt::LeftButton);
            return "click " + field->objectName().toStdString();
        }
        case 5:
            if (frames().empty())
                return "no window to bring forward";
            main->mdiArea()->setActiveSubWindow(pick(frames()));
            return "bring forward";
        case 6: {
            if (frames().empty())
                return "no window to close";
            QMdiSubWindow* frame = pick(frames());
            const std::string name = frame->widget() ? frame->widget()->objectName().toStdString() : "?";
            if (std::bernoulli_distribution(0.5)(random)) {
                frame->close();
                return "close " + name;
            }
            main->mdiArea()->setActiveSubWindow(frame);
            if (QWidget* focus = QApplication::focusWidget())
                QTest::keyClick(focus, Qt::Key_Escape);
            return "Esc in " + name;
        }
        default: {
            {
                const AnotherWindowActive elsewhere;
            }
            main->activateWindow();
            QTest::qWaitForWindowActive(main.get());
            return "another program and back";
        }
        }
    }

    std::mt19937 random;
};

TEST_F(RandomFocus, TheProgramLivesAndEachRefusalIsToldOnce)
{
    for (const unsigned seed : seeds()) {
        random.seed(seed);
        std::vector<std::string> done;
        for (int i = 0; i < 60; ++i) {
            messages.shown.clear();
            messages.beeps = 0;
            done.push_back(step());
            settle();
            SCOPED_TRACE("seed " + std::to_string(seed) + ", step " + std::to_string(i) + ": " + done.back());
            EXPECT_LE(messages.shown.size(), 1u) << messages.texts().join(QStringLiteral(" | ")).toStdString();
            QWidget* focus = QApplication::focusWidget();
            EXPECT_TRUE(!focus || focus->isVisible());
            if (HasFailure()) {
                std::string steps;
                for (const std::string& one : done)
                    steps += "\n  " + one;
                ADD_FAILURE() << "steps of seed " << seed << ":" << steps;
                return;
            }
        }
        DeleteWindowsLeftBehind(main.get());
        for (QMdiSubWindow* frame : frames())
            delete frame;
        settle();
    }
}

} // namespace
