#pragma once
// Polling for a condition that another process brings about, with a deadline.

#include <QDeadlineTimer>
#include <QThread>

namespace linfuse::test {

inline constexpr int GenerousDeadlineMs = 20000;

// Each try is a fresh look; false when the deadline passed first.
template <typename Ready>
bool WaitUntil(Ready ready, int deadlineMs = GenerousDeadlineMs) {
    const QDeadlineTimer deadline(deadlineMs);
    while (!ready()) {
        if (deadline.hasExpired()) return false;
        QThread::msleep(20);
    }
    return true;
}

}  // namespace linfuse::test
