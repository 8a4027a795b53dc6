#pragma once

#include "core/windows/frame/ProgramWindow.h"

class QComboBox;
class QPushButton;

// "Cancellazione archivi": erases one accounting year of a company other than the chosen one;
// with the company's last year, its own archives too, and frees its code.
class cancella : public ProgramWindow {
    Q_OBJECT
public:
    cancella();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void fillYears(int position);
    void deleteYear();
    bool listed(const QComboBox* combo) const;

    QComboBox* Combo1;
    QComboBox* Combo2;
    QPushButton* command1;
    QPushButton* Command2;
};
