#include "ScenarioRunner.h"

#include "core/dates/Today.h"

#include "core/ProgramFiles.h"
#include "core/archives/ProgramArchives.h"
#include "core/RunValues.h"
#include "core/isam/ArchiveDump.h"
#include "core/isam/ArchiveFiles.h"
#include "core/isam/Isam.h"
#include "core/print/PrintControl.h"
#include "core/print/ReportPreview.h"
#include "core/windows/dialogs/FolderLists.h"
#include "core/windows/lists/DataGrid.h"
#include "core/sheet/windows/F1Book1.h"
#include "core/windows/controls/MonthCalendar.h"
#include "office/windows/NotesTabControl.h"
#include "shell/windows/MDIForm1.h"
#include "shell/windows/CommandStep.h"
#include "shell/windows/MenuDispatcher.h"
#include "shell/windows/ProgramEnd.h"
#include "shell/windows/WindowRegistry.h"
#include "support/ControlReach.h"
#include "support/TypeText.h"

#include <algorithm>
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QCursor>
#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeView>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <cstdlib>

namespace {

// A record line whose last members were left off, completed with empty texts and zeros (every
// element of an array so) as the dump would print a record that holds nothing more.
QString completedRecordLine(const QString& line, const FieldSpec& spec)
{
    const int given = int(line.split(QLatin1String(" | ")).size()) - 1;
    QString completed = line;
    for (int m = given + 1; m <= spec.memberCount(); ++m) {
        const FieldDef& member = spec.member(m);
        const QString element = member.type == FieldType::Text ? QString() : QStringLiteral("0");
        completed += QLatin1String(" | ") + QStringList(member.count, element).join(u',');
    }
    return completed;
}

// How long a restarted run may take as a whole.
constexpr int RestartTimeLimit = 240;  // seconds

void print(FILE* stream, const QString& text)
{
    std::fputs(text.toUtf8().constData(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

QString shownText(QWidget* control)
{
    if (auto* calendar = qobject_cast<MonthCalendar*>(control))
        return calendar->selectedDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (auto* grid = qobject_cast<DataGrid*>(control))
        return grid->caption();
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    if (auto* list = qobject_cast<QListWidget*>(control)) {
        QStringList lines;
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        return lines.join(u'\n');
    }
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text();
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->currentText();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        return plain->toPlainText();
    if (auto* rich = qobject_cast<QTextEdit*>(control))
        return rich->toPlainText();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(control))
        return spin->text();
    return control->windowTitle();
}

QString visible(const QString& text)
{
    QString shown = text;
    return u'"' + shown.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n")) + u'"';
}

// Modal windows on screen, whoever showed them: the window registry, or a box or preview that
// runs its own loop.
int openModalWindows()
{
    int open = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top->isModal())
            ++open;
    }
    return open;
}

// The modal window in front of `target`, which keeps a person from reaching it, as a reason; an
// empty text when none is.
QString behindModal(QWidget* target)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && target->window() != modal && !modal->isAncestorOf(target))
        return QStringLiteral("coperto dalla finestra ") + DescribeWidget(modal);
    return {};
}

// Why a person could not reach `target` with the mouse or the keyboard now, or an empty text.
QString unreachable(QWidget* target)
{
    if (!target->isVisible())
        return QStringLiteral("il controllo non è visibile");
    if (!target->isEnabled())
        return QStringLiteral("il controllo è disabilitato");
    if (const QString covered = behindModal(target); !covered.isEmpty())
        return covered;
    if (target->window() != QApplication::activeWindow())
        return QStringLiteral("la finestra ") + DescribeWidget(target->window()) + QStringLiteral(" non è attiva");
    return {};
}

} // namespace

ScenarioRunner::ScenarioRunner(QString scriptPath, std::vector<ScenarioStep> steps, QString userFolder,
                               QString saneConfig)
    : m_scriptPath(std::move(scriptPath)), m_steps(std::move(steps)), m_userFolder(std::move(userFolder)),
      m_saneConfig(std::move(saneConfig))
{
    m_stepTimer.setSingleShot(true);
    setStepTimeLimit(DefaultStepTimeLimit);
    connect(&m_stepTimer, &QTimer::timeout, this, &ScenarioRunner::stepTimedOut);
}

void ScenarioRunner::setStepTimeLimit(int seconds)
{
    m_stepTimeLimit = seconds;
    m_stepTimer.setInterval(seconds * 1000);
}

void ScenarioRunner::start()
{
    if (m_started)
        return;
    m_started = true;
    // The start-up too may wait in a window that no step ends. It is given at least the default
    // limit: a short limit is meant for the steps, and a loaded machine can take seconds to start.
    m_stepTimer.start(std::max(m_stepTimeLimit, DefaultStepTimeLimit) * 1000);
    QTimer::singleShot(0, this, &ScenarioRunner::tick);
}

bool ScenarioRunner::run()
{
    m_startupDone = true;
    if (!ProgramHasEnded() && !m_finished && !m_failed) {
        start();
        QApplication::exec();
    }
    // The steps left look at what the program left behind, outside any window's loop.
    m_stepTimer.stop();
    // Once the program has ended the remaining steps can only look at what it left behind.
    while (!m_failed && m_next < m_steps.size())
        execute(m_steps[m_next++]);
    return !m_failed;
}

void ScenarioRunner::tick()
{
    if (m_failed || m_finished || ProgramHasEnded())
        return;
    // During the start-up the steps play only inside the windows it shows modally.
    if (!m_startupDone && openModalWindows() == 0) {
        QTimer::singleShot(0, this, &ScenarioRunner::tick);
        return;
    }
    // A step that lets window events run must finish first, unless it waits in a modal window.
    if (m_executing > 0 && openModalWindows() <= m_modalDepths.back()) {
        QTimer::singleShot(0, this, &ScenarioRunner::tick);
        return;
    }
    if (m_next >= m_steps.size()) {
        m_finished = true;
        QApplication::exit(0);
        return;
    }
    const ScenarioStep& step = m_steps[m_next];
    QTimer::singleShot(0, this, &ScenarioRunner::tick);
    if (waitsForItsWindow(step))
        return;
    m_running.push_back(m_next);
    ++m_next;
    ++m_executing;
    m_modalDepths.push_back(openModalWindows());
    m_stepTimer.start(m_stepTimeLimit * 1000);
    execute(step);
    m_modalDepths.pop_back();
    m_running.pop_back();
    --m_executing;
}

