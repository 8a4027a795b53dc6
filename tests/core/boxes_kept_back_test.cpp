// Boxes that ask nothing wait while the copy holds what other copies wait for, and come after, in
// their order; a box that asks is shown at once.
#include "core/messages/ShowMessage.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

namespace {

TEST(BoxesKeptBack, WarningsWaitUntilTheOutermostGoesQuestionsDoNot)
{
    ScriptedMessagePresenter boxes;
    boxes.queueAnswer(MessageResult::Yes);
    {
        const BoxesKeptBack outer({QStringLiteral("Già visto")});
        EXPECT_EQ(ShowMessage(QStringLiteral("Primo"), MessageStyle::Information, QString()), MessageResult::Ok);
        {
            const BoxesKeptBack inner;
            ShowMessage(QStringLiteral("Già visto"), MessageStyle::Exclamation, QStringLiteral("Errore"));
            EXPECT_EQ(ShowMessage(QStringLiteral("Domanda?"), MessageStyle::QuestionNo, QString()), MessageResult::Yes);
            ShowMessage(QStringLiteral("Archivio"), MessageStyle::Stop, QStringLiteral("Errore"));
            EXPECT_EQ(inner.texts(), (QStringList{"Primo", "Già visto", "Archivio"}));
        }
        EXPECT_EQ(boxes.texts(), QStringList{"Domanda?"});
    }
    EXPECT_EQ(boxes.texts(), (QStringList{"Domanda?", "Primo", "Archivio"}));
    EXPECT_EQ(boxes.shown.back().title, QStringLiteral("Errore"));
    ShowMessage(QStringLiteral("Già visto"), MessageStyle::Information, QString());
    EXPECT_EQ(boxes.texts().back(), QStringLiteral("Già visto")) << "shown at once again";
}

} // namespace
