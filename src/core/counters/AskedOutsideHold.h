#pragma once

#include "core/messages/ShowMessage.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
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

// The questions answered Yes, each with what it was about when it was asked: a question that
// reads the same now, about the same thing, is not asked again.
class AnsweredYes {
public:
    // The question asked with `text` about `subject`, unless covered: its Yes is recorded here.
    std::optional<WorkQuestion> unlessCovered(WorkBox box, const QString& subject = QString());

private:
    bool covers(const QString& text, const QString& subject) const;

    std::vector<std::pair<QString, QString>> m_answered;
};