// The step that has not ended: the innermost one still running, or else the last one started (the
// run waits in a window it left open); the start-up before the first step.
void ScenarioRunner::stepTimedOut()
{
    ScenarioStep waiting{0, QStringLiteral("avvio del programma"), {}, {}, {}};
    if (!m_running.empty())
        waiting = m_steps[m_running.back()];
    else if (m_next > 0)
        waiting = m_steps[m_next - 1];
    QWidget* modal = QApplication::activeModalWidget();
    fail(waiting, QStringLiteral("il passo non è terminato in %1 secondi (%2)")
                      .arg(m_stepTimer.interval() / 1000)
                      .arg(modal ? QStringLiteral("aspetta nella finestra ") + DescribeWidget(modal)
                                 : QStringLiteral("nessuna finestra modale aperta")));
    // What waits may not end when told to: the run ends here, without unwinding it.
    if (m_cleanupOnTimeOut)
        m_cleanupOnTimeOut();
    std::_Exit(1);
}

// A person types and clicks only in the window in front: a step that does waits until its
// control's window is active, as a window that the step before opened becomes active only once
// the system has shown it. A window that stays inactive fails the step itself.
bool ScenarioRunner::waitsForItsWindow(const ScenarioStep& step)
{
    const QString& c = step.command;
    QWidget* target = nullptr;
    if (!ProgramHasEnded() && MainWindow()) {
        if (c == "set" || c == "type" || c == "key" || c == "click" || c == "right-click" || c == "select" || c == "choose"
            || c == "activate" || c == "cell" || c == "page")
            target = control(step.name);
        else if (c == "menu")
            target = MainWindow();
    }
    if (!target || !target->isVisible() || target->window() == QApplication::activeWindow()) {
        m_waiting = false;
        return false;
    }
    if (!m_waiting) {
        m_waiting = true;
        m_waitLimit = QDeadlineTimer(5000);
        // After a switch to another program the system still has the window in front: the user
        // comes back to it.
        if (QGuiApplication::focusWindow() == target->window()->windowHandle())
            QApplication::setActiveWindow(target->window());
        else
            target->window()->activateWindow();
    }
    if (!m_waitLimit.hasExpired())
        return true;
    m_waiting = false;
    return false;
}

void ScenarioRunner::fail(const ScenarioStep& step, const QString& found)
{
    if (m_failed)
        return;
    m_failed = true;
    print(stderr, QStringLiteral("%1:%2: passo fallito: %3").arg(m_scriptPath).arg(step.line).arg(step.source));
    print(stderr, QStringLiteral("  trovato invece: ") + found);
    QApplication::exit(1);
}

QWidget* ScenarioRunner::control(const QString& name) const
{
    QList<QWidget*> roots;
    if (QWidget* modal = QApplication::activeModalWidget())
        roots << modal;
    if (MDIForm1* main = MainWindow()) {
        if (QMdiSubWindow* active = main->mdiArea()->activeSubWindow())
            roots << active;
        roots << main;
    }
    roots << QApplication::topLevelWidgets();
    for (QWidget* root : roots) {
        if (root->objectName() == name && root->isVisible())
            return root;
        if (auto* found = root->findChild<QWidget*>(name))
            return found;
    }
    return nullptr;
}

QString ScenarioRunner::archivePath(const QString& named) const
{
    // "{YEAR}ACpc": an archive of another company, named by its year and code.
    const QString prefix = WithScenarioPlaceholders(named);
    QStringList candidates;
    if (!CompanyCode.isEmpty())
        candidates << DataPath + CurrentYear + CompanyCode + prefix << DataPath + CompanyCode + prefix;
    candidates << DataPath + prefix;
    for (const QString& candidate : candidates) {
        if (archive_files::exists(candidate))
            return candidate;
    }
    return candidates.last();
}

