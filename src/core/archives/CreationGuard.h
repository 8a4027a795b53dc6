#pragma once

// Held while a missing archive is created, so that two copies of the program never create the
// same archive at once (a creation removes whatever files it finds under the name). Waits for a
// copy that holds it; it is taken on a lock file in the data directory.
class CreationGuard {
public:
    CreationGuard();
    ~CreationGuard();
    CreationGuard(const CreationGuard&) = delete;
    CreationGuard& operator=(const CreationGuard&) = delete;

private:
    int m_lockFile = -1;
};
