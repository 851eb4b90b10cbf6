// The editing members that overwrite or rearrange bytes in place.
#include "CString.h"

#include "CStringFailures.h"
#include "CodePageText.h"

#include <algorithm>
#include <cstring>

namespace linfuse {
namespace {

// The least of a count and the size of the bytes that are to be written.
std::int32_t Limit(std::int32_t count, std::string_view bytes) {
    if (count <= 0) return 0;
    return static_cast<std::int32_t>(std::min<std::size_t>(static_cast<std::size_t>(count), bytes.size()));
}

}  // namespace

void CString::OverwriteLeft(std::int32_t numChars, std::string_view bytes) {
    if (numChars < 0) throw InvalidLength();
    const std::int32_t n = Limit(std::min(numChars, length_), bytes);
    if (n >= 1) std::memmove(data_.data(), bytes.data(), static_cast<std::size_t>(n));
}

void CString::OverwriteRight(std::int32_t numChars, std::string_view bytes) {
    if (numChars < 0) throw InvalidLength();
    const std::int32_t n = Limit(std::min(numChars, length_), bytes);
    if (n >= 1) std::memmove(data_.data() + (length_ - n), bytes.data(), static_cast<std::size_t>(n));
}

void CString::OverwriteMid(std::int32_t startPos, std::optional<std::int32_t> numChars, std::string_view bytes) {
    if (startPos < 0) throw InvalidStartingPosition();
    if (numChars && *numChars < 0) throw InvalidLength();
    if (startPos == 0) throw IndexError();  // the byte before the text
    const std::int32_t rest = length_ - startPos + 1;
    const std::int32_t n = Limit(std::min(numChars.value_or(rest), rest), bytes);
    if (n >= 1) std::memmove(data_.data() + (startPos - 1), bytes.data(), static_cast<std::size_t>(n));
}

void CString::SetLeft(std::int32_t numChars, std::string_view newValue) {
    OverwriteLeft(numChars, CodePageText(newValue).Bytes());
}
void CString::SetLeft(std::int32_t numChars, const CString& newValue) { OverwriteLeft(numChars, newValue.Bytes()); }

void CString::SetRight(std::int32_t numChars, std::string_view newValue) {
    OverwriteRight(numChars, CodePageText(newValue).Bytes());
}
void CString::SetRight(std::int32_t numChars, const CString& newValue) { OverwriteRight(numChars, newValue.Bytes()); }

void CString::SetMid(std::int32_t startPos, std::optional<std::int32_t> numChars, std::string_view newValue) {
    OverwriteMid(startPos, numChars, CodePageText(newValue).Bytes());
}
void CString::SetMid(std::int32_t startPos, std::optional<std::int32_t> numChars, const CString& newValue) {
    OverwriteMid(startPos, numChars, newValue.Bytes());
}

std::int16_t CString::Asc() const noexcept {
    return length_ == 0 ? std::int16_t{-1} : static_cast<std::int16_t>(static_cast<unsigned char>(data_[0]));
}

void CString::SetChar(std::int32_t index, unsigned char newValue) {
    if (index >= 1 && index <= length_) data_[static_cast<std::size_t>(index - 1)] = static_cast<char>(newValue);
}

namespace {

// Moves the bytes of one ASCII letter range by delta; all other bytes stay.
void ShiftLetters(char* text, std::int32_t length, char first, char last, int delta) noexcept {
    for (char* p = text; p != text + length; ++p)
        if (*p >= first && *p <= last) *p = static_cast<char>(*p + delta);
}

}  // namespace

CString& CString::UCase() noexcept {
    ShiftLetters(data_.data(), length_, 'a', 'z', -32);
    return *this;
}

CString& CString::LCase() noexcept {
    ShiftLetters(data_.data(), length_, 'A', 'Z', 32);
    return *this;
}

CString& CString::ReverseStr() noexcept {
    std::reverse(data_.data(), data_.data() + length_);
    return *this;
}

}  // namespace linfuse
