#pragma once
// The passes over a long segment of a mail whose end has not come yet, in
// steps, so that a run in pieces never holds such a segment whole.

#include "CString.h"
#include "ConversionOptions.h"
#include "FusedTagPass.h"
#include "HyphenJoin.h"
#include "LetterRewrap.h"
#include "MailStructure.h"
#include "RewrapScanner.h"
#include "RunState.h"
#include "StructuredRun.h"
#include "TagScan.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace linfuse {

class Assembly;

// The line pass, the one-scan tag pass and the rewrap scanner each go on
// from where the last step left them, as they do in the run without
// segments; what the assembly gets are the lines no later text changes.
// Only for runs with tags that go in one scan and, keeping all letters,
// without JoinHyphens (Covers): where the whole run joins hyphens only in
// segments that hold some, the joining in steps would change the letters
// of all.
class OpenSegment {
public:
    // dictionary: opened at the first segment's passes that join hyphens.
    OpenSegment(const ConversionOptions& options, RunState& run, DictionaryOpener dictionary);

    // Whether the passes of these options go on in steps.
    static bool Covers(const ConversionOptions& options);

    // Whether a segment's passes have begun and not ended.
    bool Going() const { return going_; }

    // text: the segment's text that has come since the last step, ending
    // after a CR unless it closes the segment; readAhead: as the line pass
    // has it. closes: text is the rest of the segment, which last says is
    // the mail's last.
    void Take(const MailSegment& part, std::string_view text, bool readAhead, bool closes, bool last, Assembly& out);

private:
    // A pass's text from offset From on: what the pass before has given
    // and this pass still needs.
    struct Window {
        CString Text;
        std::size_t From = 0;
        void Drop(std::size_t keep);
        void Reset();
    };

    void Begin(const MailSegment& part);
    template <typename Scanner>
    Window& Advance(Scanner& scanner, Window& text, Window& next, bool last);

    const ConversionOptions& options_;
    const ConversionOptions signature_;
    RunState& run_;
    std::optional<FusedTags> fused_;
    bool going_ = false;
    const DictionaryOpener dictionary_;
    std::optional<HyphenJoinScanner> join_;
    std::optional<TagScan> tags_;
    std::optional<RewrapScanner> rewrap_;
    std::optional<LetterRewrapScanner> letterRewrap_;
    Window line_, joined_, tagged_, wrapped_;
};

}  // namespace linfuse
