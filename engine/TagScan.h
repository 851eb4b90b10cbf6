#pragma once
// The one-scan tag pass as the tags need it: the anchor scan where no line
// end one tag inserts can split a later tag's match and few anchor bytes
// cover the tags, each tag on its own front otherwise.

#include "FusedTagPass.h"
#include "TagWavefront.h"

#include <string_view>
#include <variant>

namespace linfuse {

class TagScan {
public:
    TagScan(const FusedTags& tags, RunState& run) : scan_(Make(tags, run)) {}

    // As TagScanner::Advance.
    std::size_t Advance(std::string_view text, std::size_t from, bool last, ResultWriter& out) {
        return std::visit([&](auto& scan) { return scan.Advance(text, from, last, out); }, scan_);
    }
    // Back to a scan of nothing yet, as prepared is: a copy of this scan's
    // tags before any text.
    void Restart(const TagScan& prepared) {
        if (TagScanner* const scanner = std::get_if<TagScanner>(&scan_)) scanner->Restart();
        else scan_.emplace<TagWavefront>(std::get<TagWavefront>(prepared.scan_));
    }
    std::size_t Insertions() const {
        return std::visit([](const auto& scan) { return scan.Insertions(); }, scan_);
    }

private:
    using Scan = std::variant<TagScanner, TagWavefront>;
    static Scan Make(const FusedTags& tags, RunState& run) {
        if (tags.Wavefront()) return Scan(std::in_place_type<TagWavefront>, tags, run);
        return Scan(std::in_place_type<TagScanner>, tags, run);
    }

    Scan scan_;
};

}  // namespace linfuse
