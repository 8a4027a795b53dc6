#pragma once

// Held while a missing archive is created, so that two copies of the program never create the
// same archive at once (a creation removes whatever files it finds under the name). It is taken
// on a lock file in the data directory, waiting for a copy that holds it: until it is granted, or
// up to the patience for other copies (SetOtherCopiesPatience), or not at all.
enum class GuardWait { UntilGranted, UpToPatience, NotAtAll };

class CreationGuard {
public:
    explicit CreationGuard(GuardWait wait = GuardWait::UntilGranted);
    ~CreationGuard();
    CreationGuard(const CreationGuard&) = delete;
    CreationGuard& operator=(const CreationGuard&) = delete;

    // False when another copy held it past the wait asked for: nothing may then be created.
    bool held() const { return m_held; }

private:
    int m_lockFile = -1;
    bool m_taken = false;  // this guard took the lock, and gives it back
    bool m_held = true;
};
