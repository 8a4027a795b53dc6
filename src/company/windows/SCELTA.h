#pragma once

#include "core/windows/frame/ProgramWindow.h"

class QComboBox;
class QLabel;
class QPushButton;

// "Scelte iniziali": the choice of the company and the accounting year. It returns only through
// OK with a company and a year open (or through the hidden rebuild of the company list); closing
// it otherwise ends the program.
class SCELTA : public ProgramWindow {
    Q_OBJECT
public:
    SCELTA();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void listYears(int position);
    QStringList listedYears() const;
    void chooseCompany();
    void leaveCompany();
    void lookUpCompany(int position);
    void confirm();
    void rebuildCompanyList();
    void unload();

    QLabel* Label1;
    QComboBox* Combo1;        // the company
    QLabel* Label2;
    QComboBox* Combo2;        // the year
    QPushButton* command1;
    QPushButton* Command2;    // hidden: rebuilds the company list
    bool m_unloading = false;
};
