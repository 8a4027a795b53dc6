#pragma once

#include "core/windows/look/Twips.h"

#include <QObject>
#include <QString>

class QButtonGroup;
class QWidget;

// The nine entry-kind options of the journal windows ("Tutti" and one per kind), `perRow` to a row
// from (left, top) on `window`, named Option1 ... Option9; "Tutti" starts selected.
class EntryKindChoice : public QObject {
    Q_OBJECT
public:
    EntryKindChoice(QWidget* window, double left, double top, int perRow = 3);

    // The kind value of the selected option: "tt" for "Tutti".
    QString kind() const;

signals:
    // A click on any option.
    void clicked();

private:
    QButtonGroup* m_group;
};
