#include "core/messages/ShowMessage.h"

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
void (*answerWatch)(bool) = nullptr;
bool (*boxHolder)(const QString&, int, const QString&) = nullptr;

struct KeptBox {
    QString text;
    int style;
    QString title;
};
int keepingBack = 0;
std::vector<KeptBox> keptBack;
QStringList shownBefore;

} // namespace

bool AsksNothing(int style)
{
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

void SetAnswerWatch(void (*watch)(bool waiting))
{
    answerWatch = watch;
}

void SetBoxHolder(bool (*hold)(const QString& text, int style, const QString& title))
{
    boxHolder = hold;
}

int ShowMessage(const QString& text, int style, const QString& title)
{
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
    if (answerWatch)
        answerWatch(true);
    MessageBoxResult = current->present();
    if (answerWatch)
        answerWatch(false);
    return MessageBoxResult;
}

void Beep()
{
    current->beep();
}

BoxesKeptBack::BoxesKeptBack(QStringList shownAlready)
{
    if (keepingBack++ == 0)
        shownBefore = std::move(shownAlready);
}

BoxesKeptBack::~BoxesKeptBack()
{
    if (--keepingBack > 0)
        return;
    const std::vector<KeptBox> boxes = std::exchange(keptBack, {});
    const QStringList before = std::exchange(shownBefore, {});
    for (const KeptBox& box : boxes) {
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
