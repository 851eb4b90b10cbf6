#pragma once
// The tag pass: starts a new line before every match of each checked tag,
// unless the match already starts a line (or stands at position 1 or 2).

#include "ConversionEngine.h"
#include "ConversionOptions.h"
#include "FusedTagPass.h"
#include "RunState.h"
#include "TagAnchors.h"
#include "TagScan.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace linfuse {

// Works on the text the pass before it left in result, and leaves its own
// result there.
void TagPass(CString& source, CString& result, const ConversionOptions& options, RunState& run, PassForm form);

// The tag pass made ready once for the many texts of one run, so that the
// one-scan form compiles its tags once.
class TagStage {
public:
    // options and run must outlive it; Run counts in run.
    TagStage(const ConversionOptions& options, PassForm form, RunState& run);
    void Run(CString& source, CString& result) const;
    // False where the fast form sees that no tag occurs in text, which the
    // pass would then leave as it is: for many short texts a look is cheaper
    // than a scanner set up for each.
    bool CanMatch(std::string_view text) const;
    // CanMatch of each of many texts that stand one after the other in
    // texts, each ending at its end in ends: one search of them all, where a
    // look at each would cost more than the pass.
    std::vector<char> CanMatchEach(std::string_view texts, std::span<const std::int32_t> ends) const;
    // The one-scan form, where it runs: appends what the pass makes of text
    // to out and returns true, with no buffer of the pass's own for each of
    // many texts. False, and nothing appended, where Run is the way.
    bool Append(std::string_view text, CString& out) const;

private:
    const ConversionOptions& options_;
    PassForm form_;
    RunState& run_;
    std::optional<FusedTags> fused_;
    std::optional<TagScan> scanner_;       // of fused_, before any text
    mutable std::optional<TagScan> work_;  // the one Append scans each text with
    // The tags' anchors after the bytes before them in the tags, where they
    // are few enough for the anchor search.
    std::optional<AnchorPairs> pairs_;
    AnchorSearch search_ = nullptr;
    std::array<bool, 256> anchor_{};  // the bytes that are some tag's anchor
};

}  // namespace linfuse
