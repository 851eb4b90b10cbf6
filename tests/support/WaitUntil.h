#pragma once
// Waiting for a condition that another process brings about: looks again and
// again until it holds or a deadline generous enough for a machine whose every
// core is busy has passed.

#include <QDeadlineTimer>

namespace linfuse::test {

inline constexpr int GenerousDeadlineMs = 60000;

// The longest pause between two looks of a wait that pauses on news, such as
// the display's next event.
inline constexpr int LookMs = 50;

// Each try is a fresh look; pause() runs between looks and returns early when
// there is news (the display's next event). False when the deadline passed first.
template <typename Ready, typename Pause>
bool WaitUntil(Ready ready, Pause pause, int deadlineMs = GenerousDeadlineMs) {
    const QDeadlineTimer deadline(deadlineMs);
    while (!ready()) {
        if (deadline.hasExpired()) return false;
        pause();
    }
    return true;
}

}  // namespace linfuse::test