void ScenarioRunner::execute(const ScenarioStep& step)
{
    const QString& c = step.command;
    const bool needsProgram = c == "menu" || c == "show" || c == "dispatch" || c == "set" || c == "type" || c == "key" || c == "click" || c == "close"
        || c == "select" || c == "choose" || c == "activate" || c == "cell" || c == "right-click" || c == "popup"
        || c == "show-test-window" || c == "page";
    if (needsProgram && (ProgramHasEnded() || !MainWindow())) {
        fail(step, QStringLiteral("il programma è terminato"));
        return;
    }
    if (c == "answer") {
        bool ok = false;
        const int code = step.text.trimmed().toInt(&ok);
        if (!ok)
            fail(step, QStringLiteral("un codice di risposta non numerico"));
        else
            m_messages.queueAnswer(code);
    } else if (c == "answer-dialog") {
        m_dialogs.queueAnswer(UnescapeScenarioText(step.text));
    } else if (c == "answer-print") {
        answerPrint(step);
    } else if (c == "fail-next-print") {
        m_printer.failNext = true;
    } else if (c == "today") {
        // What depends on the day sees this one from now on, as if the clock said it.
        const QDate day = QDate::fromString(UnescapeScenarioText(step.text), QStringLiteral("dd/MM/yyyy"));
        if (!day.isValid())
            return fail(step, QStringLiteral("today GG/MM/AAAA"));
        FixToday(day);
    } else if (c == "menu") {
        chooseMenuItem(step);
    } else if (c == "value") {
        // A value one window hands to the next, set as the window that opens the next one sets it.
        if (step.name != QLatin1String("SelectedEntryNumber"))
            return fail(step, QStringLiteral("nessun valore con questo nome"));
        SelectedEntryNumber = UnescapeScenarioText(step.text);
    } else if (c == "show") {
        // A window that no menu command opens, shown modally as the window that opens it does.
        if (!IsWindowRegistered(step.name))
            return fail(step, QStringLiteral("nessuna finestra registrata con questo nome"));
        ShowWindow(step.name, menu_table::Shown::Modal);
    } else if (c == "dispatch") {
        DispatchMenuCommand(step.name);
    } else if (c == "expect-messages") {
        expectMessages(step);
    } else if (c == "expect-message") {
        expectMessage(step);
    } else if (c == "expect-no-message") {
        if (m_messages.shown.size() > m_messagesChecked)
            fail(step, visible(m_messages.shown.back().text));
        m_messagesChecked = m_messages.shown.size();
    } else if (c == "expect-beeps") {
        expectBeeps(step);
    } else if (c == "expect-ended" || c == "expect-running") {
        if (ProgramHasEnded() != (c == "expect-ended"))
            fail(step, ProgramHasEnded() ? QStringLiteral("il programma è terminato") : QStringLiteral("il programma è aperto"));
    } else if (c == "popup") {
        choosePopupItem(step);
    } else if (c == "expect-file") {
        expectFile(step);
    } else if (c == "wait-enabled") {
        // Work the program does in the background (a disc being written) ends in events: they are
        // let through until the control is usable again; the step limit ends a wait that never does.
        QPointer<QWidget> widget = control(step.name);
        if (!widget)
            return fail(step, QStringLiteral("nessun controllo con questo nome"));
        while (widget && !widget->isEnabled())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (!widget)
            fail(step, QStringLiteral("la finestra è stata chiusa"));
    } else if (c == "expect-bytes") {
        expectBytes(step);
    } else if (c == "expect-launch") {
        expectLaunch(step);
    } else if (c == "test-endless-wait") {
        // A stand-in for a step that waits on something that never comes: a loop nothing ends.
        QEventLoop endless;
        endless.exec();
    } else if (c == "switch-away") {
        // The user turns to another program: the program's windows lose the activation.
        QApplication::setActiveWindow(nullptr);
    } else if (c == "restart") {
        restart(step);
    } else if (c == "store") {
        store(step);
    } else if (c == "remove") {
        remove(step);
    } else if (c == "load") {
        load(step);
    } else if (c == "expect-report") {
        expectReport(step);
    } else if (c == "dump" || c == "expect-dump") {
        dump(step, c == "expect-dump");
    } else if (c == "expect-page") {
        expectPage(step);
    } else if (c == "show-test-window") {
        // A stand-in child window with one entry field "text1" and a button "command1" that
        // closes it, for journeys that need a window open before the real ones exist; its button
        // "command2" lies under a label "Label1", to show that a covered control can't be clicked.
        auto* window = new QWidget;
        window->setObjectName(step.name);
        window->setWindowTitle(step.name);
        auto* field = new QLineEdit(window);
        field->setObjectName(QStringLiteral("text1"));
        field->setGeometry(10, 10, 200, 24);
        auto* button = new QPushButton(QStringLiteral("OK"), window);
        button->setObjectName(QStringLiteral("command1"));
        button->setGeometry(10, 44, 80, 24);
        QObject::connect(button, &QPushButton::clicked, window, &QWidget::close);
        auto* covered = new QPushButton(QStringLiteral("Coperto"), window);
        covered->setObjectName(QStringLiteral("command2"));
        covered->setGeometry(120, 44, 80, 24);
        auto* label = new QLabel(QStringLiteral("sopra il pulsante"), window);
        label->setObjectName(QStringLiteral("Label1"));
        label->setGeometry(110, 40, 120, 32);
        window->setFixedSize(240, 90);
        window->setAttribute(Qt::WA_DeleteOnClose);
        QMdiSubWindow* frame = MainWindow()->mdiArea()->addSubWindow(window);
        QObject::connect(window, &QObject::destroyed, frame, &QMdiSubWindow::close);
        frame->show();
    } else if (c == "close") {
        QWidget* window = step.name == MainWindow()->objectName() ? MainWindow() : OpenWindow(step.name);
        if (!window)
            window = control(step.name);
        if (!window) {
            fail(step, QStringLiteral("nessuna finestra con questo nome"));
            return;
        }
        // Neither the close box nor Ctrl+F4 reaches a window behind a modal one.
        if (const QString covered = behindModal(window); !covered.isEmpty())
            return fail(step, covered);
        // The step ends once the window is gone, so that the next one never finds it: a window
        // that stays open (its closing question answered No) stays as it is.
        bool closed = false;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
            closed = sub->close();
        else
            closed = window->close();
        if (closed)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } else if (c == "expect-window" || c == "expect-no-window") {
        QWidget* window = control(step.name);
        const bool open = window && window->isVisible();
        if (open != (c == "expect-window"))
            fail(step, open ? QStringLiteral("la finestra è aperta") : QStringLiteral("nessuna finestra aperta con questo nome"));
    } else if (c == "expect-enabled" || c == "expect-disabled") {
        bool enabled = false;
        if (auto* action = MainWindow() ? MainWindow()->findChild<QAction*>(step.name) : nullptr)
            enabled = action->isEnabled();
        else if (QWidget* widget = control(step.name))
            enabled = widget->isEnabled();
        else
            return fail(step, QStringLiteral("nessun controllo o voce con questo nome"));
        if (enabled != (c == "expect-enabled"))
            fail(step, enabled ? QStringLiteral("abilitato") : QStringLiteral("disabilitato"));
    } else {
        QWidget* target = control(step.name);
        if (!target)
            return fail(step, QStringLiteral("nessun controllo con questo nome nella finestra attiva"));
        if (c == "set")
            set(step, target);
        else if (c == "type")
            type(step, target);
        else if (c == "key")
            key(step, target);
        else if (c == "click")
            click(step, target);
        else if (auto* sheet = qobject_cast<F1Book1*>(target); sheet && c == "select")
            selectCells(step, sheet);
        else if (c == "select" || c == "choose" || c == "activate")
            clickLine(step, target, c != "select");
        else if (c == "expect-rows")
            expectRows(step, target);
        else if (c == "cell")
            typeIntoCell(step, target);
        else if (c == "expect-text")
            expectText(step, target);
        else if (c == "expect-focus")
            expectFocus(step, target);
        else if (c == "expect-list")
            expectList(step, target);
        else if (c == "expect-cell")
            expectCell(step, target);
        else if (c == "right-click")
            rightClick(step, target);
        else if (c == "page")
            turnToPage(step, target);
        else if (c == "expect-checked" || c == "expect-unchecked") {
            auto* button = qobject_cast<QAbstractButton*>(target);
            if (!button)
                return fail(step, QStringLiteral("il controllo non si spunta"));
            if (button->isChecked() != (c == "expect-checked"))
                fail(step, button->isChecked() ? QStringLiteral("spuntato") : QStringLiteral("non spuntato"));
        }
    }
}

// A new run of the program from the same program folder (so on the same data directory, with the
// same "www") plays the remaining steps; this run's outcome is that run's.
void ScenarioRunner::restart(const ScenarioStep& step)
{
    if (!ProgramHasEnded())
        return fail(step, QStringLiteral("il programma è aperto"));
    QProcess next;
    next.setProcessChannelMode(QProcess::ForwardedChannels);
    next.start(QCoreApplication::applicationFilePath(),
               {m_scriptPath, QStringLiteral("--home"), m_userFolder, QStringLiteral("--from"), QString::number(step.line),
                QStringLiteral("--step-limit"), QString::number(m_stepTimeLimit), QStringLiteral("--sane-config"),
                m_saneConfig});
    m_next = m_steps.size();
    // The next run ends a step that keeps it waiting by itself; one stuck where no event comes
    // through is ended here.
    if (!next.waitForFinished(RestartTimeLimit * 1000)) {
        next.kill();
        next.waitForFinished();
        return fail(step, QStringLiteral("il programma riavviato non è terminato in %1 secondi").arg(RestartTimeLimit));
    }
    if (next.exitStatus() != QProcess::NormalExit || next.exitCode() != 0)
        m_failed = true;
}

