// The binary file form: an optional 4-byte little-endian length, then the
// text and the byte after it.
#include "CString.h"

#include "CStringFailures.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <istream>
#include <ostream>
#include <string>

namespace linfuse {
namespace {

// A stream that failed carries no reason of its own; the system call under
// it usually left one in errno.
[[noreturn]] void StreamFailure() { throw Failure::System(errno != 0 ? errno : EIO, "CString"); }

void WriteAll(std::ostream& file, const char* bytes, std::size_t size) {
    errno = 0;
    file.write(bytes, static_cast<std::streamsize>(size));
    if (!file) StreamFailure();
}

// Reads exactly size bytes. Reads come in pieces so that a damaged length
// prefix cannot make it allocate more than the file holds.
std::string ReadExactly(std::istream& file, std::size_t size) {
    constexpr std::size_t piece = 1 << 20;
    std::string bytes;
    errno = 0;
    while (bytes.size() < size) {
        const std::size_t done = bytes.size(), want = std::min(piece, size - done);
        bytes.resize(done + want);
        file.read(bytes.data() + done, static_cast<std::streamsize>(want));
        if (static_cast<std::size_t>(file.gcount()) != want) {
            if (file.bad()) StreamFailure();
            throw Failure(62, "CString", "Input past end of file");
        }
    }
    return bytes;
}

}  // namespace

void CString::WriteToFile(std::ostream& file, bool prefixLength) {
    if (prefixLength) {
        const auto n = static_cast<std::uint32_t>(length_);
        const std::array<char, 4> prefix = {static_cast<char>(n), static_cast<char>(n >> 8), static_cast<char>(n >> 16),
                                            static_cast<char>(n >> 24)};
        WriteAll(file, prefix.data(), prefix.size());
    }
    WriteAll(file, data_.data(), static_cast<std::size_t>(length_) + 1);
}

void CString::ReadFromFile(std::istream& file, bool prefixLength) {
    std::int32_t newLength = length_;
    if (prefixLength) {
        const std::string prefix = ReadExactly(file, 4);
        const auto byte = [&](std::size_t i) {
            return static_cast<std::uint32_t>(static_cast<unsigned char>(prefix[i]));
        };
        newLength = static_cast<std::int32_t>(byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24);
        if (newLength < 0) throw InvalidLength();
    }
    // Read whole before anything changes, so a short file leaves the buffer as it was.
    const std::string bytes = ReadExactly(file, static_cast<std::size_t>(newLength) + 1);
    if (newLength > bufferSize_) Grow(newLength);
    std::memcpy(data_.data(), bytes.data(), bytes.size());
    length_ = newLength;
}

}  // namespace linfuse
