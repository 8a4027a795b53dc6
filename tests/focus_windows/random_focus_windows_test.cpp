// The focus moved at random between fields and child windows holding texts their checks refuse:
// windows opened from the menu and closed, refused texts typed, Tab and Shift+Tab, clicks into
// fields of any window, windows brought to the front, the user turning to another program and
// back; some refusals shown in the program's real box. The program lives through every step. A
// move from a field holding a refused text to another control of its window shows that refusal
// once and keeps the focus in the field, or leaves the check waiting on a button that closes
// without saving until the focus goes on from there; a move to another window, or back, shows
// nothing; and the focus is never left on a control that is gone. Fixed seeds here;
// ZELPA_FOCUS_SEEDS="seed,seed,..." plays others for longer runs.
#include "FocusWindowFixture.h"

#include "core/windows/focus/ClosingButtons.h"
#include "core/windows/focus/LeaveField.h"

#include <QLineEdit>

#include <memory>
#include <random>

namespace {

std::vector<unsigned> seeds()
{
    std::vector<unsigned> chosen;
    for (const QString& seed : qEnvironmentVariable("ZELPA_FOCUS_SEEDS").split(u',', Qt::SkipEmptyParts))
        chosen.push_back(seed.trimmed().toUInt());
    // 83 brings back a window that a click into it, refused by its field, had brought to the front.
    if (chosen.empty())
        chosen = {1, 2, 3, 83};
    return chosen;
}

bool within(const QWidget* control, const QWidget* widget)
{
    return control && widget && (control == widget || control->isAncestorOf(widget));
}

// A field holding the text the user typed there, which its check refuses.
struct Held {
    QPointer<QWidget> field;
    const RefusingField* row = nullptr;
    QString text;  // as the field shows it

    // The field still holds that text: the window may have changed it since (a window clears the
    // due date when the user goes to its customer field, whose entry runs before the date's check).
    bool holds() const
    {
        const auto* edit = qobject_cast<const QLineEdit*>(field.data());
        return edit && edit->text() == text;
    }
};

// What the program told during one step: the boxes, in the scripted presenter or the real box, and
// the beeps.
struct Told {
    QStringList shown;
    int beeps = 0;

    bool nothing() const { return shown.isEmpty() && beeps == 0; }
    // A refusal beeps once, and shows its message if it has one.
    bool refusalOf(const RefusingField& row) const
    {
        return beeps == 1 && shown == (*row.message ? QStringList{QString::fromUtf8(row.message)} : QStringList());
    }
    std::string text() const { return Joined(shown) + ", beeps " + std::to_string(beeps); }
};

class RandomFocus : public FocusWindowTest {
protected:
    // One step of the user's: what it did, for the trace, and what it must have told, checked once
    // it is over.
    struct Step {
        std::string done;
        std::function<void(const Told&)> check;
    };

    std::vector<QMdiSubWindow*> frames() const
    {
        const QList<QMdiSubWindow*> open = main->mdiArea()->subWindowList();
        return {open.begin(), open.end()};
    }

    template <class T> const T& pick(const std::vector<T>& from)
    {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    }
    bool chance(double p) { return std::bernoulli_distribution(p)(random); }

    // The field holding a refused text that `control` lies in.
    const Held* heldAt(const QWidget* control)
    {
        std::erase_if(held, [](const Held& h) { return !h.holds(); });
        for (const Held& h : held) {
            if (within(h.field, control))
                return &h;
        }
        return nullptr;
    }

    void hold(QWidget* field, const RefusingField& row)
    {
        std::erase_if(held, [field](const Held& h) { return h.field == field; });
        if (auto* edit = qobject_cast<QLineEdit*>(field))
            held.push_back({field, &row, edit->text()});
    }

    // The field whose check waits while the focus is on a button of its window that closes
    // without saving.
    const Held* waitingAt(const QWidget* button)
    {
        if (!waiting.holds() || !ClosesWithoutSavingButton(button) || FocusWindow(button) != FocusWindow(waiting.field))
            return nullptr;
        return &waiting;
    }

