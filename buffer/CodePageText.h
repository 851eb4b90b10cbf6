#pragma once
// Text converted for the buffer, without a copy when it is pure ASCII (the
// usual case, and the one that has to be fast).

#include "Ascii.h"
#include "CodePage.h"

#include <string>
#include <string_view>

namespace linfuse {

class CodePageText {
public:
    explicit CodePageText(std::string_view utf8) : bytes_(utf8) {
        if (!IsAscii(utf8.data(), utf8.size())) {
            converted_ = EncodeCodePage(utf8);
            bytes_ = converted_;
        }
    }
    CodePageText(const CodePageText&) = delete;
    CodePageText& operator=(const CodePageText&) = delete;

    std::string_view Bytes() const noexcept { return bytes_; }

private:
    std::string converted_;
    std::string_view bytes_;
};

}  // namespace linfuse
