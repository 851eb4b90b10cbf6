#pragma once
// A regular input file in pieces, as a conversion takes them: with --raw its
// bytes as they stand; as text, after a first pass has found whether all of
// it is UTF-8 (which decides how every byte is read) and how many characters
// it holds, each piece in the code page (or, keeping all letters, its UTF-8
// as it stands) with its line ends made CRs. Each holds one buffer of
// bounded size, made before the first piece.

#include "CliIo.h"
#include "ConversionEngine.h"
#include "StreamRun.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace linfuse {
class CString;
}

namespace linfuse::cli {

// Bytes a piece is read in; tests cut finer.
inline constexpr std::size_t PieceBytes = std::size_t{1} << 18;

class RawPieces : public InputPieces {
public:
    explicit RawPieces(const InputFile& file, std::size_t piece = PieceBytes);
    std::string_view Next() override;
    int Errno() const { return errno_; }  // a read that failed on the way, 0 for none
    std::size_t Consumed() const { return offset_; }

private:
    const InputFile& file_;
    std::string buffer_;
    std::size_t offset_ = 0;
    int errno_ = 0;
};

struct TextSurvey {
    bool Utf8 = false;
    bool Letters = false;         // the pieces keep all letters
    std::size_t Skip = 0;         // a byte-order mark's bytes, which are no character
    std::int64_t Characters = 0;  // the text's length in the engine's buffer
    bool LoneLf = true;           // a LF that no CR comes just before may be in it (UTF-8: is)
    int Errno = 0;                // a read that failed, 0 for none
};

// The first pass. It stops at the first byte that is not UTF-8: the text is
// then a byte a character. letters: for a run that keeps all letters, whose
// buffer counts the bytes of UTF-8 (text that is not UTF-8 does not go in
// these pieces then: decoded, it has another length). tally: counts the
// file's bytes on the way, so that a long text is read once before the run;
// they are all of them only where the text turns out to be UTF-8.
TextSurvey SurveyText(const InputFile& file, bool letters, std::size_t piece = PieceBytes, InputTally* tally = nullptr);

// For a run that keeps all letters of a text that SurveyText found is not
// UTF-8: each byte a code-page character, the pieces its UTF-8, whose length
// a pass over the file counts.
TextSurvey SurveyCodePageLetters(const InputFile& file, std::size_t piece = PieceBytes);

class TextPieces : public InputPieces {
public:
    TextPieces(const InputFile& file, const TextSurvey& survey, std::size_t piece = PieceBytes);
    std::string_view Next() override;
    int Errno() const { return errno_; }
    std::size_t Consumed() const { return offset_; }
    // As TextToCodePage returns them, for the pieces so far.
    std::optional<std::int64_t> DroppedLetters() const;

private:
    const InputFile& file_;
    const bool utf8_;
    const bool narrow_;  // UTF-8 into the code page
    const bool decode_;  // the code page into UTF-8
    std::string bytes_;
    std::string piece_;
    std::string decoded_;
    std::size_t offset_;
    const bool loneLf_;
    bool afterCr_ = false;
    std::int64_t letters_ = 0;
    int errno_ = 0;
};

// The first pass of a run that the input's length alone would hold back
// from going in pieces (see InputTally): the file's bytes as they stand,
// into tally. False when a read fails; the run then finds the failure itself.
bool TallyInput(const InputFile& file, InputTally& tally, std::size_t piece = PieceBytes);

// All the pieces into a text buffer with room for length characters.
void CollectPieces(InputPieces& pieces, std::int64_t length, CString& text);

}  // namespace linfuse::cli
