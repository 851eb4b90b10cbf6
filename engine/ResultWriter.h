#pragma once
// How the fast passes append to the result buffer: through a pointer into
// room the buffer hands out, counted into its length in large steps. The
// text comes out as Append would make it, and fails where Append would: a
// text that outgrows 32 bits is an overflow at the very append that does it.

#include "CString.h"
#include "Numbers.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

namespace linfuse {

class ResultWriter {
public:
    // ahead: the result is a whole text in memory the cache has not seen, so
    // that short appends would each wait for their cache lines; they are
    // asked for ahead of time. A small buffer that passes text on is cached.
    explicit ResultWriter(CString& result, bool ahead = true) : result_(result), ahead_(ahead ? Ahead : 0) {}
    ResultWriter(const ResultWriter&) = delete;
    ResultWriter& operator=(const ResultWriter&) = delete;

    // Where the next bytes go, with room for at least count of them; they
    // count once Advance passes them.
    char* Room(std::size_t count) {
        if (count > static_cast<std::size_t>(limit_ - cursor_)) Refill(count);
        return cursor_;
    }
    void Advance(std::size_t count) { cursor_ += count; }
    // For loops that keep the cursor themselves: how far a cursor within
    // the room may go, by the room and by the 32-bit length; and where the
    // bytes written so far end.
    char* Reach(char* cursor) const {
        return cursor + std::min(static_cast<std::size_t>(limit_ - cursor), Headroom(cursor));
    }
    void MoveTo(char* cursor) { cursor_ = cursor; }
    // Whether the room is asked for ahead of the writes (a whole text's writer).
    bool WritesAhead() const { return ahead_ != 0; }

    void Put(std::string_view bytes) {
        if (bytes.empty()) return;
        if (bytes.size() > Headroom()) (void)CheckedAdd(Length(), CheckedLength(bytes.size()));
        std::memcpy(Room(bytes.size() + ahead_), bytes.data(), bytes.size());
        cursor_ += bytes.size();
        if (prefetched_ < cursor_) prefetched_ = cursor_;
        for (; prefetched_ < cursor_ + ahead_; prefetched_ += 64) __builtin_prefetch(prefetched_, 1);
    }

    // A piece followed by a line end, as two Puts would append them, when
    // the 32-bit length leaves room for both (false, and nothing appended,
    // otherwise).
    bool PutWithLineEnd(std::string_view piece) {
        if (piece.size() + 2 > Headroom()) return false;
        char* const to = Room(piece.size() + 2 + ahead_);
        std::memcpy(to, piece.data(), piece.size());
        std::memcpy(to + piece.size(), "\r\n", 2);
        cursor_ += piece.size() + 2;
        if (prefetched_ < cursor_) prefetched_ = cursor_;
        for (; prefetched_ < cursor_ + ahead_; prefetched_ += 64) __builtin_prefetch(prefetched_, 1);
        return true;
    }
    void operator()(std::string_view bytes) { Put(bytes); }

    std::int32_t Length() const { return Length(cursor_); }
    // How many bytes can still be added before the length leaves 32 bits.
    std::size_t Headroom() const { return Headroom(cursor_); }
    // The same, with the bytes up to cursor (within the room) written.
    std::int32_t Length(const char* cursor) const {
        return static_cast<std::int32_t>(result_.Length() + (cursor - base_));
    }
    std::size_t Headroom(const char* cursor) const {
        return static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() - Length(cursor));
    }

    // Counts everything written into the buffer's length. The next Room
    // starts from the buffer as it then is, so the buffer may change hands
    // (a hand-over) in between.
    void Finish() {
        result_.CommitAppend(CheckedLength(static_cast<std::size_t>(cursor_ - base_)));
        base_ = limit_ = cursor_;
    }

private:
    void Refill(std::size_t count) {
        Finish();
        // Large steps: each one may move the buffer's storage.
        const std::size_t room =
            std::max({count, std::size_t{1} << 16, static_cast<std::size_t>(result_.Length()) / 2});
        base_ = cursor_ = prefetched_ = result_.AppendRoom(room);
        limit_ = base_ + room;
    }

    static constexpr std::size_t Ahead = 1024;

    CString& result_;
    const std::size_t ahead_;
    char* prefetched_ = nullptr;  // the result's cache lines before this are asked for
    char* base_ = nullptr;        // the buffer's end of text when the room was taken
    char* cursor_ = nullptr;
    char* limit_ = nullptr;
};

}  // namespace linfuse
