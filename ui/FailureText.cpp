#include "FailureText.h"

#include <new>

namespace linfuse::ui {

Failure AsFailure(const std::exception& error) {
    if (auto failure = dynamic_cast<const Failure*>(&error)) return *failure;
    if (dynamic_cast<const std::bad_alloc*>(&error)) return Failure::Platform(OutOfMemory);
    return Failure(InvalidCall, "Linfuse", error.what());
}

}  // namespace linfuse::ui
