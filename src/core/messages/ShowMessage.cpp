/*
 * Passes each box through the keep-back queue, then the box holder, then the installed presenter,
 * which finds the request in the program-wide MessageBox variables. The guard objects only count
 * themselves in and out, so nested ones take effect until the outermost is destroyed.
 */
#include "core/messages/ShowMessage.h"

#include <QtGlobal>

#include <utility>
#include <vector>

namespace {

class SilentPresenter : public MessagePresenter {
public:
    int present() override { return MessageResult::Closed; }
    void beep() override {}
};

SilentPresenter silent;
MessagePresenter* current = &silent;
bool (*boxHolder)(const QString&, int, const QString&) = nullptr;

struct KeptBox {
    QString text;
    int style;
    QString title;
};
int keepingBack = 0;
std::vector<KeptBox> keptBack;
QStringList shownBefore;

int holdingForOthers = 0;
QStringList askedWhileHolding;

} // namespace

bool AsksNothing(int style)
{
    // The low three bits carry the buttons: 48 & 7 is 0, while 4, 36, 292 and 308 all leave 4.
    return (style & 7) == 0;
}

QString ProgramTitle()
{
    return QStringLiteral("Zelpa 6 Cont. Vestoria");
}

void SetMessagePresenter(MessagePresenter* presenter)
{
    current = presenter ? presenter : &silent;
}

void SetBoxHolder(bool (*hold)(const QString& text, int style, const QString& title))
{
    boxHolder = hold;
}

int ShowMessage(const QString& text, int style, const QString& title)
{
    if (holdingForOthers > 0 && !AsksNothing(style)) {
        qCritical("A question was asked while other copies wait for this one: %s", qUtf8Printable(text));
        askedWhileHolding << text;
    }
    // A box kept back or taken by the holder leaves the MessageBox variables as the previous box
    // set them.
    if (keepingBack > 0 && AsksNothing(style)) {
        keptBack.push_back({text, style, title});
        return MessageResult::Ok;
    }
    if (boxHolder && boxHolder(text, style, title))
        return MessageResult::Ok;
    MessageBoxResult = MessageResult::Closed;
    MessageBoxText = text;
    MessageBoxStyle = style;
    MessageBoxTitle = title;
    MessageBoxResult = current->present();
    return MessageBoxResult;
}

void Beep()
{
    current->beep();
}

BoxesKeptBack::BoxesKeptBack(QStringList shownAlready)
{
    // Only the outermost guard's list is used; a nested guard's is dropped.
    if (keepingBack++ == 0)
        shownBefore = std::move(shownAlready);
}

BoxesKeptBack::~BoxesKeptBack()
{
    if (--keepingBack > 0)
        return;
    // The count is already 0 and both lists are emptied first, so the boxes shown below are not
    // queued again, and a guard created while one is up starts afresh.
    const std::vector<KeptBox> boxes = std::exchange(keptBack, {});
    const QStringList before = std::exchange(shownBefore, {});
    for (const KeptBox& box : boxes) {
        // Matched by text alone; a text queued twice is shown twice.
        if (!before.contains(box.text))
            ShowMessage(box.text, box.style, box.title);
    }
}

QStringList BoxesKeptBack::texts() const
{
    QStringList texts;
    for (const KeptBox& box : keptBack)
        texts << box.text;
    return texts;
}

NoQuestionWhileHeld::NoQuestionWhileHeld()
{
    ++holdingForOthers;
}

NoQuestionWhileHeld::~NoQuestionWhileHeld()
{
    --holdingForOthers;
}

QStringList QuestionsAskedWhileHolding()
{
    return askedWhileHolding;
}

void ForgetQuestionsAskedWhileHolding()
{
    askedWhileHolding.clear();
}
