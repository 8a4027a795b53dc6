#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

// "Scelte iniziali": the choice of the company and the accounting year. It returns only through
// OK with a company and a year open (or through the hidden rebuild of the company list); closing
// it otherwise ends the program.
class SCELTA : public QWidget {
    Q_OBJECT
public:
    SCELTA();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void listYears(int position);
    QStringList listedYears() const;
    void chooseCompany();
    void leaveCompany();
    void lookUpCompany(int position);
    void confirm();
    void rebuildCompanyList();
    void unload();

    QLabel* m_label1;
    QComboBox* m_company;
    QLabel* m_label2;
    QComboBox* m_year;
    QPushButton* m_ok;
    QPushButton* m_rebuild;
    bool m_unloading = false;
};
