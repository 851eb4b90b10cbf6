#pragma once
// An Xvfb started by a test binary on a display number it picks itself
// (-displayfd), so parallel test runs never meet; stopped on destruction.

#include <string>
#include <sys/types.h>

namespace linfuse::test {

bool OnPath(const char* program);

class XvfbServer {
public:
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // ":N" once the server accepts connections; empty when it failed.
    const std::string& Display() const { return display_; }
    const std::string& Error() const { return error_; }

private:
    pid_t pid_ = -1;
    std::string display_;
    std::string error_;
};

}  // namespace linfuse::test
