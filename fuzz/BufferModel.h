#pragma once
// A plain model of what a CString holds, for checking the real one: every
// byte of its storage with the logical capacity, and for each byte beyond the
// text whether the model knows it. A byte is unknown where a sound buffer may
// hold either of two things: storage regrown after a shrink (zero, or what it
// held before), or the bytes beyond the text of a result object.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace linfuse::fuzz {

class BufferModel {
public:
    BufferModel();  // a new object: capacity 256, every byte zero

    // An object made by Copy, Left, Right or Mid read holding text.
    static BufferModel Result(std::string_view text);

    std::int32_t Length() const { return length_; }
    std::int32_t Size() const { return size_; }
    std::string_view Text() const { return std::string_view(bytes_).substr(0, length_); }

    void SetBufferSize(std::int32_t newSize, bool clearIt);
    void SetText(std::string_view bytes);  // Value assign, SetBytes
    void SetLength(std::int32_t newLength);
    void Clear() { length_ = 0; }
    void Overwrite(std::int32_t at, std::string_view bytes);  // at is 0-based, within the text
    void Append(std::string_view bytes);
    void Replace(std::int32_t at, char byte);  // any byte of storage, which becomes known
    void UCase();
    void LCase();
    void Reverse();

    // A byte of storage (0-based), or nothing when the model does not know it.
    std::optional<char> ByteAt(std::int32_t at) const;

    // The text as the object shows it, where the model could only bound it
    // (TrimToNull over unknown bytes); the capacity and the bytes beyond stay.
    void Reveal(std::string_view text);

    // The text as the object shows it, after a call whose effect the model
    // does not foresee exactly; the bytes beyond become unknown.
    void Resync(std::string_view text, std::int32_t size);

private:
    void Resize(std::int32_t newSize);  // capacity := newSize, bytes kept

    std::string bytes_;  // at least Size + 1 and Length bytes
    std::string known_;  // one flag per byte of bytes_
    std::int32_t length_ = 0;
    std::int32_t size_ = 0;
    std::size_t highWater_ = 0;  // most storage bytes this object ever had
};

}  // namespace linfuse::fuzz
