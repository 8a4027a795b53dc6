#pragma once

#include <QString>
#include <QStringList>

// The program's one message box. Procedures call ShowMessage; the window that shows it is
// installed by the application, and tests install a scripted presenter instead.
namespace MessageStyle {
constexpr int Stop = 16;
constexpr int Exclamation = 48;
constexpr int Information = 64;
constexpr int YesNo = 4;
constexpr int QuestionYes = 36;           // Yes/No, question icon, Yes first
constexpr int QuestionNo = 292;           // Yes/No, question icon, No first
constexpr int ExclamationNo = 308;        // Yes/No, exclamation icon, No first
} // namespace MessageStyle

namespace MessageResult {
constexpr int Closed = 0;
constexpr int Ok = 1;
constexpr int Yes = 6;
constexpr int No = 7;
} // namespace MessageResult

// The request and its answer, program-wide, as the box reads and writes them.
inline QString MessageBoxText;
inline int MessageBoxStyle = 0;
inline QString MessageBoxTitle;
inline int MessageBoxResult = 0;

// The title an empty title stands for.
QString ProgramTitle();

class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    // Shows the request held in MessageBoxText/Style/Title modally and returns the answer code.
    virtual int present() = 0;
    virtual void beep() = 0;
};

// Installs the presenter (not owned); nullptr restores the default, which shows nothing and answers 0.
void SetMessagePresenter(MessagePresenter* presenter);

// Called with each box before it is shown (after BoxesKeptBack has had its say): true when it took
// the box to show it later itself, and the box then answers OK at once. For the time this copy
// holds what another copy's work waits for, so that a box that decides nothing keeps no copy waiting.
void SetBoxHolder(bool (*hold)(const QString& text, int style, const QString& title));

// Whether a box of `style` asks nothing (OK alone).
bool AsksNothing(int style);

int ShowMessage(const QString& text, int style, const QString& title);
void Beep();

// While one lives this copy holds what other copies of the program wait for (a posting lock, the
// months a close holds), and no box may ask its user anything: another copy would wait for the
// answer. Work asks before it holds, or lets the hold go to ask (AskOutsideHold). A question asked
// all the same is a fault of the program: it is still shown as asked, since a user's question never
// answers itself, and it is logged and kept among QuestionsAskedWhileHolding, which the tests fail on.
class NoQuestionWhileHeld {
public:
    NoQuestionWhileHeld();
    ~NoQuestionWhileHeld();
    NoQuestionWhileHeld(const NoQuestionWhileHeld&) = delete;
    NoQuestionWhileHeld& operator=(const NoQuestionWhileHeld&) = delete;
};

// The questions asked so far while this copy held what others wait for; forgotten by
// ForgetQuestionsAskedWhileHolding.
QStringList QuestionsAskedWhileHolding();
void ForgetQuestionsAskedWhileHolding();

// While one lives, a box that asks nothing (OK alone) is kept back instead of shown, and answers OK:
// once the outermost goes, the boxes kept back are shown in their order, but for those whose text
// it was given as shown already. A box that asks is shown at once. For the time this copy of the
// program holds what other copies wait for (the months a close holds): a user who leaves such a box
// open would keep them waiting.
class BoxesKeptBack {
public:
    explicit BoxesKeptBack(QStringList shownAlready = {});
    ~BoxesKeptBack();
    BoxesKeptBack(const BoxesKeptBack&) = delete;
    BoxesKeptBack& operator=(const BoxesKeptBack&) = delete;

    // The texts of the boxes kept back so far.
    QStringList texts() const;
};
