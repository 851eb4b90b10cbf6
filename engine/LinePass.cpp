#include "LinePass.h"

#include "CString.h"
#include "FastLinePass.h"
#include "LineRules.h"

namespace linfuse {
namespace {

// The literal form appends through CString's text Append.
struct TextOut {
    CString& result;
    void operator()(std::string_view ascii) const { result.Append(ascii); }
};

}  // namespace

void LinePass(const CString& source, CString& result, const ConversionOptions& options, RunState& run,
              ProgressObserver* progress, PassForm form) {
    if (form == PassForm::Fast) return FastLinePass(source.Bytes(), result, options, run, progress);
    // Exactly as the rules read: Char for every position, one step each.
    LineRules<TextOut> rules(options, run, TextOut{result});
    const std::int32_t length = source.Length();
    for (std::int32_t p = 1; p <= length; ++p) {
        rules.Step(source.Char(p));
        if (progress && p % 100 == 0) progress->ProgressValue(static_cast<double>(p));
    }
}

}  // namespace linfuse