    void expectNothing(const Told& told) { EXPECT_TRUE(told.nothing()) << told.text(); }
    void expectAtMostOne(const Told& told)
    {
        EXPECT_LE(told.shown.size(), 1u) << told.text();
        EXPECT_LE(told.beeps, 1) << told.text();
    }
    void expectRefused(const Held& left, const Told& told)
    {
        EXPECT_TRUE(told.refusalOf(*left.row))
            << left.row->window << " " << left.row->field << ": " << told.text() << ", focus on " << FocusedControl();
        EXPECT_EQ(QApplication::focusWidget(), left.field.data()) << FocusedControl();
    }

    // A move inside the window of `from`, the control its focus was in, to `aimed` (a click), or
    // on by Tab when null: the check of a field holding a refused text runs once and keeps the
    // focus, unless the move went to a button that closes without saving; a check waiting on such
    // a button runs once the focus goes on from there.
    std::function<void(const Told&)> moveFrom(QWidget* from, QWidget* aimed)
    {
        Held left;
        bool leftWaiting = false;
        if (const Held* h = heldAt(from); h && !within(h->field, aimed)) {
            left = *h;
        } else if (const Held* w = waitingAt(from)) {
            left = *w;
            leftWaiting = true;
        }
        return [this, left, leftWaiting, aimed = QPointer<QWidget>(aimed)](const Told& told) {
            if (!left.holds()) {
                expectAtMostOne(told);
                return;
            }
            QWidget* const now = QApplication::focusWidget();
            const bool byTab = !aimed;
            if (byTab && told.nothing() && (ClosesWithoutSavingButton(now) || (leftWaiting && now == left.field))) {
                waiting = ClosesWithoutSavingButton(now) ? left : Held{};
                return;
            }
            if (leftWaiting && aimed && within(left.field, aimed)) {
                expectNothing(told);
                waiting = {};
                return;
            }
            expectRefused(left, told);
            waiting = {};
        };
    }

    // The window of `row` (opened from the menu when it is not open) in front, and its field
    // clicked into and, if the focus went there, the refused text typed in.
    Step typeInto(const RefusingField& row)
    {
        std::string done = std::string("type into ") + row.window + " " + row.field;
        if (!window(QLatin1String(row.window))) {
            choose(row.key);
            done += " (opened)";
        }
        QWidget* shown = window(QLatin1String(row.window));
        if (!shown)
            return {done + ": no window", [this](const Told& told) { expectNothing(told); }};
        main->mdiArea()->setActiveSubWindow(frameOf(shown));
        settle();
        auto* field = find<QWidget>(shown, QLatin1String(row.field));
        if (!field->isVisible() || !field->isEnabled())
            return {done + ": no field", [this](const Told& told) { expectNothing(told); }};
        QWidget* const from = QApplication::focusWidget();
        done += std::string(" from ") + (from ? from->objectName().toStdString() : "nothing") + (heldAt(from) ? " (held)" : "");
        auto check = moveFrom(from, field);
        if (typeRefusedText(field, row))
            hold(field, row);
        else
            done += " (refused)";
        return {done, check};
    }

    Step tab()
    {
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            return {"no focus for tab", [this](const Told& told) { expectNothing(told); }};
        const bool forward = chance(0.7);
        auto check = moveFrom(focus, nullptr);
        QTest::keyClick(focus, forward ? Qt::Key_Tab : Qt::Key_Backtab);
        return {(forward ? "tab from " : "shift+tab from ") + focus->objectName().toStdString(), check};
    }

