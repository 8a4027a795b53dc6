/*
 * Notes the figures' texts, has them worked out, and stops the confirm at the first one that
 * changed.
 */
#include "core/windows/focus/WorkedOutFigures.h"

#include "core/messages/ShowMessage.h"

#include <QLineEdit>
#include <QPointer>

QString FiguresWorkedOutText()
{
    return QStringLiteral("Gli importi sono stati calcolati ora da quanto inserito: controllarli e confermare di nuovo.");
}

bool WorkedOutFiguresShown(const std::vector<QLineEdit*>& figures, const std::function<void()>& workOut)
{
    // A figure destroyed while workOut runs turns null here and is skipped below.
    std::vector<std::pair<QPointer<QLineEdit>, QString>> before;
    before.reserve(figures.size());
    for (QLineEdit* figure : figures)
        before.emplace_back(figure, figure->text());
    workOut();
    for (const auto& [figure, shown] : before) {
        // Texts are compared, not amounts: "10,0" becoming "10,00" counts as a change.
        if (figure && figure->text() != shown) {
            ShowMessage(FiguresWorkedOutText(), MessageStyle::Information, QStringLiteral("Attenzione"));
            return false;
        }
    }
    return true;
}
