#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <sys/types.h>

// A test program started as another copy of the program (a worker the tests kill), whose standard
// output the test reads line by line.
struct WorkerProcess {
    pid_t pid = -1;
    int out = -1;
    QByteArray pending;
};

// Starts the tool `program` (built beside the tests) with `arguments`.
WorkerProcess StartWorkerProcess(const QString& program, const QList<QByteArray>& arguments);
// Passes each whole line the worker printed so far to `line` (everything, to the end of its
// output, when `toEnd`).
void ReadWorkerLines(WorkerProcess& worker, const std::function<void(const QByteArray&)>& line, bool toEnd);
// Waits for the worker's end and reads the rest of its output: its exit status, or 128 + the
// signal that ended it.
int FinishWorkerProcess(WorkerProcess& worker, const std::function<void(const QByteArray&)>& line);
