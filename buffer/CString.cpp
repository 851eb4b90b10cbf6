// Storage, growth and the text/byte forms of the buffer.
#include "CString.h"

#include "CStringFailures.h"
#include "CodePage.h"
#include "CodePageText.h"
#include "Numbers.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>
#include <utility>

namespace linfuse {

CString::CString() { SetBufferSize(256, false); }

CString::CString(CString&& other) : CString() { Swap(other); }

CString& CString::operator=(CString&& other) noexcept {
    Swap(other);
    return *this;
}

void CString::Grow(std::int32_t newSize) {
    const std::size_t need = static_cast<std::size_t>(newSize) + 1;
    // Geometric reserve: a long row of small requests (two bytes before each
    // inserted line end) must not copy the whole text every time.
    if (need > data_.capacity()) {
        try {
            data_.reserve(std::max(need, 2 * data_.capacity()));
        } catch (const std::bad_alloc&) {
            throw Failure::Platform(OutOfMemory, "CString");
        }
    }
    // Bytes that come back inside the buffer start as zeros, like the ones
    // resize adds; text bytes of a buffer cut below its text are kept.
    const std::size_t fresh = std::max(static_cast<std::size_t>(bufferSize_) + 1, static_cast<std::size_t>(length_));
    const std::size_t reused = std::min(need, data_.size());
    if (fresh < reused) std::memset(data_.data() + fresh, 0, reused - fresh);
    if (need > data_.size()) data_.resize(need);
    bufferSize_ = newSize;
}

void CString::Shrink(std::int32_t newSize) {
    const std::size_t cut = static_cast<std::size_t>(newSize) + 1;
    const std::size_t keep = static_cast<std::size_t>(std::max(newSize, length_)) + 1;
    data_.resize(keep);
    // Text beyond the new size is gone; it reads as zero bytes.
    std::memset(data_.data() + cut, 0, keep - cut);
    if (data_.capacity() / 4 > keep) data_.shrink_to_fit();
    bufferSize_ = newSize;
}

void CString::SetBufferSize(std::int32_t newSize, bool clearIt) {
    if (newSize < 0) throw IndexError();
    if (newSize > bufferSize_) Grow(newSize);
    else if (newSize < bufferSize_) Shrink(newSize);
    if (clearIt && length_ == 0) std::memset(data_.data(), 0, data_.size());
}

std::int32_t CString::PutBytes(std::int32_t at, std::string_view bytes) {
    const std::int32_t end = CheckedAdd(at, CheckedLength(bytes.size()));
    if (bytes.empty()) return end;
    if (end > bufferSize_) {
        const char* base = data_.data();
        const bool inside = !std::less<const char*>{}(bytes.data(), base) &&
                            std::less<const char*>{}(bytes.data(), base + data_.size());
        const std::size_t offset = inside ? static_cast<std::size_t>(bytes.data() - base) : 0;
        Grow(end);
        if (inside) bytes = {data_.data() + offset, bytes.size()};
    }
    std::memmove(data_.data() + at, bytes.data(), bytes.size());
    return end;
}

CString CString::FromBytes(std::string_view bytes) {
    CString result;
    result.length_ = result.PutBytes(0, bytes);
    return result;
}

std::string CString::Value() const {
    if (length_ == 0) return {};
    return DecodeCodePage(Bytes());
}

void CString::SetValue(std::string_view text) { SetBytes(CodePageText(text).Bytes()); }

void CString::SetBytes(std::string_view bytes) {
    if (bytes.empty()) {
        length_ = 0;
        return;
    }
    length_ = PutBytes(0, bytes);
}

const char* CString::StrPtr() {
    data_[static_cast<std::size_t>(length_)] = '\0';
    return data_.data();
}

void CString::SetLength(std::int32_t newValue) {
    if (newValue < 0) throw InvalidLength();
    if (newValue > bufferSize_) Grow(newValue);
    if (newValue > length_) std::memset(data_.data() + length_, ' ', static_cast<std::size_t>(newValue - length_));
    length_ = newValue;
}

CString CString::Copy() const { return FromBytes(Bytes()); }

CString CString::Left(std::int32_t numChars) const {
    if (numChars < 0) throw InvalidLength();
    return FromBytes(Bytes().substr(0, static_cast<std::size_t>(std::min(numChars, length_))));
}

CString CString::Right(std::int32_t numChars) const {
    if (numChars < 0) throw InvalidLength();
    return FromBytes(Bytes().substr(static_cast<std::size_t>(length_ - std::min(numChars, length_))));
}

CString CString::Mid(std::int32_t startPos, std::optional<std::int32_t> numChars) const {
    if (startPos < 0) throw InvalidStartingPosition();
    std::int32_t n;
    if (numChars) {
        n = *numChars;
        if (n < 0) throw InvalidLength();
        if (CheckedAdd(startPos, n) > length_) n = CheckedAdd(length_ - startPos, 1);
    } else {
        n = CheckedAdd(length_ - startPos, 1);
    }
    if (startPos > length_) return CString();
    if (startPos == 0) throw IndexError();  // the byte before the text
    return FromBytes(Bytes().substr(static_cast<std::size_t>(startPos - 1), static_cast<std::size_t>(n)));
}

unsigned char CString::Char(std::int32_t index) const {
    if (index < 1 || index > length_) throw IndexError();
    return static_cast<unsigned char>(data_[static_cast<std::size_t>(index - 1)]);
}

CString& CString::Append(std::string_view text) { return AppendBytes(CodePageText(text).Bytes()); }

CString& CString::Append(const CString& other) { return AppendBytes(other.Bytes()); }

CString& CString::AppendBytes(std::string_view bytes) {
    if (!bytes.empty()) length_ = PutBytes(length_, bytes);
    return *this;
}

char* CString::AppendRoom(std::size_t count) {
    const std::size_t need = static_cast<std::size_t>(length_) + count + 1;
    if (need > data_.size()) {
        try {
            data_.resize(need);  // grows geometrically underneath
        } catch (const std::bad_alloc&) {
            throw Failure::Platform(OutOfMemory, "CString");
        }
    }
    return data_.data() + length_;
}

void CString::CommitAppend(std::int32_t count) {
    length_ = CheckedAdd(length_, count);
    bufferSize_ = std::max(bufferSize_, length_);
}

std::int32_t CString::TrimToNull() {
    const void* zero = std::memchr(data_.data(), 0, static_cast<std::size_t>(bufferSize_));
    length_ = zero ? static_cast<std::int32_t>(static_cast<const char*>(zero) - data_.data()) : bufferSize_;
    return length_;
}

void CString::Swap(CString& other) noexcept {
    data_.swap(other.data_);
    std::swap(length_, other.length_);
    std::swap(bufferSize_, other.bufferSize_);
    lastSearch_.swap(other.lastSearch_);
    std::swap(skipTable_, other.skipTable_);
}

}  // namespace linfuse
