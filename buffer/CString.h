#pragma once
// CString: the growable single-byte text buffer the engine works in.
//
// Text crosses this class's boundary as UTF-8 std::string: Qt, the
// command-line filter and Linux files all speak UTF-8, and the one place where
// text becomes Windows-1252 bytes (and back) is then this class. The byte
// forms (Bytes, SetBytes, AppendBytes) bypass the code page for callers that
// already hold single-byte text.
//
// BufferSize is the logical capacity, exactly the last value given to
// SetBufferSize; the storage underneath may reserve more, so that a long row
// of small capacity requests never copies the whole text each time.

#include "ByteStore.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace linfuse {

class CString {
public:
    CString();
    CString(const CString&) = default;
    CString& operator=(const CString&) = default;
    // A moved-from buffer stays usable: it is left empty (construction) or
    // with the assigned-to buffer's old state (assignment).
    CString(CString&& other);
    CString& operator=(CString&& other) noexcept;

    void SetBufferSize(std::int32_t newSize, bool clearIt);

    std::string Value() const;                        // Value read
    void SetValue(std::string_view text);             // Value assign
    operator std::string() const { return Value(); }  // Value is the default member

    const char* StrPtr();  // writes the zero byte after the text

    std::int32_t Length() const noexcept { return length_; }
    void SetLength(std::int32_t newValue);  // Length assign

    void Clear() noexcept { length_ = 0; }

    CString Copy() const;

    CString Left(std::int32_t numChars) const;
    void SetLeft(std::int32_t numChars, std::string_view newValue);
    void SetLeft(std::int32_t numChars, const CString& newValue);

    CString Right(std::int32_t numChars) const;
    void SetRight(std::int32_t numChars, std::string_view newValue);
    void SetRight(std::int32_t numChars, const CString& newValue);

    CString Mid(std::int32_t startPos, std::optional<std::int32_t> numChars = std::nullopt) const;
    void SetMid(std::int32_t startPos, std::optional<std::int32_t> numChars, std::string_view newValue);
    void SetMid(std::int32_t startPos, std::optional<std::int32_t> numChars, const CString& newValue);

    std::int16_t Asc() const noexcept;

    unsigned char Char(std::int32_t index) const;  // 1-based; outside 1..Length fails
    void SetChar(std::int32_t index, unsigned char newValue);

    std::int32_t Instr(std::string_view search, std::int32_t startPos = 1) const;
    std::int32_t Instr(const CString& search, std::int32_t startPos = 1) const;

    CString& UCase() noexcept;
    CString& LCase() noexcept;
    CString& ReverseStr() noexcept;

    CString& Append(std::string_view text);
    CString& Append(const CString& other);

    std::int32_t Find(std::string_view search, std::int32_t startPos = 1);

    void WriteToFile(std::ostream& file, bool prefixLength);
    void ReadFromFile(std::istream& file, bool prefixLength);

    std::int32_t TrimToNull();

    // Byte forms, no code page conversion.
    std::int32_t BufferSize() const noexcept { return bufferSize_; }
    std::string_view Bytes() const noexcept { return {data_.data(), static_cast<std::size_t>(length_)}; }
    void SetBytes(std::string_view bytes);
    CString& AppendBytes(std::string_view bytes);
    // For writers that fill the buffer directly (the engine's passes, a file
    // read): room for count more bytes after the text, and where they go.
    // They belong to the text only once CommitAppend counts them; until then
    // the next AppendRoom may move them.
    char* AppendRoom(std::size_t count);
    // The text grows by count bytes written at AppendRoom's pointer (count at
    // most the room asked for); BufferSize grows with it as Append's would.
    void CommitAppend(std::int32_t count);
    // The text's bytes, for a caller that rewrites them in place.
    std::span<char> MutableBytes() noexcept { return {data_.data(), static_cast<std::size_t>(length_)}; }
    // Exchanges the whole state of two buffers in constant time.
    void Swap(CString& other) noexcept;

private:
    void Grow(std::int32_t newSize);    // BufferSize := newSize, bytes kept
    void Shrink(std::int32_t newSize);  // BufferSize := newSize, later bytes gone
    // Copies bytes to 0-based index at, growing BufferSize to the end if
    // needed; bytes may lie in this buffer. Returns the end index.
    std::int32_t PutBytes(std::int32_t at, std::string_view bytes);
    static CString FromBytes(std::string_view bytes);  // a new buffer holding bytes
    void OverwriteLeft(std::int32_t numChars, std::string_view bytes);
    void OverwriteRight(std::int32_t numChars, std::string_view bytes);
    void OverwriteMid(std::int32_t startPos, std::optional<std::int32_t> numChars, std::string_view bytes);
    std::int32_t InstrBytes(std::string_view pattern, std::int32_t startPos) const;
    void BuildSkipTable(std::string_view pattern) noexcept;

    // At least max(BufferSize, Length) + 1 bytes: SetBufferSize may cut the
    // buffer below its text, and the text must stay readable (as zero bytes).
    ByteStore data_;
    std::int32_t length_ = 0;
    std::int32_t bufferSize_ = 0;
    std::string lastSearch_;
    std::int16_t skipTable_[256] = {};
};

}  // namespace linfuse
