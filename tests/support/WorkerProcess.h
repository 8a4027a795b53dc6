#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <string>
#include <sys/types.h>

// A test program started as another copy of the program (a worker the tests kill), whose standard
// output the test reads line by line and whose standard error it keeps, to say why a worker ended.
struct WorkerProcess {
    pid_t pid = -1;
    int out = -1;
    int err = -1;
    QByteArray pending;
    QByteArray errors;  // what the worker wrote to its standard error
    int endStatus = -1;  // the wait status of a worker whose end was already waited for
};

// Starts the tool `program` (built beside the tests) with `arguments`; a worker that cannot be
// started (no process or pipe left) ends the test program.
WorkerProcess StartWorkerProcess(const QString& program, const QList<QByteArray>& arguments);
// Passes each whole line the worker printed so far to `line` (everything, to the end of its
// output, when `toEnd`).
void ReadWorkerLines(WorkerProcess& worker, const std::function<void(const QByteArray&)>& line, bool toEnd);
// Waits for the worker's end and reads the rest of its output: its exit status, or 128 + the
// signal that ended it.
int FinishWorkerProcess(WorkerProcess& worker, const std::function<void(const QByteArray&)>& line);
// Waits until the worker has stopped itself (SIGSTOP): true, or false when it ended instead (its
// end then left for FinishWorkerProcess to read). SIGCONT lets a stopped worker go on.
bool WaitForWorkerStop(WorkerProcess& worker);
// Whether the worker has ended, without waiting (its end then left for FinishWorkerProcess).
bool WorkerEnded(WorkerProcess& worker);
// How a finished worker ended, as FinishWorkerProcess returned it, with what it wrote to its
// standard error: for the message of a test that did not expect that end.
std::string WorkerEndText(const WorkerProcess& worker, int end);
