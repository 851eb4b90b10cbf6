#include "Failure.h"

#include <cstring>

namespace linfuse {

Failure::Failure(int number, std::string source, std::string description)
    : std::runtime_error(description),
      number_(number),
      source_(std::move(source)),
      description_(std::move(description)) {}

std::string PlatformDescription(int number) {
    switch (number) {
        case InvalidCall: return "Invalid procedure call or argument";
        case OverflowError: return "Overflow";
        case OutOfMemory: return "Out of memory";
        case SubscriptOutOfRange: return "Subscript out of range";
        case DivisionByZero: return "Division by zero";
        case InvalidPropertyValue: return "Invalid property value";
        default: return {};
    }
}

Failure Failure::Platform(int number, std::string source) {
    return Failure(number, std::move(source), PlatformDescription(number));
}

Failure Failure::System(int errnoValue, std::string source) {
    // strerror's wording is the reason users know ("No such file or directory").
    return Failure(errnoValue, std::move(source), std::strerror(errnoValue));
}

}  // namespace linfuse
