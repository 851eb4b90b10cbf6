#pragma once
// The error object every layer raises: a number, a source and a description.
// Handlers that trap failures report the description; nothing is logged.

#include <stdexcept>
#include <string>

namespace linfuse {

// Numbers of the failures the platform itself words.
enum FailureNumber : int {
    InvalidCall = 5,
    OverflowError = 6,
    OutOfMemory = 7,
    SubscriptOutOfRange = 9,
    DivisionByZero = 11,
    InvalidPropertyValue = 380,
};

class Failure : public std::runtime_error {
public:
    Failure(int number, std::string source, std::string description);

    int Number() const noexcept { return number_; }
    const std::string& Source() const noexcept { return source_; }
    const std::string& Description() const noexcept { return description_; }

    // A failure worded by the platform table (5, 6, 7, 9, 11, 380).
    static Failure Platform(int number, std::string source = "Linfuse");
    // A file or clipboard failure carrying the system's reason for errno.
    static Failure System(int errnoValue, std::string source = "Linfuse");

private:
    int number_;
    std::string source_;
    std::string description_;
};

// The platform's wording for a failure number; empty for numbers it lacks.
std::string PlatformDescription(int number);

}  // namespace linfuse