void ScenarioRunner::set(const ScenarioStep& step, QWidget* target)
{
    const QString text = UnescapeScenarioText(step.text);
    if (const QString reason = unreachable(target); !reason.isEmpty())
        return fail(step, reason);
    if (auto* tabs = qobject_cast<QTabWidget*>(target))
        return chooseTab(step, tabs);
    if (auto* calendar = qobject_cast<MonthCalendar*>(target))
        return pickDate(step, calendar);
    if (auto* folders = qobject_cast<DirectoryList*>(target)) {
        if (!folders->setPath(text))
            fail(step, QStringLiteral("cartella non leggibile"));
        return;
    }
    target->setFocus(Qt::OtherFocusReason);
    if (auto* combo = qobject_cast<QComboBox*>(target); combo && !combo->isEditable()) {
        const int index = combo->findText(text);
        if (index < 0)
            return fail(step, QStringLiteral("nessuna voce con questo testo"));
        chooseEntry(step, combo, index);
        return;
    }
    QWidget* typing = target;
    if (auto* combo = qobject_cast<QComboBox*>(target))
        typing = combo->lineEdit();
    if (auto* edit = qobject_cast<QLineEdit*>(typing))
        edit->selectAll();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(typing))
        plain->selectAll();
    else if (auto* rich = qobject_cast<QTextEdit*>(typing))
        rich->selectAll();
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(typing))
        spin->selectAll();
    else
        return fail(step, QStringLiteral("un controllo in cui non si scrive"));
    if (text.isEmpty())
        QTest::keyClick(typing, Qt::Key_Delete);
    else
        TypeText(typing, text);
}

// Chooses an entry of a combo box that takes no typing as a person does with the keyboard: F4
// opens the list, the arrow keys reach the entry and Enter chooses it, so that the window hears
// the choice; false, with the step failed, when the entry can't be reached.
bool ScenarioRunner::chooseEntry(const ScenarioStep& step, QComboBox* combo, int index)
{
    QTest::keyClick(combo, Qt::Key_F4);
    QAbstractItemView* list = combo->view();
    if (!list->isVisible()) {
        fail(step, QStringLiteral("l'elenco della casella non si apre"));
        return false;
    }
    for (int row = list->currentIndex().row(); row != index;) {
        QTest::keyClick(list, row < index ? Qt::Key_Down : Qt::Key_Up);
        const int reached = list->currentIndex().row();
        if (reached == row)
            break;
        row = reached;
    }
    if (list->currentIndex().row() != index) {
        combo->hidePopup();
        fail(step, QStringLiteral("la voce non si raggiunge con le frecce"));
        return false;
    }
    QTest::keyClick(list, Qt::Key_Return);
    return true;
}

// Types the text where the caret stands, without clearing what the control holds.
void ScenarioRunner::type(const ScenarioStep& step, QWidget* target)
{
    if (const QString reason = unreachable(target); !reason.isEmpty())
        return fail(step, reason);
    QWidget* typing = target;
    if (auto* combo = qobject_cast<QComboBox*>(target); combo && combo->isEditable())
        typing = combo->lineEdit();
    if (!qobject_cast<QLineEdit*>(typing) && !qobject_cast<QPlainTextEdit*>(typing) && !qobject_cast<QTextEdit*>(typing))
        return fail(step, QStringLiteral("un controllo in cui non si scrive"));
    typing->setFocus(Qt::OtherFocusReason);
    const QString text = UnescapeScenarioText(step.text);
    // A line break is the Enter key, as a person types it.
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(typing, Qt::Key_Return);
        TypeText(typing, lines[i]);
    }
}

// "answer-print COPIES FROM TO" answers the next print dialog with the copies and the page range;
// "answer-print cancel" cancels it. The printer makes no copies itself.
void ScenarioRunner::answerPrint(const ScenarioStep& step)
{
    const QStringList words = step.text.split(u' ', Qt::SkipEmptyParts);
    if (words.size() == 1 && words[0] == QLatin1String("cancel")) {
        m_printer.rangeAnswers.push_back(std::nullopt);
        return;
    }
    bool ok = words.size() == 3;
    int numbers[3] = {};
    for (int i = 0; ok && i < 3; ++i)
        numbers[i] = words[i].toInt(&ok);
    if (!ok)
        return fail(step, QStringLiteral("answer-print COPIE DA A, oppure answer-print cancel"));
    m_printer.rangeAnswers.push_back(PrintRangeAnswer{numbers[0], true, numbers[1], numbers[2], false});
}

void ScenarioRunner::key(const ScenarioStep& step, QWidget* target)
{
    const QKeySequence sequence = QKeySequence::fromString(step.text.trimmed());
    if (sequence.isEmpty() || sequence[0].key() == Qt::Key_unknown)
        return fail(step, QStringLiteral("un tasto sconosciuto"));
    if (const QString reason = unreachable(target); !reason.isEmpty())
        return fail(step, reason);
    // The key goes where the focus is inside the control (the cells of a sheet, the entry field a
    // cell opens for typing), or to the control.
    QWidget* focused = QApplication::focusWidget();
    if (!focused || (focused != target && !target->isAncestorOf(focused))) {
        target->setFocus(Qt::OtherFocusReason);
        focused = target;
    }
    QTest::keyClick(focused, sequence[0].key(), sequence[0].keyboardModifiers());
    // What the key sets off after its own handling (a cell's entry field hands its text to the
    // cell) is done before the next step.
    QCoreApplication::sendPostedEvents();
}

// A click at the centre of the control as shown, through its window, so that it lands on
// whatever lies on top there.
void ScenarioRunner::click(const ScenarioStep& step, QWidget* target)
{
    if (const QString reason = unreachable(target); !reason.isEmpty())
        return fail(step, reason);
    if (!ReachedAtCentre(target))
        return fail(step, QStringLiteral("coperto da ") + DescribeWidget(WidgetAtCentreOf(target)));
    ClickAtCentre(target);
}

// A right click at the centre of the control as shown, with the pointer moved there first, through
// its window.
void ScenarioRunner::rightClick(const ScenarioStep& step, QWidget* target)
{
    if (const QString reason = unreachable(target); !reason.isEmpty())
        return fail(step, reason);
    if (!ReachedAtCentre(target))
        return fail(step, QStringLiteral("coperto da ") + DescribeWidget(WidgetAtCentreOf(target)));
    QWidget* window = target->window();
    const QPoint at = target->mapTo(window, target->rect().center());
    QCursor::setPos(window->mapToGlobal(at));
    QTest::mousePress(window->windowHandle(), Qt::RightButton, {}, at);
    QTest::mouseRelease(window->windowHandle(), Qt::RightButton, {}, at);
}

