#include "TextBytes.h"

#include "CodePage.h"

#include <cstring>
#include <optional>

namespace linfuse {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

TextBytes ReadTextBytes(std::string_view bytes, bool validUtf8) {
    if (!validUtf8) return {bytes, false};
    if (bytes.starts_with(ByteOrderMark)) bytes.remove_prefix(ByteOrderMark.size());
    return {bytes, true};
}

TextBytes ReadTextBytes(std::string_view bytes) { return ReadTextBytes(bytes, IsValidUtf8(bytes)); }

CountedTextBytes CountTextBytes(std::string_view bytes) {
    const std::optional<std::int64_t> characters = Utf8Characters(bytes);
    const TextBytes text = ReadTextBytes(bytes, characters.has_value());
    if (!characters) return {text, static_cast<std::int64_t>(bytes.size())};
    return {text, *characters - (text.Text.size() < bytes.size() ? 1 : 0)};  // the mark is one character
}

std::string DecodeTextBytes(std::string_view bytes) {
    const TextBytes text = ReadTextBytes(bytes);
    return text.Utf8 ? std::string(text.Text) : DecodeCodePage(text.Text);
}

std::size_t TextBytesToCodePage(char* out, const TextBytes& text) {
    if (text.Utf8) return EncodeCodePageInto(out, text.Text);
    if (out != text.Text.data()) std::memmove(out, text.Text.data(), text.Text.size());
    return text.Text.size();
}

}  // namespace linfuse
