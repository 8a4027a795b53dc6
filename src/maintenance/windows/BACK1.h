#pragma once

#include "core/windows/frame/ProgramWindow.h"
#include "maintenance/BackupSet.h"

class DirectoryList;
class DriveList;
class EditField;
class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

// "Backup archivi": packs a company's year, with the common archives or every archive of the data
// directory, into a zip file in a chosen folder or on a CD. It stays open for further backups.
class BACK1 : public ProgramWindow {
    Q_OBJECT
public:
    BACK1();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void chooseCompany();
    void chooseYear();
    void proposeName(const QString& name);
    void everythingClicked();
    void discClicked();
    void driveChosen();
    void fillWriterDevices();
    void deviceChosen();
    void fillWriteSpeeds();
    void startBackup();
    void setIdle();

    QComboBox* combo1;
    QComboBox* combo2;
    EditField* text1;
    DriveList* Drive1;
    DirectoryList* Dir1;
    QCheckBox* check2;
    QCheckBox* Check1;
    QCheckBox* Check3;
    QCheckBox* Check4;
    QComboBox* cboDevices;
    QComboBox* cboWriteSpeed;
    EditField* text90;
    QProgressBar* ProgressBar1;
    QLabel* Label50;
    QPushButton* command1;
    QPushButton* Command2;
    QList<QLabel*> m_discLabels;
    QList<QLabel*> m_folderLabels;
    int m_selectedWriterDevice = -1;
    // What the disc being written holds, for its date and log line once it is written.
    BackupChoice m_discChoice;
    QString m_discCompanyName;
    bool m_writing = false;
};