// Clicks the item with that key in the open context menu, opening the sub-menu that holds it.
void ScenarioRunner::choosePopupItem(const ScenarioStep& step)
{
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        return fail(step, QStringLiteral("nessun menu aperto"));
    auto clickItem = [](QMenu* holder, QAction* item) {
        QTest::mouseClick(holder->windowHandle(), Qt::LeftButton, {}, holder->actionGeometry(item).center());
    };
    for (QAction* item : menu->actions()) {
        if (item->objectName() == step.name && !item->menu())
            return clickItem(menu, item);
        QMenu* sub = item->menu();
        QAction* inner = sub ? sub->findChild<QAction*>(step.name) : nullptr;
        if (!inner || !sub->actions().contains(inner))
            continue;
        clickItem(menu, item);
        if (!sub->isVisible())
            return fail(step, QStringLiteral("il sottomenu non si apre: ") + item->text());
        return clickItem(sub, inner);
    }
    fail(step, QStringLiteral("nessuna voce con questa chiave nel menu ") + menu->objectName());
}

// Picks a day in a month calendar as a person does: the year typed in its year field, the month
// chosen in its list, then a click on the day.
void ScenarioRunner::pickDate(const ScenarioStep& step, MonthCalendar* calendar)
{
    const QDate date = QDate::fromString(UnescapeScenarioText(step.text).trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!date.isValid())
        return fail(step, QStringLiteral("una data non valida"));
    QWidget* window = calendar->window();
    auto clickAt = [window](QWidget* widget, const QPoint& at) {
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window, at));
    };
    if (calendar->selectedDate().year() != date.year()) {
        auto* year = calendar->findChild<QAbstractSpinBox*>(QStringLiteral("year"));
        clickAt(year, year->rect().center());
        year->selectAll();
        TypeText(year, QString::number(date.year()));
        QTest::keyClick(year, Qt::Key_Return);
    }
    if (calendar->selectedDate().month() != date.month()) {
        auto* month = calendar->findChild<QComboBox*>(QStringLiteral("month"));
        month->setFocus(Qt::OtherFocusReason);
        if (!chooseEntry(step, month, date.month() - 1))
            return;
    }
    const QRect cell = calendar->dayCellRect(date);
    if (cell.isEmpty())
        return fail(step, QStringLiteral("il giorno non si mostra"));
    clickAt(calendar, cell.center());
    if (calendar->selectedDate() != date)
        fail(step, QStringLiteral("il calendario mostra ") + calendar->selectedDate().toString(QStringLiteral("dd/MM/yyyy")));
}

// Turns the notebook to the page with its page-turning buttons, as a person does; the pages shown
// two at a time count as turned to either of them.
void ScenarioRunner::turnToPage(const ScenarioStep& step, QWidget* target)
{
    auto* notebook = qobject_cast<NotesTabControl*>(target);
    if (!notebook)
        return fail(step, QStringLiteral("un controllo che non si sfoglia"));
    bool ok = false;
    const int page = step.text.trimmed().toInt(&ok);
    if (!ok)
        return fail(step, QStringLiteral("un numero di pagina non valido"));
    const int wanted = page > 2 && page % 2 == 1 ? page - 1 : page;
    for (int turns = 0; turns < 12 && notebook->activePage() != wanted; ++turns) {
        auto* button = notebook->findChild<QWidget*>(notebook->activePage() < wanted ? QStringLiteral("nextPage")
                                                                                     : QStringLiteral("previousPage"));
        if (!button || !button->isEnabled() || !ReachedAtCentre(button))
            break;
        ClickAtCentre(button);
    }
    if (notebook->activePage() != wanted)
        fail(step, QStringLiteral("pagina ") + QString::number(notebook->activePage()));
}

// Brings the tab with the step's caption to the front by clicking it.
void ScenarioRunner::chooseTab(const ScenarioStep& step, QTabWidget* tabs)
{
    const QString caption = UnescapeScenarioText(step.text);
    QTabBar* bar = tabs->tabBar();
    for (int i = 0; i < bar->count(); ++i) {
        if (bar->tabText(i) != caption)
            continue;
        QWidget* window = bar->window();
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, bar->mapTo(window, bar->tabRect(i).center()));
        if (tabs->currentIndex() != i)
            fail(step, QStringLiteral("la scheda non viene in primo piano"));
        return;
    }
    fail(step, QStringLiteral("nessuna scheda con questo titolo"));
}

namespace {

// The rows of a list as shown: a line of a list, the cells of a row of a list view joined by " | ".
QStringList shownRows(QAbstractItemView* view)
{
    QStringList rows;
    const QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int col = 0; col < model->columnCount(); ++col) {
            if (auto* table = qobject_cast<QTableView*>(view); table && table->isColumnHidden(col))
                continue;
            if (auto* tree = qobject_cast<QTreeView*>(view); tree && tree->isColumnHidden(col))
                continue;
            cells << model->index(row, col).data(Qt::DisplayRole).toString();
        }
        rows << cells.join(QStringLiteral(" | "));
    }
    return rows;
}

// The rows a step names: the row showing exactly its text, else rows by number from 1 apart by blanks.
QList<int> namedRows(QAbstractItemView* view, const QString& text)
{
    const QStringList rows = shownRows(view);
    if (const qsizetype exact = rows.indexOf(text); exact >= 0)
        return {int(exact)};
    QList<int> numbers;
    for (const QString& part : text.split(u' ', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int number = part.toInt(&ok);
        if (!ok || number < 1 || number > rows.size())
            return {};
        numbers << number - 1;
    }
    return numbers;
}

} // namespace

// A click on each row the step names (several: the next ones with Ctrl, a multi-selection), or a
// double click on the one row to choose it, scrolled into view first, through the list's window.
void ScenarioRunner::clickLine(const ScenarioStep& step, QWidget* target, bool choose)
{
    auto* view = qobject_cast<QAbstractItemView*>(target);
    if (!view)
        return fail(step, QStringLiteral("il controllo non è un elenco"));
    if (const QString reason = unreachable(target); !reason.isEmpty())
        return fail(step, reason);
    const QList<int> rows = namedRows(view, UnescapeScenarioText(step.text));
    if (rows.isEmpty() || (choose && rows.size() > 1))
        return fail(step, QStringLiteral("nessuna riga con questo testo o numero"));
    QWidget* window = target->window();
    for (int i = 0; i < rows.size(); ++i) {
        const QModelIndex index = view->model()->index(rows[i], 0);
        view->scrollTo(index);
        const QPoint at = view->viewport()->mapTo(window, view->visualRect(index).center());
        if (choose)
            QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(window->windowHandle(), Qt::LeftButton, i == 0 ? Qt::NoModifier : Qt::ControlModifier, at);
    }
}

// Every row of a list as shown against the file named by the step, beside the script.
void ScenarioRunner::expectRows(const ScenarioStep& step, QWidget* target)
{
    auto* view = qobject_cast<QAbstractItemView*>(target);
    if (!view)
        return fail(step, QStringLiteral("il controllo non è un elenco"));
    compareWithFile(step, shownRows(view), QStringLiteral("dell'elenco"));
}

