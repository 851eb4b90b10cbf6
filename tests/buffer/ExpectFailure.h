#pragma once
// Checks that a call fails with a given number and description.

#include "Failure.h"

#include <gtest/gtest.h>

#include <string>

namespace linfuse {

template <typename Call>
void ExpectFailure(Call&& call, int number, const std::string& description, const std::string& source = "CString") {
    try {
        call();
        ADD_FAILURE() << "no failure; expected " << number << " " << description;
    } catch (const Failure& f) {
        EXPECT_EQ(f.Number(), number);
        EXPECT_EQ(f.Description(), description);
        EXPECT_EQ(f.Source(), source);
    }
}

}  // namespace linfuse
