#pragma once
// Waiting for a condition that another process brings about: looks again and
// again until it holds or a deadline generous enough for a machine whose every
// core is busy has passed.

#include <QDeadlineTimer>
#include <QThread>

namespace linfuse::test {

inline constexpr int GenerousDeadlineMs = 60000;

// Each try is a fresh look; pause() runs between looks (by default a short
// rest, or something that returns early when there is news, such as the
// display's next event). False when the deadline passed first.
template <typename Ready, typename Pause>
bool WaitUntil(Ready ready, Pause pause, int deadlineMs = GenerousDeadlineMs) {
    const QDeadlineTimer deadline(deadlineMs);
    while (!ready()) {
        if (deadline.hasExpired()) return false;
        pause();
    }
    return true;
}

template <typename Ready>
bool WaitUntil(Ready ready, int deadlineMs = GenerousDeadlineMs) {
    return WaitUntil(
        ready, [] { QThread::msleep(20); }, deadlineMs);
}

}  // namespace linfuse::test
