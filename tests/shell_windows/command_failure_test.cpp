#include "ShellFixture.h"

#include "core/archives/ProgramArchives.h"
#include "shell/ExitProcedures.h"
#include "shell/SessionArchives.h"
#include "shell/windows/CommandStep.h"
#include "shell/windows/MenuDispatcher.h"
#include "shell/windows/ProgramEnd.h"
#include "shell/windows/WindowRegistry.h"
#include "support/ScriptedMessages.h"
#include "support/StoredParameters.h"

#include <QCloseEvent>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <stdexcept>

namespace {

const QString LoadFailure =
    QStringLiteral("Impossibile caricare il modulo. Chiudere le finestre aperte e ritentare. (guasto del disco)");

// Fails on the first message whose text holds `failOn`, as a step that breaks half way would.
class FailingMessages : public ScriptedMessagePresenter {
public:
    explicit FailingMessages(QString failOn) : m_failOn(std::move(failOn)) {}

    int present() override
    {
        if (!m_failOn.isEmpty() && MessageBoxText.contains(m_failOn)) {
            m_failOn.clear();
            throw std::runtime_error(" guasto del disco ");
        }
        return ScriptedMessagePresenter::present();
    }

private:
    QString m_failOn;
};

// The company choice left by its close box, which ends the program.
class ChoiceClosedByItsBox : public QWidget {
protected:
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        QTimer::singleShot(0, this, &QWidget::close);
    }
    void closeEvent(QCloseEvent* event) override
    {
        EndProgram();
        event->accept();
    }
};

} // namespace

// Every exit path reports a failing backup reminder, then tests BackupStartedAtExit and closes down.
TEST_F(ShellTest, AFailingBackupReminderIsReportedAndTheExitGoesOn)
{
    RegisterFakeWindow("BACK1");
    const struct {
        const char* path;
        std::function<void(MDIForm1&)> exit;
    } cases[] = {
        {"menu a4", [](MDIForm1&) { DispatchMenuCommand("a4"); }},
        {"toolbar", [](MDIForm1& window) { window.toolbarButton(0)->click(); }},
        {"close box", [](MDIForm1& window) { window.close(); }},
    };
    for (const auto& c : cases) {
        if (CompanyArchive.Handle == 0) {
            ASSERT_TRUE(OpenRunArchives());
        }
        FailingMessages failing(QStringLiteral("backup"));
        c.exit(*main);
        EXPECT_EQ(failing.shown.size(), 1u) << c.path;
        EXPECT_EQ(failing.shown.at(0).text, LoadFailure) << c.path;
        EXPECT_EQ(BackupStartedAtExit, 0) << c.path;
        EXPECT_EQ(CompanyArchive.Handle, 0) << c.path << ": the close-down followed";
    }
    EXPECT_TRUE(ProgramHasEnded());
}

TEST_F(ShellTest, AFailingCloseOfChooseCompanyIsReportedAndTheLaterClosesAndTheChoiceFollow)
{
    RegisterFakeWindow("SCELTA");
    // Handles of archives that are not open: each close fails with a status and is reported.
    AccountArchive.Handle = 901;
    YearStatusArchive.Handle = 902;
    FailingMessages failing(QStringLiteral("Posizione:  106"));
    FakeWindow::log().clear();
    DispatchMenuCommand("a1");

    QStringList texts;
    for (const auto& shown : failing.shown)
        texts << shown.text;
    const qsizetype failure = texts.indexOf(LoadFailure);
    ASSERT_GE(failure, 0) << texts.join('\n').toStdString();
    EXPECT_TRUE(texts.mid(failure + 1).join('\n').contains(QStringLiteral("Posizione:  108")));
    ASSERT_EQ(FakeWindow::log().size(), 1u);
    EXPECT_EQ(FakeWindow::log()[0].name, QStringLiteral("SCELTA"));
    EXPECT_TRUE(FakeWindow::log()[0].modal);
}

// The start-up returns only with a company chosen: without the company choice it tells the user
// and the program ends.
TEST(StartupFailure, WithoutTheCompanyChoiceTheProgramEnds)
{
    WidgetTestApp app;
    ScriptedMessagePresenter messages;
    TempDataDir user;
    ASSERT_FALSE(IsWindowRegistered("SCELTA"));
    EXPECT_EQ(StartApplication(StartupOptions{QDate(2024, 3, 8)}), nullptr);
    EXPECT_TRUE(ProgramHasEnded());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("Impossibile caricare il modulo. Chiudere le finestre aperte e ritentare. (finestra non disponibile: SCELTA)"));
    EXPECT_EQ(messages.shown[0].style, 16);
}

// The company choice closed by its close box ends the program there: the start goes no further,
// so no agenda opens on a program without a company.
TEST_F(ShellTest, TheCompanyChoiceEndingTheProgramEndsTheStart)
{
    ParameterRecord record = ParameterArchive.Read;
    record.ShowAgendaAtStart = 1;
    ASSERT_EQ(StoreParameterRecord(record), 0);
    RegisterFakeWindow("AGENDA");
    for (const bool closedByItsBox : {false, true}) {
        main.reset();
        if (closedByItsBox)
            RegisterWindow("SCELTA", [] { return new ChoiceClosedByItsBox; });
        FakeWindow::log().clear();
        main.reset(StartApplication(StartupOptions{QDate(2024, 3, 8)}));
        EXPECT_EQ(main == nullptr, closedByItsBox);
        EXPECT_EQ(ProgramHasEnded(), closedByItsBox);
        const bool agendaShown = std::any_of(FakeWindow::log().begin(), FakeWindow::log().end(),
                                             [](const FakeWindow::Showing& shown) { return shown.name == "AGENDA"; });
        EXPECT_EQ(agendaShown, !closedByItsBox);
    }
}
