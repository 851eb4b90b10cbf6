#include "LinePass.h"

#include "CString.h"
#include "CodePage.h"
#include "CodePageChart.h"
#include "FastLinePass.h"
#include "LineRules.h"
#include "Utf8.h"

#include <algorithm>

namespace linfuse {
namespace {

// The literal form appends through CString's text Append, or its byte
// Append for UTF-8, which the text Append would narrow.
struct TextOut {
    CString& result;
    void operator()(std::string_view ascii) const { result.Append(ascii); }
    std::int32_t Length() const { return result.Length(); }
};

struct LetterOut {
    CString& result;
    void operator()(std::string_view utf8) const { result.AppendBytes(utf8); }
    std::int32_t Length() const { return result.Length(); }
};

// With KeepLetters: the character that starts at position p, as UTF-8 reads
// it, stepped through the rules; a byte that does not begin a well-formed
// character stands for the character of its code-page byte. Returns how many
// bytes it took.
template <typename Rules>
std::int32_t StepLetter(const CString& source, std::int32_t p, Rules& rules) {
    unsigned char bytes[4];
    const std::int32_t n = std::min(4, source.Length() - p + 1);
    for (std::int32_t k = 0; k < n; ++k) bytes[k] = source.Char(p + k);
    const Utf8Char c = ReadUtf8Char(bytes, static_cast<std::size_t>(n));
    if (c.valid) {
        rules.Step(c.codePoint, {reinterpret_cast<const char*>(bytes), c.length});
        return static_cast<std::int32_t>(c.length);
    }
    rules.Step(CharacterOfByte(bytes[0]), Utf8OfByte(bytes[0]));
    return 1;
}

}  // namespace

void LinePass(const CString& source, CString& result, const ConversionOptions& options, RunState& run,
              ProgressObserver* progress, PassForm form) {
    if (form == PassForm::Fast) return FastLinePass(source.Bytes(), result, options, run, progress);
    const std::int32_t length = source.Length();
    if (options.KeepLetters) {
        // A character of several bytes reports each multiple of 100 among
        // its positions once it is handled.
        LineRules<LetterOut> rules(options, run, LetterOut{result});
        for (std::int32_t p = 1; p <= length;) {
            const std::int32_t next = p + StepLetter(source, p, rules);
            for (std::int32_t q = p; q < next; ++q)
                if (progress && q % 100 == 0) progress->ProgressValue(static_cast<double>(q));
            p = next;
        }
        return;
    }
    // Exactly as the rules read: Char for every position, one step each.
    // The letters among the bytes above "~", which the rules drop, are counted.
    LineRules<TextOut> rules(options, run, TextOut{result});
    for (std::int32_t p = 1; p <= length; ++p) {
        const unsigned char c = source.Char(p);
        rules.Step(c);
        if (run.CountDropped && IsLetterByte(c)) ++run.DroppedLetters;
        if (progress && p % 100 == 0) progress->ProgressValue(static_cast<double>(p));
    }
}

}  // namespace linfuse
