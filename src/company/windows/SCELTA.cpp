#include "company/windows/SCELTA.h"

#include "company/CompanyChoice.h"
#include "company/CompanyListRebuild.h"
#include "core/RunValues.h"
#include "core/archives/ProgramArchives.h"
#include "core/ProgramFiles.h"
#include "core/dates/Today.h"
#include "core/files/ConfigFolderLeftAlone.h"
#include "core/files/UserFolderLook.h"
#include "core/messages/Refusal.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/focus/LeaveField.h"
#include "shell/windows/ProgramEnd.h"
#include "shell/windows/ShellServices.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Where the window's look-ups of the company by its name are reported.
enum LookUpPosition {
    CompanyChosen = 1294,
    CompanyLeft = 1295,
    YearChosen = 1296,
    YearLeft = 1299,
};

} // namespace

SCELTA::SCELTA()
    : Label1(MakeControl<QLabel>(this, "Label1", QStringLiteral("Azienda"))),
      Combo1(MakeControl<QComboBox>(this, "Combo1")),
      Label2(MakeControl<QLabel>(this, "Label2", QStringLiteral("Anno di lavoro"))),
      Combo2(MakeControl<QComboBox>(this, "Combo2")),
      command1(MakeControl<QPushButton>(this, "command1", QStringLiteral("OK"))),
      Command2(MakeControl<QPushButton>(this, "Command2", QStringLiteral("Command2")))
{
    Command2->hide();
    for (QComboBox* combo : {Combo1, Combo2}) {
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        // An entry is chosen from the list; typing a listed text and leaving the field is leaving
        // the field, which an editable combo would otherwise also report as a choice.
        QObject::disconnect(combo->lineEdit(), &QLineEdit::editingFinished, combo, nullptr);
    }
    Combo1->setMinimumWidth(320);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(Combo1, 1, 0, 1, 2);
    layout->addWidget(Label2, 2, 0);
    layout->addWidget(Combo2, 3, 0);
    layout->addWidget(command1, 3, 1, Qt::AlignRight);
    setTabOrder(command1, Combo1);
    setTabOrder(Combo1, Combo2);

    connect(Combo1, &QComboBox::activated, this, &SCELTA::chooseCompany);
    connect(Combo2, &QComboBox::activated, this, [this] { lookUpCompany(YearChosen); });
    // Conveniences of leaving: the years of the company typed, the look-up reported. OK opens the
    // company and year the fields show.
    onLeave(Combo1, nullptr, [this] { leaveCompany(); });
    onLeave(Combo2, nullptr, [this] { lookUpCompany(YearLeft); });
    connect(command1, &QPushButton::clicked, this, &SCELTA::confirm);
    connect(Command2, &QPushButton::clicked, this, &SCELTA::rebuildCompanyList);

    Combo1->addItems(CompanyNamesInIndexOrder());
    // Only the remembered company is preselected: without one the field stays empty, rather than
    // showing the list's first company as if it were chosen.
    Combo1->setCurrentIndex(-1);
    const std::optional<QString> last = LastCompanyName();
    // A "www" left alone, or a configuration folder not used, was told at the start with its cause.
    if (!last && ConfigFileMissing(*ConfigFolderNow(), QStringLiteral("www"))) {
        ShowMessage(QStringLiteral("Non è stato trovato il file www"), MessageStyle::Exclamation, QStringLiteral("Errore"));
    } else if (last) {
        // The last of several equal names stays selected.
        for (int i = 0; i < Combo1->count(); ++i) {
            if (Combo1->itemText(i) == *last) {
                Combo1->setCurrentIndex(i);
                chooseCompany();
            }
        }
    }
    applyDesign({.title = QStringLiteral("Scelte iniziali")});
    command1->setFocus();
}

void SCELTA::listYears(int position)
{
    Combo2->clear();
    const std::optional<QString> code = FindCompanyByName(Combo1->currentText(), position);
    if (code)
        Combo2->addItems(CompanyYears(*code));
}

QStringList SCELTA::listedYears() const
{
    QStringList years;
    for (int i = 0; i < Combo2->count(); ++i)
        years << Combo2->itemText(i);
    return years;
}

void SCELTA::chooseCompany()
{
    if (Combo1->currentText().isEmpty())
        return;
    listYears(CompanyChosen);
    Combo2->setCurrentIndex(Combo2->findText(PreferredYear(listedYears(), Today().year())));
}

void SCELTA::leaveCompany()
{
    if (Combo1->currentText().isEmpty())
        return;
    listYears(CompanyLeft);
    Combo2->setCurrentIndex(Combo2->findText(QString::number(Today().year())));
    if (Combo2->currentIndex() < 0)
        Combo2->setEditText(QString());
}

void SCELTA::lookUpCompany(int position)
{
    if (Combo1->currentText().isEmpty() || Combo2->currentText().isEmpty())
        return;
    FindCompanyByName(Combo1->currentText(), position);
}

void SCELTA::confirm()
{
    const QString name = Combo1->currentText();
    const QString year = Combo2->currentText();
    if (name.isEmpty() || year.isEmpty()) {
        // Nothing chosen, nothing opened: said, at the box to fill (the company's, while its years
        // were never listed, so that leaving it lists them).
        const bool noCompany = name.isEmpty();
        ShowRefusal(Refusal{noCompany ? QStringLiteral("Non è stata selezionata l'azienda") : QStringLiteral("Non è stato selezionato l'anno")});
        (noCompany || Combo2->count() == 0 ? Combo1 : Combo2)->setFocus();
        return;
    }
    if (!OpenChosenCompany(name, year))
        return;
    ShowCompanyInStatusPanel(CurrentYear, CompanyArchive.Read.Name);
    if (ChosenCompanyHasPassword()) {
        ShowProgramWindow(QStringLiteral("PASS"), menu_table::Shown::Modal);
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
