#include "core/messages/ShowMessage.h"

namespace {

class SilentPresenter : public MessagePresenter {
public:
    int present() override { return MessageResult::Closed; }
    void beep() override {}
};

SilentPresenter silent;
MessagePresenter* current = &silent;
void (*answerWatch)(bool) = nullptr;

} // namespace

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

int ShowMessage(const QString& text, int style, const QString& title)
{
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