    Step click()
    {
        if (frames().empty())
            return {"no window to click", [this](const Told& told) { expectNothing(told); }};
        QMdiSubWindow* frame = pick(frames());
        std::vector<QLineEdit*> usable;
        for (QLineEdit* field : frame->findChildren<QLineEdit*>()) {
            if (field->isVisible() && field->isEnabled() && (field->focusPolicy() & Qt::ClickFocus))
                usable.push_back(field);
        }
        if (usable.empty())
            return {"no field to click", [this](const Told& told) { expectNothing(told); }};
        QLineEdit* field = pick(usable);
        QWidget* const from = frame->focusWidget();
        auto check = moveFrom(from, field);
        QTest::mouseClick(field, Qt::LeftButton);
        return {"click " + field->objectName().toStdString() + " in " + frame->widget()->objectName().toStdString()
                    + " from " + (from ? from->objectName().toStdString() : "nothing") + (heldAt(from) ? " (held)" : ""),
                check};
    }

    Step close()
    {
        if (frames().empty())
            return {"no window to close", [this](const Told& told) { expectNothing(told); }};
        QMdiSubWindow* frame = pick(frames());
        const std::string name = frame->widget() ? frame->widget()->objectName().toStdString() : "?";
        // A window may ask whether to leave what it holds.
        const auto check = [this](const Told& told) { expectAtMostOne(told); };
        if (chance(0.5)) {
            frame->close();
            return {"close " + name, check};
        }
        main->mdiArea()->setActiveSubWindow(frame);
        if (QWidget* focus = QApplication::focusWidget())
            QTest::keyClick(focus, Qt::Key_Escape);
        return {"Esc in " + name, check};
    }

    // One step of the user's.
    Step step()
    {
        const auto nothing = [this](const Told& told) { expectNothing(told); };
        switch (std::uniform_int_distribution<int>(0, 7)(random)) {
        case 0: {
            const RefusingField& row = pick(RefusingFields);
            choose(row.key);
            return {std::string("menu ") + row.key, nothing};
        }
        case 1:
        case 2:
            return typeInto(pick(RefusingFields));
        case 3:
            return tab();
        case 4:
            return click();
        case 5:
            if (frames().empty())
                return {"no window to bring forward", nothing};
            main->mdiArea()->setActiveSubWindow(pick(frames()));
            return {"bring forward", nothing};
        case 6:
            return close();
        default: {
            {
                const AnotherWindowActive elsewhere;
            }
            backToMain();
            return {"another program and back", nothing};
        }
        }
    }

    std::mt19937 random;
    std::vector<Held> held;
    Held waiting;
};

TEST_F(RandomFocus, TheProgramLivesAndEachRefusalIsToldOnce)
{
    for (const unsigned seed : seeds()) {
        random.seed(seed);
        std::vector<std::string> done;
        for (int i = 0; i < 60; ++i) {
            messages.shown.clear();
            messages.beeps = 0;
            // Some steps show the real box, closed with Return or Esc, the main window active
            // again only once the box has gone, as a window manager makes it.
            std::unique_ptr<RealBoxes> boxes;
            if (chance(0.25))
                boxes = std::make_unique<RealBoxes>(messages, chance(0.5) ? Qt::Key_Return : Qt::Key_Escape);
            Step one = step();
            settle();
            Told told{messages.texts(), messages.beeps};
            if (boxes) {
                told.shown = boxes->shown + told.shown;
                told.beeps += boxes->beeps;
                boxes.reset();
                backToMain();
                one.done += " (real box)";
            }
            done.push_back(one.done);
            SCOPED_TRACE("seed " + std::to_string(seed) + ", step " + std::to_string(i) + ": " + one.done);
            one.check(told);
            QWidget* focus = QApplication::focusWidget();
            EXPECT_TRUE(!focus || focus->isVisible());
            EXPECT_EQ(Joined(FocusMovesLeftUnhanded()), "");
            if (HasFailure()) {
                std::string steps;
                for (const std::string& each : done)
                    steps += "\n  " + each;
                ADD_FAILURE() << "steps of seed " << seed << ":" << steps;
                return;
            }
        }
        deleteWindows();
        held.clear();
        waiting = {};
        settle();
    }
}

} // namespace
