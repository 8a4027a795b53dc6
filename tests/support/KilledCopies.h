#pragma once

#include "support/WorkerProcess.h"

#include <QByteArray>
#include <QStringList>
#include <functional>
#include <random>
#include <string>
#include <vector>

// How a run of copies of the program killed at random ended.
struct KilledCopiesRun {
    int kills = 0;
    std::vector<std::string> failed;  // copies that ended otherwise than through or killed
};

// Runs `copies` workers at once and, `kills` times, kills one of them chosen at random at a random
// moment (kill -9) and starts it again. `start(copy)` starts copy `copy`, again from where the
// lines it printed say it was; `line(copy, text)` gets each whole line a copy prints. A copy that
// is through before every kill was made starts again (`start` gives it more to do), to be killed
// too: the kills are all made however fast the copies work. Returns when every copy is through.
KilledCopiesRun RunCopiesKilledAtRandom(int copies, int kills, std::mt19937& random, const std::function<WorkerProcess(int copy)>& start,
                                        const std::function<void(int copy, const QByteArray& text)>& line);

// Runs a worker, started by `start(step)`, that ends itself at its write, sync or file removal
// `step`, for step 1, 2 ... until one run gets through or leaves the archives read by `dumps`
// changed (killed while its commit's journals were being removed, they are as after); every
// other run must end killed and leave the archives as before (a failed test says where). Returns
// how many runs were rolled back.
int KillAtEachWriteUntilThrough(const std::function<WorkerProcess(int step)>& start, const std::function<QStringList()>& dumps);
