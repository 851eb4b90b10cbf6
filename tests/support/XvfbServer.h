#pragma once
// An Xvfb started by a test binary on a display number it picks itself
// (-displayfd), so parallel test runs never meet; stopped on destruction,
// and ended by the kernel when the thread that started it ends, however
// the test ends (a crash, a kill, a timeout).

#include <string>
#include <sys/types.h>

namespace linfuse::test {

// The program's full path on PATH; empty when it is not there.
std::string FindOnPath(const char* program);
inline bool OnPath(const char* program) { return !FindOnPath(program).empty(); }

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
    void ReadDisplay(int ready);

    pid_t pid_ = -1;
    std::string display_;
    std::string error_;
};

}  // namespace linfuse::test
