#pragma once

#include "core/messages/ShowMessage.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

// Work that holds what other copies of the program wait for (the posting lock, the months a close
// holds) asks its user nothing while it holds it: another copy would wait for that user. It lets
// the hold go, asks, takes it again and checks again what it asked about, asking anew where that
// changed meanwhile.

// A box the work shows its user.
struct WorkBox {
    QString text;
    int style = MessageStyle::QuestionNo;
    QString title;
    bool beep = false;  // a beep before the box
};

// A question the work must have answered Yes before it goes on.
struct WorkQuestion {
    WorkBox box;
    // Called on Yes: records what the answer covers, for the next checks to ask again only where
    // that has changed.
    std::function<void()> confirmed;
};

// What a check of the work found, on the archives as they are (under the hold, when held).
struct WorkCheck {
    bool refused = false;            // the work ends here: the check said why, or reported what failed
    std::vector<WorkBox> notices;    // boxes that ask nothing, shown with the hold let go, before the question
    std::optional<WorkQuestion> question;
};

// The work's hold and its check.
struct HeldWork {
    // Takes the hold: false when it could not (the reason in LastArchiveStatus, or told by it).
    // Null: the work holds nothing, and goes on once its one check's boxes were shown.
    std::function<bool()> hold;
    std::function<void()> letGo;
    std::function<WorkCheck()> check;
};

// How the asking ended.
enum class WorkAsked {
    GoesOn,    // checked under the hold, with nothing left to ask: the hold is kept for the work
    Declined,  // a question answered otherwise than Yes: nothing held
    Refused,   // the check refused (the hold as it was then: the caller lets it go)
    NotHeld,   // the hold could not be taken again: nothing held
};

// Checks the work (`held`: with the hold taken already) and, as long as the check finds a box to
// show, lets the hold go, shows its notices and asks its question, then takes the hold again and
// checks again. The work goes on once a check under the hold finds nothing to ask.
WorkAsked AskOutsideHold(const HeldWork& work, bool held = false);

// The questions answered Yes, each with what it was about when it was answered. A question whose
// text was answered Yes is not asked again as it stands: the user would not see why. Where what it
// was about has changed meanwhile, `again(then, now)` gives the box that says what changed, or none
// where the Yes already covers the change; without `again`, the Yes covers every change.
template <class About = std::monostate>
class AnsweredYes {
public:
    using Again = std::function<std::optional<WorkBox>(const About& then, const About& now)>;

    // The question `box` about `about`, unless covered; its Yes (or the Yes to the box asked in its
    // place) records `about` as what the question was answered about.
    std::optional<WorkQuestion> unlessCovered(WorkBox box, About about = {}, const Again& again = {})
    {
        const QString text = box.text;
        const auto answered = find(text);
        if (answered != m_answered.end()) {
            std::optional<WorkBox> anew = again ? again(answered->second, about) : std::nullopt;
            if (!anew)
                return std::nullopt;
            box = std::move(*anew);
        }
        return WorkQuestion{std::move(box), [this, text, about = std::move(about)] { record(text, about); }};
    }

private:
    auto find(const QString& text)
    {
        return std::find_if(m_answered.begin(), m_answered.end(), [&](const auto& yes) { return yes.first == text; });
    }

    void record(const QString& text, const About& about)
    {
        const auto answered = find(text);
        if (answered == m_answered.end())
            m_answered.emplace_back(text, about);
        else
            answered->second = about;
    }

    std::vector<std::pair<QString, About>> m_answered;
};
