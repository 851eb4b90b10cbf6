#pragma once
// The failures the text buffer raises.

#include "Failure.h"

namespace linfuse {

inline Failure InvalidLength() { return Failure(InvalidCall, "CString", "Invalid length"); }
inline Failure InvalidStartingPosition() { return Failure(InvalidCall, "CString", "Invalid starting position"); }
// A position that addresses a byte outside the buffer.
inline Failure IndexError() { return Failure::Platform(SubscriptOutOfRange, "CString"); }

}  // namespace linfuse
