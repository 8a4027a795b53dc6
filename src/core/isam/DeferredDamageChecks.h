#pragma once

#include <QObject>
#include <QTimer>

// Puts the archive engine's damage check of a large archive (see SetDeferredDamageChecks) after
// the first screen of the window that opened it: the check runs at the turn of the event loop
// after the next window was painted, or after a second when nothing is painted meanwhile. Set for
// the program while the object lives.
class DeferredDamageChecks : public QObject {
public:
    // An archive's check is put off from this size of its records file (a journal of some 20,000 lines).
    static constexpr qint64 DefaultFromBytes = 8 * 1024 * 1024;

    explicit DeferredDamageChecks(qint64 fromBytes = DefaultFromBytes);
    ~DeferredDamageChecks() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void arm();
    void run();

    bool m_armed = false;
    bool m_painted = false;
    QTimer m_latest;
};