// The pages of the last document sent to the printer since the previous check, else of the last
// document the print control finished, a line "\f" between pages, against the file named by the
// step (written without trailing blanks, which do not count).
void ScenarioRunner::expectReport(const ScenarioStep& step)
{
    const bool printed = m_printer.printed.size() > m_printsChecked;
    m_printsChecked = m_printer.printed.size();
    const PageDocument& document = printed ? m_printer.printed.back() : ReportPrintControl().document();
    QStringList lines;
    for (int page = 1; page <= document.pageCount(); ++page) {
        if (page > 1)
            lines << QStringLiteral("\\f");
        for (const QString& text : document.pageText(page)) {
            // The lines of a text placed in a box (a cell, a label) one by one.
            for (QString line : text.split(u'\n')) {
                while (line.endsWith(u' '))
                    line.chop(1);
                lines << line;
            }
        }
    }
    compareWithFile(step, lines, QStringLiteral("della stampa"));
}

namespace {

// The row and column numbers that lead a cell step's text, and the text after them.
bool cellArguments(const QString& text, int count, QList<int>& numbers, QString& rest)
{
    QString left = text.trimmed();
    for (int i = 0; i < count; ++i) {
        const qsizetype gap = left.indexOf(u' ');
        bool ok = false;
        const int number = (gap < 0 ? left : left.left(gap)).toInt(&ok);
        if (!ok || number < 0)
            return false;
        numbers << number;
        left = gap < 0 ? QString() : left.mid(gap + 1);
    }
    rest = left;
    return true;
}

QModelIndex sheetIndex(F1Book1* sheet, int row, int col)
{
    return sheet->view()->model()->index(row - 1, col - 1);
}

} // namespace

// A click on a cell of a sheet or grid, scrolled into view first, through the control's window.
bool ScenarioRunner::clickCell(const ScenarioStep& step, QTableView* view, const QModelIndex& cell, Qt::KeyboardModifiers modifiers)
{
    if (!cell.isValid()) {
        fail(step, QStringLiteral("una cella fuori dal foglio"));
        return false;
    }
    view->scrollTo(cell);
    QWidget* window = view->window();
    const QPoint at = view->viewport()->mapTo(window, view->visualRect(cell).center());
    QWidget* hit = window->childAt(at);
    if (hit != view->viewport() && !view->viewport()->isAncestorOf(hit)) {
        fail(step, QStringLiteral("coperto da ") + DescribeWidget(hit));
        return false;
    }
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, modifiers, at);
    return true;
}

// The cells from the first to the second corner: a click on one, a click with Shift on the other.
void ScenarioRunner::selectCells(const ScenarioStep& step, F1Book1* sheet)
{
    QList<int> at;
    QString rest;
    if (!cellArguments(step.text, 4, at, rest) || !rest.isEmpty())
        return fail(step, QStringLiteral("servono riga e colonna dei due angoli"));
    if (const QString reason = unreachable(sheet); !reason.isEmpty())
        return fail(step, reason);
    if (clickCell(step, sheet->view(), sheetIndex(sheet, at[0], at[1]), {}) && (at[2] != at[0] || at[3] != at[1]))
        clickCell(step, sheet->view(), sheetIndex(sheet, at[2], at[3]), Qt::ShiftModifier);
}

// The cell a cell step names on a sheet (rows and columns from 1) or a data grid (rows from 1,
// columns as the grid numbers them, from 0), with the text after the numbers; false, with the
// step failed, when the control is neither or the numbers are missing.
bool ScenarioRunner::cellStep(const ScenarioStep& step, QWidget* target, StepCell& cell, QString& text)
{
    QList<int> at;
    auto* sheet = qobject_cast<F1Book1*>(target);
    auto* grid = qobject_cast<DataGrid*>(target);
    if (!sheet && !grid) {
        fail(step, QStringLiteral("il controllo non è un foglio"));
        return false;
    }
    if (!cellArguments(step.text, 2, at, text)) {
        fail(step, QStringLiteral("servono riga e colonna"));
        return false;
    }
    if (sheet) {
        cell = {sheet, sheet->view(), sheetIndex(sheet, at[0], at[1]), sheet->sheet().cellText(at[0], at[1])};
    } else {
        QTableView* pane = grid->paneOf(at[1]);
        cell = {grid, pane, pane->model()->index(at[0] - 1, at[1]), grid->shownText(at[0] - 1, at[1])};
    }
    return true;
}

// Types into a cell as a person does: a click on it, the text, Enter; an empty text empties the
// cell with Delete.
void ScenarioRunner::typeIntoCell(const ScenarioStep& step, QWidget* target)
{
    StepCell cell;
    QString rest;
    if (!cellStep(step, target, cell, rest))
        return;
    if (const QString reason = unreachable(cell.control); !reason.isEmpty())
        return fail(step, reason);
    if (!clickCell(step, cell.view, cell.index, {}))
        return;
    const QString text = UnescapeScenarioText(rest);
    if (text.isEmpty()) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        return;
    }
    // The first character opens the cell's entry field, which takes the rest.
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        TypeText(QApplication::focusWidget(), text.mid(i, length));
        i += length;
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::sendPostedEvents();
}

void ScenarioRunner::expectCell(const ScenarioStep& step, QWidget* target)
{
    StepCell cell;
    QString rest;
    if (cellStep(step, target, cell, rest) && cell.shown != UnescapeScenarioText(rest))
        fail(step, visible(cell.shown));
}

// Chooses a menu item, or a toolbar button by its name, as a person can: only when it is shown
// and enabled, with every menu on the way to it.
void ScenarioRunner::chooseMenuItem(const ScenarioStep& step)
{
    MDIForm1* main = MainWindow();
    if (auto* button = main->findChild<QToolButton*>(step.name)) {
        if (!button->isVisible())
            return fail(step, QStringLiteral("pulsante nascosto"));
        if (!button->isEnabled())
            return fail(step, QStringLiteral("pulsante disabilitato"));
        return click(step, button);
    }
    QAction* item = nullptr;
    for (QAction* action : main->findChildren<QAction*>(step.name)) {
        if (!action->menu())
            item = action;
    }
    if (!item)
        return fail(step, QStringLiteral("nessuna voce di menu con questa chiave"));
    for (QAction* level = item; level;) {
        if (!level->isVisible())
            return fail(step, QStringLiteral("voce nascosta: ") + level->text());
        if (!level->isEnabled())
            return fail(step, QStringLiteral("voce disabilitata: ") + level->text());
        QAction* opening = nullptr;  // the item of the menu that holds this one
        for (QObject* holder : level->associatedObjects()) {
            if (auto* menu = qobject_cast<QMenu*>(holder))
                opening = menu->menuAction();
        }
        level = opening;
    }
    if (!main->menuBar()->isVisible())
        return fail(step, QStringLiteral("barra dei menu nascosta"));
    if (const QString reason = unreachable(main->menuBar()); !reason.isEmpty())
        return fail(step, reason);
    item->trigger();
}

