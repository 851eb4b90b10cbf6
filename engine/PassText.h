#pragma once
// How the tag and rewrap passes read the source buffer and append to the
// result buffer, step by step. LiteralText goes through CString's own
// operations, one step as the pass reads; it is the reference. FastText,
// for the tag pass one tag at a time (tags the one scan cannot take), works
// on the bytes directly, trades the buffers at a hand-over instead of
// copying, and makes the capacity request of its inserted line ends once,
// when it is done. Both give the same positions and the same text;
// positions are 1-based.

#include "CString.h"
#include "Numbers.h"
#include "ResultWriter.h"
#include "RunState.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace linfuse {

class LiteralText {
public:
    using Pattern = CString;

    LiteralText(CString& source, CString& result) : source_(source), result_(result) {}

    void HandOver(std::int32_t sizeEstimate) { linfuse::HandOver(source_, result_, sizeEstimate, PassForm::Literal); }
    void RequestCapacity(std::int32_t sizeEstimate) { linfuse::RequestCapacity(result_, sizeEstimate); }
    void Finish() {}

    std::int32_t Length() const { return source_.Length(); }
    unsigned char Char(std::int32_t position) const { return source_.Char(position); }

    // A tag as the text holds it: in the code page, or as UTF-8 (letters).
    static Pattern MakePattern(std::string_view utf8, bool letters);
    static std::int32_t PatternLength(const Pattern& pattern) { return pattern.Length(); }
    std::int32_t Find(const Pattern& pattern, std::int32_t start) const { return source_.Instr(pattern, start); }
    std::int32_t FindReturn(std::int32_t start) const { return source_.Instr("\r", start); }
    // Position within the count characters from start of the last blank; 0 for none.
    std::int32_t LastBlank(std::int32_t start, std::int32_t count) const;
    // Position counted from start of the first blank in start..end - 1; 0 for none.
    std::int32_t FirstBlank(std::int32_t start, std::int32_t end) const;

    void AppendPiece(std::int32_t from, std::int32_t count) { result_.Append(source_.Mid(from, count)); }
    void AppendRest(std::int32_t from) { result_.Append(source_.Mid(from)); }
    void AppendLineEnd() { result_.Append("\r\n"); }

private:
    CString& source_;
    CString& result_;
};

class FastText {
public:
    using Pattern = std::string;

    FastText(CString& source, CString& result) : source_(source), result_(result), out_(result) {}

    void HandOver(std::int32_t sizeEstimate);
    void RequestCapacity(std::int32_t sizeEstimate) { requested_ = sizeEstimate; }
    void Finish();

    std::int32_t Length() const { return source_.Length(); }
    unsigned char Char(std::int32_t position) const {
        return static_cast<unsigned char>(bytes_[static_cast<std::size_t>(position - 1)]);
    }

    static Pattern MakePattern(std::string_view utf8, bool letters);
    static std::int32_t PatternLength(const Pattern& pattern) { return CheckedLength(pattern.size()); }
    std::int32_t Find(const Pattern& pattern, std::int32_t start) const {
        return Position(bytes_.find(pattern, static_cast<std::size_t>(start - 1)));
    }

    void AppendPiece(std::int32_t from, std::int32_t count) { out_.Put(Piece(from, count)); }
    void AppendRest(std::int32_t from) { out_.Put(Piece(from, Length())); }
    void AppendLineEnd() { out_.Put("\r\n"); }

private:
    static std::int32_t Position(std::size_t index) {
        return index == std::string_view::npos ? 0 : static_cast<std::int32_t>(index + 1);
    }
    // Up to count bytes from position from, as Mid gives them.
    std::string_view Piece(std::int32_t from, std::int32_t count) const {
        const auto at = static_cast<std::size_t>(from - 1);
        if (at >= bytes_.size()) return {};
        return bytes_.substr(at, static_cast<std::size_t>(count));
    }

    CString& source_;
    CString& result_;
    ResultWriter out_;
    std::string_view bytes_;       // the source's text since the last hand-over
    std::int32_t requested_ = -1;  // the last capacity asked for, -1 for none
};

// A line end inserted by a pass: the size estimate grows first, so that the
// result buffer is asked for room before the pair goes in.
template <typename Text>
void InsertLineEnd(Text& text, RunState& run) {
    run.SizeEstimate = CheckedAdd(run.SizeEstimate, 2);
    text.RequestCapacity(run.SizeEstimate);
    text.AppendLineEnd();
    run.LinesOut = CheckedAdd(run.LinesOut, 1);
}

}  // namespace linfuse
