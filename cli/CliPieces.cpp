#include "CliPieces.h"

#include "CString.h"
#include "CliText.h"
#include "CodePage.h"
#include "TextBytes.h"

#include <algorithm>

namespace linfuse::cli {
namespace {

// The bytes up to where no UTF-8 character is left open: a character cut at
// the piece's end goes whole into the next piece.
std::size_t WholeCharacters(std::string_view bytes) {
    for (std::size_t back = 1; back <= std::min<std::size_t>(3, bytes.size()); ++back) {
        const auto b = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if (b < 0x80) break;
        if (b < 0xC0) continue;  // within a character: its lead is further back
        const std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
        return length > back ? bytes.size() - back : bytes.size();
    }
    return bytes.size();
}

// The next bytes of the file from offset on, up to a piece; a short read is
// the end. A spooled pipe's bytes held in memory are read where they are.
std::string_view ReadPiece(const InputFile& file, std::string& buffer, std::size_t offset, int& error) {
    if (const std::string_view held = file.HeldAt(offset, buffer.size()); !held.empty()) return held;
    const std::size_t got = file.ReadAt(offset, buffer.data(), buffer.size(), error);
    return {buffer.data(), got};
}

}  // namespace

RawPieces::RawPieces(const InputFile& file, std::size_t piece)
    : file_(file), buffer_(std::min(file.Size(), piece), '\0') {}

std::string_view RawPieces::Next() {
    if (errno_ != 0) return {};
    const std::string_view piece = ReadPiece(file_, buffer_, offset_, errno_);
    offset_ += piece.size();
    return piece;
}

TextSurvey SurveyText(const InputFile& file, bool letters, std::size_t piece, InputTally* tally) {
    TextSurvey survey;
    std::string buffer(std::min(file.Size(), piece), '\0');
    std::int64_t characters = 0;
    bool loneLf = false, afterCr = false;
    for (std::size_t offset = 0;;) {
        std::string_view bytes = ReadPiece(file, buffer, offset, survey.Errno);
        if (survey.Errno != 0) return survey;
        if (bytes.empty()) break;
        const bool end = offset + bytes.size() >= file.Size() || bytes.size() < buffer.size();
        if (!end) bytes = bytes.substr(0, WholeCharacters(bytes));
        // The mark, if the text turns out to be UTF-8: a piece holds it whole.
        if (offset == 0) survey.Skip = bytes.size() - ReadTextBytes(bytes, true).Text.size();
        // The line ends on the same pass: pieces of text without a LF alone
        // go on as they were read.
        bool lone = false;
        const std::optional<std::int64_t> counted =
            Utf8CharactersFindingLoneLf(bytes.substr(offset == 0 ? survey.Skip : 0), afterCr, lone);
        if (!counted) {
            survey.Skip = 0;
            survey.Characters = static_cast<std::int64_t>(file.Size());
            return survey;
        }
        characters += *counted;
        loneLf |= lone;
        afterCr = !bytes.empty() && bytes.back() == '\r';
        if (tally) tally->Add(bytes);
        offset += bytes.size();
        if (end) break;
    }
    survey.Utf8 = true;
    survey.LoneLf = loneLf;
    survey.Letters = letters;
    survey.Characters = letters ? static_cast<std::int64_t>(file.Size() - survey.Skip) : characters;
    return survey;
}

TextSurvey SurveyCodePageLetters(const InputFile& file, std::size_t piece) {
    TextSurvey survey;
    survey.Letters = true;
    RawPieces pieces(file, piece);
    for (std::string_view bytes = pieces.Next(); !bytes.empty(); bytes = pieces.Next())
        survey.Characters += static_cast<std::int64_t>(DecodedLength(bytes));
    survey.Errno = pieces.Errno();
    return survey;
}

TextPieces::TextPieces(const InputFile& file, const TextSurvey& survey, std::size_t piece)
    : file_(file),
      utf8_(survey.Utf8),
      narrow_(survey.Utf8 && !survey.Letters),
      decode_(!survey.Utf8 && survey.Letters),
      bytes_(std::min(file.Size(), piece), '\0'),
      piece_(bytes_.size() + 16, '\0'),
      offset_(survey.Skip),
      loneLf_(survey.LoneLf) {}

std::string_view TextPieces::Next() {
    if (errno_ != 0) return {};
    std::string_view bytes = ReadPiece(file_, bytes_, offset_, errno_);
    const bool more = bytes.size() == bytes_.size() && offset_ + bytes.size() < file_.Size();
    if (utf8_ && more) bytes = bytes.substr(0, WholeCharacters(bytes));
    offset_ += bytes.size();
    if (decode_) {
        decoded_ = DecodeCodePage({piece_.data(), CodePagePiece(piece_.data(), bytes, false, afterCr_, letters_)});
        return decoded_;
    }
    // Bytes that no narrowing and no line end changes go on where they were read.
    if (!narrow_ && (!loneLf_ || !HasLoneLf(bytes, afterCr_))) {
        if (!bytes.empty()) afterCr_ = bytes.back() == '\r';
        return bytes;
    }
    return {piece_.data(), CodePagePiece(piece_.data(), bytes, narrow_, afterCr_, letters_)};
}

std::optional<std::int64_t> TextPieces::DroppedLetters() const {
    return narrow_ ? std::optional(letters_) : std::nullopt;
}

bool TallyInput(const InputFile& file, InputTally& tally, std::size_t piece) {
    RawPieces pieces(file, piece);
    for (std::string_view bytes = pieces.Next(); !bytes.empty(); bytes = pieces.Next()) tally.Add(bytes);
    return pieces.Errno() == 0;
}

void CollectPieces(InputPieces& pieces, std::int64_t length, CString& text) {
    text.AppendRoom(static_cast<std::size_t>(length));
    for (std::string_view piece = pieces.Next(); !piece.empty(); piece = pieces.Next()) {
        std::copy(piece.begin(), piece.end(), text.AppendRoom(piece.size()));
        text.CommitAppend(static_cast<std::int32_t>(piece.size()));
    }
}

}  // namespace linfuse::cli
