#include "company/windows/SCELTA.h"

#include "company/CompanyChoice.h"
#include "company/CompanyListRebuild.h"
#include "core/RunValues.h"
#include "core/archives/ProgramArchives.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/CentreOnScreen.h"
#include "shell/windows/MDIForm1.h"
#include "shell/windows/ProgramEnd.h"
#include "shell/windows/WindowLook.h"
#include "shell/windows/WindowRegistry.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

SCELTA::SCELTA()
    : m_label1(new QLabel(QStringLiteral("Azienda"), this)), m_company(new QComboBox(this)),
      m_label2(new QLabel(QStringLiteral("Anno di lavoro"), this)), m_year(new QComboBox(this)),
      m_ok(new QPushButton(QStringLiteral("OK"), this)), m_rebuild(new QPushButton(QStringLiteral("Command2"), this))
{
    setWindowTitle(QStringLiteral("Scelte iniziali"));
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_company->setObjectName(QStringLiteral("Combo1"));
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_year->setObjectName(QStringLiteral("Combo2"));
    m_ok->setObjectName(QStringLiteral("command1"));
    m_rebuild->setObjectName(QStringLiteral("Command2"));
    m_rebuild->hide();
    for (QComboBox* combo : {m_company, m_year}) {
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->installEventFilter(this);
    }
    m_company->setMinimumWidth(320);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_label1, 0, 0);
    layout->addWidget(m_company, 1, 0, 1, 2);
    layout->addWidget(m_label2, 2, 0);
    layout->addWidget(m_year, 3, 0);
    layout->addWidget(m_ok, 3, 1, Qt::AlignRight);
    setTabOrder(m_ok, m_company);
    setTabOrder(m_company, m_year);

    connect(m_company, &QComboBox::activated, this, &SCELTA::chooseCompany);
    connect(m_year, &QComboBox::activated, this, [this] { lookUpCompany(1296); });
    connect(m_ok, &QPushButton::clicked, this, &SCELTA::confirm);
    connect(m_rebuild, &QPushButton::clicked, this, &SCELTA::rebuildCompanyList);

    ApplyDialogBackground(this);
    m_company->addItems(CompanyNamesInIndexOrder());
    const std::optional<QString> last = LastCompanyName();
    if (!last) {
        ShowMessage(QStringLiteral("Non è stato trovato il file www"), MessageStyle::Exclamation, QStringLiteral("Errore"));
    } else {
        // The last of several equal names stays selected.
        for (int i = 0; i < m_company->count(); ++i) {
            if (m_company->itemText(i) == *last) {
                m_company->setCurrentIndex(i);
                chooseCompany();
            }
        }
    }
    adjustSize();
    CentreOnScreen(this);
    m_ok->setFocus();
}

void SCELTA::listYears(int position)
{
    m_year->clear();
    const std::optional<QString> code = FindCompanyByName(m_company->currentText(), position);
    if (code)
        m_year->addItems(CompanyYears(*code));
}

QStringList SCELTA::listedYears() const
{
    QStringList years;
    for (int i = 0; i < m_year->count(); ++i)
        years << m_year->itemText(i);
    return years;
}

void SCELTA::chooseCompany()
{
    if (m_company->currentText().isEmpty())
        return;
    listYears(1294);
    m_year->setCurrentIndex(m_year->findText(PreferredYear(listedYears(), QDate::currentDate().year())));
}

void SCELTA::leaveCompany()
{
    if (m_company->currentText().isEmpty())
        return;
    listYears(1295);
    m_year->setCurrentIndex(m_year->findText(QString::number(QDate::currentDate().year())));
    if (m_year->currentIndex() < 0)
        m_year->setEditText(QString());
}

void SCELTA::lookUpCompany(int position)
{
    if (m_company->currentText().isEmpty() || m_year->currentText().isEmpty())
        return;
    FindCompanyByName(m_company->currentText(), position);
}

bool SCELTA::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        if (watched == m_company)
            leaveCompany();
        else if (watched == m_year)
            lookUpCompany(1299);
    }
    return QWidget::eventFilter(watched, event);
}

void SCELTA::confirm()
{
    const QString name = m_company->currentText();
    const QString year = m_year->currentText();
    if (name.isEmpty() || year.isEmpty())
        return;
    if (!OpenChosenCompany(name, year))
        return;
    if (MDIForm1* main = MainWindow())
        main->showCompany(CurrentYear, CompanyArchive.Read.Name);
    if (ChosenCompanyHasPassword()) {
        ShowWindow(QStringLiteral("PASS"), menu_table::Shown::Modal);
        if (ProgramHasEnded())
            return;
    }
    CompleteChosenCompany();
    unload();
}

void SCELTA::rebuildCompanyList()
{
    RebuildCompanyList();
    unload();
}

void SCELTA::unload()
{
    m_unloading = true;
    close();
}

void SCELTA::closeEvent(QCloseEvent* event)
{
    if (!m_unloading)
        EndProgram();
    event->accept();
}
