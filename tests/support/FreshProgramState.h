#pragma once

#include <QDate>
#include <gtest/gtest.h>

// The day every test runs on, unless it fixes another one.
inline const QDate PinnedToday(2024, 3, 8);

// Before each test of every test program, puts back the program-wide state a test may have left:
// the program-ended flag, the window registry, the backup-at-exit flag, the message box request
// and its presenter, the print preview's control, presenter and printer port, the system dialogs,
// the program launcher, the window hooks and the account search's texts, the word processor's
// current document and page, the run-wide values as the program starts with them, the values
// handed to the shared entry procedures, the archive
// slots (closed, buffers empty), the last archive status, and today's date pinned to PinnedToday.
// Installed once by the test programs' main, so that tests pass in any order within one process.
// After each test, a question the program asked while this copy held what other copies wait for
// fails the test: whatever the test looked at, the program asked one; so does a focus move the
// focus handling left unhanded, its bound on moves inside one another reached.
class FreshProgramState : public ::testing::EmptyTestEventListener {
public:
    FreshProgramState();
    void OnTestStart(const ::testing::TestInfo&) override;
    void OnTestEnd(const ::testing::TestInfo&) override;

private:
    struct RunValuesAtStart;
    std::shared_ptr<RunValuesAtStart> m_start;
};
