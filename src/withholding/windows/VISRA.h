#pragma once

#include "core/windows/frame/ProgramWindow.h"

#include <QStringList>
#include <vector>

class ListViewControl;
class MaskedEdit;
class QLabel;

// "Visualizzazione registrazioni ritenute d'acconto": the registrations between two dates with
// the total of their withholdings, refilled each time "Alla data:" is left. Reads only.
class VISRA : public ProgramWindow {
    Q_OBJECT
public:
    VISRA();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString fromDateMeant() const;
    void leaveToDate();
    void fill();

    std::vector<QStringList> m_rows;
    bool m_placed = false;
    MaskedEdit* text1;
    MaskedEdit* text2;
    ListViewControl* XPLV1;
    QLabel* Label3;
};