void ScenarioRunner::expectMessage(const ScenarioStep& step)
{
    const QString wanted = UnescapeScenarioText(step.text);
    QStringList seen;
    bool found = false;
    for (std::size_t i = m_messagesChecked; i < m_messages.shown.size(); ++i) {
        seen << visible(m_messages.shown[i].text);
        found = found || m_messages.shown[i].text == wanted;
    }
    m_messagesChecked = m_messages.shown.size();
    if (!found)
        fail(step, seen.isEmpty() ? QStringLiteral("nessun messaggio") : seen.join(QStringLiteral(", ")));
}

// Every message shown since the last check, in order, one a line against FILE; line breaks inside
// a message show as "\r".
void ScenarioRunner::expectMessages(const ScenarioStep& step)
{
    QStringList seen;
    for (std::size_t i = m_messagesChecked; i < m_messages.shown.size(); ++i)
        seen << QString(m_messages.shown[i].text).replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
    m_messagesChecked = m_messages.shown.size();
    compareWithFile(step, seen, QStringLiteral("dei messaggi"));
}

void ScenarioRunner::expectText(const ScenarioStep& step, QWidget* target)
{
    const QString shown = shownText(target);
    if (shown != UnescapeScenarioText(step.text))
        fail(step, visible(shown));
}

// The beeps heard since the last check, through the program's beep.
void ScenarioRunner::expectBeeps(const ScenarioStep& step)
{
    bool ok = false;
    const int wanted = step.text.trimmed().toInt(&ok);
    if (!ok)
        return fail(step, QStringLiteral("un numero di segnali non numerico"));
    const int heard = m_messages.beeps - m_beepsChecked;
    m_beepsChecked = m_messages.beeps;
    if (heard != wanted)
        fail(step, QString::number(heard));
}

// The keys go to the control: the focus is on it or on a control inside it.
void ScenarioRunner::expectFocus(const ScenarioStep& step, QWidget* target)
{
    QWidget* focused = QApplication::focusWidget();
    if (focused != target && !(focused && target->isAncestorOf(focused)))
        fail(step, focused ? DescribeWidget(focused) : QStringLiteral("nessun controllo ha il fuoco"));
}

// The entries of a combo box's list, joined by " | " (expect-text shows the text in its field).
void ScenarioRunner::expectList(const ScenarioStep& step, QWidget* target)
{
    auto* combo = qobject_cast<QComboBox*>(target);
    if (!combo)
        return fail(step, QStringLiteral("un controllo che non è una casella combinata"));
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i)
        entries << combo->itemText(i);
    const QString shown = entries.join(QStringLiteral(" | "));
    if (shown != UnescapeScenarioText(step.text))
        fail(step, visible(shown));
}

