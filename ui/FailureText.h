#pragma once
// Any exception that reaches a trapping handler, as the failure it reports.

#include "Failure.h"

#include <exception>

namespace linfuse::ui {

linfuse::Failure AsFailure(const std::exception& error);

}  // namespace linfuse::ui
