#pragma once
// Text between the outside world and the engine. The engine ends a line on
// CR and drops every LF; files and pipes end lines with LF, CR LF or CR, and
// carry UTF-8 (or Windows-1252) where the engine holds its code page.

#include "Ascii.h"
#include "CodePage.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace linfuse {
class CString;
}

namespace linfuse::cli {

// Each LF that does not follow a CR becomes a CR, so that LF-only text still
// breaks its lines; the LF of a CR LF pair stays for the engine to drop.
// Returns whether the text is valid UTF-8, found on the same pass. afterCr:
// the text continues one whose last byte was a CR. letters: where valid,
// set to the letters of the text (a byte-order mark among them) that a run
// without keep-letters drops, as TallyText counts them.
bool EndLinesWithCr(std::span<char> text, bool afterCr = false, std::int64_t* letters = nullptr);

// Input bytes as a text conversion takes them, in place: line ends as
// above, and the text decoded by the rule of TextBytes.h into the code page.
// Returns the letters that the narrowing and the engine drop (as TallyText
// counts them) when the text is UTF-8; none for text taken a byte a
// character, whose letters the engine counts itself.
std::optional<std::int64_t> TextToCodePage(CString& bytes);
// The same for a run that keeps all letters: the text decoded by that rule
// into UTF-8. A text too long for the buffer once decoded is an overflow.
void TextToLetters(CString& bytes);

// Each CR LF pair becomes a LF; any other CR stays.
void CrLfToLf(std::string& text);
// The same from in to out, which has room for in and 32 bytes more; returns
// the bytes written. ascii: set to whether all of in is ASCII, found on the
// same pass.
std::size_t CopyWithLfLineEnds(char* out, std::string_view in, bool& ascii);
std::size_t CopyWithLfLineEnds(char* out, std::string_view in);

// One piece of an input as a conversion takes it, written to out (room for
// in and 16 bytes more): its line ends as EndLinesWithCr makes them and, for
// UTF-8 (whole characters), in the code page, as TextToCodePage makes the
// whole input. afterCr carries from piece to piece; letters grows by the
// piece's letters that are not ASCII (UTF-8 only). Returns the bytes written.
std::size_t CodePagePiece(char* out, std::string_view in, bool utf8, bool& afterCr, std::int64_t& letters);

// The result on its way out: the engine's text as it stands, or its CR LF
// pairs made LF where asked, single-byte text decoded to UTF-8 on the way.
// Changed text goes out in pieces of bounded size, so that no second copy of
// the whole result is held.
class OutgoingText {
public:
    static OutgoingText AsIs(std::string_view bytes) { return {bytes, false, false}; }
    static OutgoingText Decoded(std::string_view singleByte, bool lfLineEnds) { return {singleByte, true, lfLineEnds}; }
    static OutgoingText Utf8(std::string_view utf8, bool lfLineEnds) { return {utf8, false, lfLineEnds}; }
    // A result as the options have it: raw goes as it stands, the text of
    // a run that kept all letters is UTF-8 already.
    static OutgoingText Result(std::string_view bytes, bool raw, bool letters, bool lfLineEnds) {
        if (raw) return AsIs(bytes);
        return letters ? Utf8(bytes, lfLineEnds) : Decoded(bytes, lfLineEnds);
    }

    // put(piece) for the pieces in order, until put returns false; false then.
    template <typename Put>
    bool ForEachPiece(Put&& put) const;

private:
    OutgoingText(std::string_view bytes, bool decode, bool lf) : bytes_(bytes), decode_(decode), lf_(lf) {}

    std::string_view bytes_;
    bool decode_;
    bool lf_;
};

template <typename Put>
bool OutgoingText::ForEachPiece(Put&& put) const {
    if (!decode_ && !lf_) return bytes_.empty() || put(bytes_);
    constexpr std::size_t piece = std::size_t{1} << 16;
    // Left uncleared: each use is written before it is put.
    std::unique_ptr<char[]> room;
    std::string text;
    for (std::size_t from = 0; from < bytes_.size();) {
        std::size_t to = std::min(bytes_.size(), from + piece);
        if (to < bytes_.size() && bytes_[to - 1] == '\r') ++to;  // a CR LF pair stays in one piece
        const std::string_view slice = bytes_.substr(from, to - from);
        from = to;
        // ASCII, the usual result, is its own UTF-8; UTF-8 needs no decoding.
        // With LF line ends, whether it is ASCII comes from the pass that makes them.
        if (!lf_ && (!decode_ || IsAscii(slice.data(), slice.size()))) {
            if (!put(slice)) return false;
            continue;
        }
        if (lf_) {
            if (!room) room.reset(new char[piece + 1 + 32]);
            bool ascii = false;
            const std::size_t written = CopyWithLfLineEnds(room.get(), slice, ascii);
            if (ascii || !decode_) {
                if (!put(std::string_view(room.get(), written))) return false;
                continue;
            }
        }
        text = DecodeCodePage(slice);
        if (lf_) CrLfToLf(text);
        if (!put(std::string_view(text))) return false;
    }
    return true;
}

}  // namespace linfuse::cli
