#pragma once
// Whether the line end one tag inserts could split the match of a tag after
// it in the list: some tag can begin strictly inside a match of a later one
// (it stands in the later tag from its second byte on, or a proper end of
// the later tag begins it). One automaton over all the tags answers this in
// time linear in their bytes, so a list of tens of thousands of tags costs
// no more than reading them.

#include <span>
#include <string_view>

namespace linfuse {

// The tags are not empty.
bool SomeTagStartsInsideALaterOne(std::span<const std::string_view> tags);

}  // namespace linfuse