// The file exists and, when the step gives a text, its first line is that text; a bare name is a
// file of the user's configuration folder, where "rr" and "www" lie.
void ScenarioRunner::expectFile(const ScenarioStep& step)
{
    QString path = UnescapeScenarioText(step.name);
    if (!path.contains(u'/'))
        path = ConfigFilePath(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(step, QStringLiteral("file mancante: ") + path);
    if (step.text.isEmpty())
        return;
    QString line = QString::fromUtf8(file.readLine());
    while (line.endsWith(u'\n') || line.endsWith(u'\r'))
        line.chop(1);
    if (line != UnescapeScenarioText(step.text))
        fail(step, visible(line));
}

// The file at the step's path equals the file beside the script byte for byte, its placeholders
// given their values; a difference names its first offset and shows the bytes around it in hex.
void ScenarioRunner::expectBytes(const ScenarioStep& step)
{
    const QString path = UnescapeScenarioText(step.name);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(step, QStringLiteral("file mancante: ") + path);
    const QByteArray written = file.readAll();
    const QString expectedPath = QFileInfo(m_scriptPath).dir().filePath(step.text.trimmed());
    QFile expectedFile(expectedPath);
    if (!expectedFile.open(QIODevice::ReadOnly))
        return fail(step, QStringLiteral("file atteso mancante: ") + expectedPath);
    // Latin-1 keeps every byte as it is through the placeholders.
    const QByteArray expected = WithScenarioPlaceholders(QString::fromLatin1(expectedFile.readAll())).toLatin1();
    if (written == expected)
        return;
    qsizetype at = 0;
    while (at < written.size() && at < expected.size() && written[at] == expected[at])
        ++at;
    const qsizetype from = std::max<qsizetype>(0, at - 8);
    fail(step, QStringLiteral("differenza all'offset %1 (lunghezza %2, attesa %3): trovato %4, atteso %5")
                   .arg(at)
                   .arg(written.size())
                   .arg(expected.size())
                   .arg(QString::fromLatin1(written.mid(from, 16).toHex(' ')), QString::fromLatin1(expected.mid(from, 16).toHex(' '))));
}

// The last program or desktop open started since the previous check.
void ScenarioRunner::expectLaunch(const ScenarioStep& step)
{
    const std::vector<QString>& launches = m_launcher.launches;
    const bool started = launches.size() > m_launchesChecked;
    const QString last = started ? launches.back() : QString();
    m_launchesChecked = launches.size();
    if (!started)
        return fail(step, QStringLiteral("nessun avvio"));
    if (last != UnescapeScenarioText(step.text))
        fail(step, visible(last));
}

// Writes one member of a stored record as another copy of the program, or an earlier version of
// it, may have left it: values no window of this program stores.
void ScenarioRunner::store(const ScenarioStep& step)
{
    const QStringList parts = step.text.trimmed().split(u' ');
    bool numbered = false;
    const int member = parts.value(1).toInt(&numbered);
    if (parts.size() < 2 || !numbered)
        return fail(step, QStringLiteral("store ARCHIVIO CHIAVE MEMBRO VALORE"));
    const QString value = UnescapeScenarioText(parts.mid(2).join(u' '));
    ArchiveHandle handle = 0;
    std::int16_t status = VmxOpen(archivePath(step.name), 0, 3, handle);
    if (status != 0)
        return fail(step, QStringLiteral("archivio non apribile (stato %1)").arg(status));
    DynamicRecord record(*ArchiveFieldSpec(handle));
    QString indexKey, primaryKey;
    status = VmxGet(handle, 0, ReadMode::Equal, parts[0], indexKey, primaryKey, record);
    if (status == 0 && (member < 1 || member > record.memberCount() || record.spec().member(member).isArray))
        status = -1;
    if (status == 0) {
        switch (record.field(member).type) {
        case FieldType::Text: record.text(member) = value; break;
        case FieldType::Double: record.number(member) = value.toDouble(); break;
        case FieldType::Int16: record.int16(member) = std::int16_t(value.toInt()); break;
        case FieldType::Int32: record.int32(member) = value.toInt(); break;
        }
        status = VmxPut(handle, parts[0], record, WriteMode::Replace);
    }
    VmxClose(handle);
    if (status != 0)
        fail(step, QStringLiteral("membro non scritto (stato %1)").arg(status));
}

// Deletes a stored record, as books an earlier version of the program kept lack one this version
// writes.
void ScenarioRunner::remove(const ScenarioStep& step)
{
    ArchiveHandle handle = 0;
    std::int16_t status = VmxOpen(archivePath(step.name), 0, 3, handle);
    if (status != 0)
        return fail(step, QStringLiteral("archivio non apribile (stato %1)").arg(status));
    status = VmxDelete(handle, UnescapeScenarioText(step.text.trimmed()));
    VmxClose(handle);
    if (status != 0)
        fail(step, QStringLiteral("record non eliminato (stato %1)").arg(status));
}

// Adds the records of FILE, beside the script, one a line as `dump` prints them, to the archive
// named, created from the program's catalogue when it is missing; a first definition line, when
// there is one, must be the archive's. A key already stored fails the step.
void ScenarioRunner::load(const ScenarioStep& step)
{
    // "iv" is the archive of the chosen company and year; "{YEAR+1}ABia" (a year, a company and the
    // archive's prefix, as the files are named) that of another year or company.
    const QString archiveName = WithScenarioPlaceholders(step.name);
    static const QRegularExpression otherYear(QStringLiteral("^(\\d{4})([A-Za-z]{2})(\\w+)$"));
    const QRegularExpressionMatch named = otherYear.match(archiveName);
    const QString prefix = named.hasMatch() ? named.captured(3) : archiveName;
    const ArchiveDefinition* definition = nullptr;
    for (const CataloguedArchive& entry : ArchiveCatalogue()) {
        if (prefix.compare(QLatin1String(entry.archive.Prefix), Qt::CaseInsensitive) == 0)
            definition = &entry.archive;
    }
    if (!definition)
        return fail(step, QStringLiteral("nessun archivio con questo nome"));
    QFile file(QFileInfo(m_scriptPath).dir().filePath(step.text.trimmed()));
    if (!file.open(QIODevice::ReadOnly))
        return fail(step, QStringLiteral("file mancante: ") + file.fileName());
    const QString text = WithScenarioPlaceholders(QString::fromUtf8(file.readAll()));
    const QString name = named.hasMatch() ? ArchiveFullName(*definition, named.captured(2).toUpper(), named.captured(1))
                                          : ArchiveFullName(*definition);
    if (!archive_files::exists(name)) {
        if (const std::int16_t created = CreateArchive(name, *definition); created != 0)
            return fail(step, QStringLiteral("archivio non creato (stato %1)").arg(created));
    }
    ArchiveHandle handle = 0;
    if (const std::int16_t opened = VmxOpen(name, 0, 3, handle); opened != 0)
        return fail(step, QStringLiteral("archivio non apribile (stato %1)").arg(opened));
    const FieldSpec spec = *ArchiveFieldSpec(handle);
    const QString definitionLine = archive_dump::definitionLine(ArchiveKeyLength(handle), spec);
    DynamicRecord record(spec);
    QString failure;
    int lineNumber = 0;
    for (const QString& line : text.split(u'\n')) {
        ++lineNumber;
        if (line.isEmpty())
            continue;
        if (lineNumber == 1 && line.startsWith(QLatin1String("key="))) {
            if (line != definitionLine)
                failure = QStringLiteral("definizione %1 invece di %2").arg(visible(line), definitionLine);
        } else {
            QString key;
            if (!archive_dump::parseRecordLine(completedRecordLine(line, spec), key, record))
                failure = QStringLiteral("riga %1 non leggibile").arg(lineNumber);
            else if (const std::int16_t put = VmxPut(handle, key, record, WriteMode::Insert); put != 0)
                failure = QStringLiteral("riga %1: chiave %2 non registrata (stato %3)").arg(lineNumber).arg(key).arg(put);
        }
        if (!failure.isEmpty())
            break;
    }
    VmxFlush(handle);
    VmxClose(handle);
    if (!failure.isEmpty())
        fail(step, failure);
}

void ScenarioRunner::dump(const ScenarioStep& step, bool compare)
{
    const QString archive = archivePath(WithScenarioPlaceholders(step.name));
    QStringList lines;
    const std::int16_t status = archive_dump::dump(archive, lines);
    if (status != 0)
        return fail(step, QStringLiteral("archivio %1 non leggibile (stato %2)").arg(archive).arg(status));
    if (!compare) {
        for (const QString& line : lines)
            print(stdout, line);
        return;
    }
    compareWithFile(step, lines, QStringLiteral("del dump"));
}

// Page N of the document in the print preview, line by line against FILE.
void ScenarioRunner::expectPage(const ScenarioStep& step)
{
    QWidget* preview = control(QStringLiteral("ANTEP"));
    if (!preview || !preview->isVisible())
        return fail(step, QStringLiteral("nessuna anteprima di stampa aperta"));
    bool ok = false;
    const int page = step.name.toInt(&ok);
    const PageDocument& document = ReportPrintControl().document();
    if (!ok || page < 1 || page > document.pageCount())
        return fail(step, QStringLiteral("il documento ha %1 pagine").arg(document.pageCount()));
    compareWithFile(step, document.pageText(page), QStringLiteral("della pagina"));
}

// Compares `lines` with the file named by the step's text, beside the script, its placeholders
// given their values (WithScenarioPlaceholders); fails at the first line that differs.
void ScenarioRunner::compareWithFile(const ScenarioStep& step, const QStringList& lines, const QString& what)
{
    const QString expectedPath = QFileInfo(m_scriptPath).dir().filePath(step.text.trimmed());
    QFile expectedFile(expectedPath);
    if (!expectedFile.open(QIODevice::ReadOnly))
        return fail(step, QStringLiteral("file atteso mancante: ") + expectedPath);
    const QString text = WithScenarioPlaceholders(QString::fromUtf8(expectedFile.readAll()));
    QStringList expected = text.split(u'\n');
    // The empty lines at the end count on neither side: a file ends in a line break, and a page
    // may end in empty lines (a heading left blank).
    const auto dropTrailingEmpty = [](QStringList& list) {
        while (!list.isEmpty() && list.last().isEmpty())
            list.removeLast();
    };
    dropTrailingEmpty(expected);
    QStringList shown = lines;
    dropTrailingEmpty(shown);
    for (qsizetype i = 0; i < std::max(expected.size(), shown.size()); ++i) {
        const QString want = expected.value(i, QStringLiteral("(fine)"));
        const QString got = shown.value(i, QStringLiteral("(fine)"));
        if (want != got)
            return fail(step, QStringLiteral("riga %1 %2: %3 invece di %4").arg(i + 1).arg(what, visible(got), visible(want)));
    }
}
