#pragma once

#include "ScenarioScript.h"

#include "core/messages/ShowMessage.h"
#include "core/print/PrinterPort.h"
#include "support/ScriptedLauncher.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedSystemDialogs.h"

#include <QDeadlineTimer>
#include <QList>
#include <QModelIndex>
#include <QObject>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

class F1Book1;
class MonthCalendar;
class QAction;
class QComboBox;
class QTabWidget;
class QTableView;
class QWidget;

// The printer of a run: its dialog takes the next answer of the system dialogs (`answer-dialog`;
// none cancels), and every document sent to it is kept for `expect-report`; after
// `fail-next-print` the next document sent does not get there.
class ScenarioPrinter : public PrinterPort {
public:
    explicit ScenarioPrinter(ScriptedSystemDialogs& dialogs) : m_dialogs(dialogs) { SetPrinterPort(this); }
    ~ScenarioPrinter() override { SetPrinterPort(nullptr); }

    bool choosePrinter() override { return m_dialogs.answerPrinterDialog(); }
    // The print dialog with copies and page range takes the next `answer-print` (none cancels).
    std::optional<PrintRangeAnswer> choosePrintRange(const PrintRangeRequest&) override
    {
        if (rangeAnswers.empty())
            return std::nullopt;
        const std::optional<PrintRangeAnswer> answer = rangeAnswers.front();
        rangeAnswers.pop_front();
        return answer;
    }
    bool print(const PageDocument& document) override
    {
        if (failNext) {
            failNext = false;
            return false;
        }
        printed.push_back(document);
        return true;
    }

    std::vector<PageDocument> printed;
    bool failNext = false;
    std::deque<std::optional<PrintRangeAnswer>> rangeAnswers;

private:
    ScriptedSystemDialogs& m_dialogs;
};

// Plays a scenario on the running program, one step at a time from the event loop, so that a
// step that opens a modal window is followed by the next steps inside that window's loop.
class ScenarioRunner : public QObject {
    Q_OBJECT
public:
    // `userFolder` holds the user's data and configuration folders; a restart starts the next run
    // on the same one, with the same SANE configuration `saneConfig`.
    ScenarioRunner(QString scriptPath, std::vector<ScenarioStep> steps, QString userFolder, QString saneConfig);

    // Starts playing from the next event loop: called before the start-up, so that the steps
    // also reach the windows it shows modally (the company choice).
    void start();
    // Plays the steps left after the start-up; returns false at the first failing step (reported
    // on standard error).
    bool run();
    int stepsRun() const { return int(m_next); }

    // A step still running after this long (waiting in a window's loop that nothing ends, or on
    // something that never comes) fails, and the run ends there: no run waits for ever.
    void setStepTimeLimit(int seconds);
    // Runs before a run that a step kept waiting ends at once (the run's temporary folders go).
    void setCleanupOnTimeOut(std::function<void()> cleanup) { m_cleanupOnTimeOut = std::move(cleanup); }
    static constexpr int DefaultStepTimeLimit = 120;  // seconds

private:
    void tick();
    void stepTimedOut();
    bool waitsForItsWindow(const ScenarioStep& step);
    void execute(const ScenarioStep& step);
    void fail(const ScenarioStep& step, const QString& found);

    void set(const ScenarioStep& step, QWidget* control);
    bool chooseEntry(const ScenarioStep& step, QComboBox* combo, int index);
    void type(const ScenarioStep& step, QWidget* control);
    void answerPrint(const ScenarioStep& step);
    void key(const ScenarioStep& step, QWidget* control);
    void click(const ScenarioStep& step, QWidget* control);
    void rightClick(const ScenarioStep& step, QWidget* control);
    void choosePopupItem(const ScenarioStep& step);
    void chooseTab(const ScenarioStep& step, QTabWidget* tabs);
    void pickDate(const ScenarioStep& step, MonthCalendar* calendar);
    void turnToPage(const ScenarioStep& step, QWidget* target);
    void clickLine(const ScenarioStep& step, QWidget* control, bool choose);
    void expectRows(const ScenarioStep& step, QWidget* control);
    void expectReport(const ScenarioStep& step);
    void selectCells(const ScenarioStep& step, F1Book1* sheet);
    void typeIntoCell(const ScenarioStep& step, QWidget* control);
    void expectCell(const ScenarioStep& step, QWidget* control);
    // A cell a step names: the control, the view that shows the cell, its index there and the text
    // it shows.
    struct StepCell {
        QWidget* control = nullptr;
        QTableView* view = nullptr;
        QModelIndex index;
        QString shown;
    };
    bool cellStep(const ScenarioStep& step, QWidget* control, StepCell& cell, QString& text);
    bool clickCell(const ScenarioStep& step, QTableView* view, const QModelIndex& cell, Qt::KeyboardModifiers modifiers);
    void chooseMenuItem(const ScenarioStep& step);
    void expectMessage(const ScenarioStep& step);
    void expectText(const ScenarioStep& step, QWidget* control);
    void expectBeeps(const ScenarioStep& step);
    void expectFocus(const ScenarioStep& step, QWidget* control);
    void expectList(const ScenarioStep& step, QWidget* control);
    void expectFile(const ScenarioStep& step);
    void expectBytes(const ScenarioStep& step);
    void expectLaunch(const ScenarioStep& step);
    void dump(const ScenarioStep& step, bool compare);
    void store(const ScenarioStep& step);
    void remove(const ScenarioStep& step);
    void load(const ScenarioStep& step);
    void expectPage(const ScenarioStep& step);
    void expectMessages(const ScenarioStep& step);
    void compareWithFile(const ScenarioStep& step, const QStringList& lines, const QString& what);
    void restart(const ScenarioStep& step);
    QWidget* control(const QString& name) const;
    QString archivePath(const QString& named) const;

    QString m_scriptPath;
    std::vector<ScenarioStep> m_steps;
    QString m_userFolder;
    QString m_saneConfig;
    ScriptedMessagePresenter m_messages;
    ScriptedSystemDialogs m_dialogs;
    ScenarioPrinter m_printer{m_dialogs};
    std::size_t m_printsChecked = 0;
    std::size_t m_messagesChecked = 0;
    int m_beepsChecked = 0;
    ScriptedLauncher m_launcher;
    std::size_t m_launchesChecked = 0;
    std::size_t m_next = 0;
    bool m_started = false;
    bool m_startupDone = false;
    bool m_failed = false;
    bool m_finished = false;
    int m_executing = 0;          // steps on the stack (a modal window keeps its step there)
    std::vector<int> m_modalDepths;  // modal windows open when each of those steps started
    std::vector<std::size_t> m_running;  // those steps, by index
    QTimer m_stepTimer;              // started as each step starts
    int m_stepTimeLimit = DefaultStepTimeLimit;
    std::function<void()> m_cleanupOnTimeOut;
    bool m_waiting = false;          // the next step waits for its window to become active
    QDeadlineTimer m_waitLimit;
};
