#include "TagOverlap.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <limits>
#include <unordered_map>
#include <vector>

namespace linfuse {
namespace {

constexpr std::size_t None = std::numeric_limits<std::size_t>::max();

// A trie of the tags with its failure links (Aho-Corasick): a node stands
// for a text that begins some tag, its failure link for the longest proper
// end of that text that begins a tag too. Per node, over the node and the
// nodes its failure links lead to, the first list position of a tag that
//   ends:   is an end of the node's text;
//   begins: the node's text (or an end of it) begins, the root not counted.
class TagAutomaton {
public:
    explicit TagAutomaton(std::span<const std::string_view> tags) {
        nodes_.emplace_back();
        for (std::size_t position = 0; position < tags.size(); ++position) Insert(tags[position], position);
        Link();
    }

    // From node on by one byte.
    std::size_t Step(std::size_t node, unsigned char byte) const {
        for (;;) {
            if (const std::size_t next = Child(node, byte); next != None) return next;
            if (node == 0) return 0;
            node = nodes_[node].fail;
        }
    }

    std::size_t FirstEnding(std::size_t node) const { return nodes_[node].ends; }
    std::size_t FirstBegun(std::size_t node) const { return nodes_[node].begins; }

private:
    struct Node {
        std::size_t fail = 0;
        std::size_t ends = None;
        std::size_t begins = None;
        unsigned char byte = 0;         // on the edge from the parent
        std::size_t firstChild = None;  // the children, for the walk in Link
        std::size_t nextSibling = None;
    };

    static std::uint64_t Edge(std::size_t node, unsigned char byte) { return (std::uint64_t{node} << 8) | byte; }

    std::size_t Child(std::size_t node, unsigned char byte) const {
        const auto found = children_.find(Edge(node, byte));
        return found == children_.end() ? None : found->second;
    }

    void Insert(std::string_view tag, std::size_t position) {
        std::size_t node = 0;
        for (const char c : tag) {
            const auto byte = static_cast<unsigned char>(c);
            std::size_t next = Child(node, byte);
            if (next == None) {
                next = nodes_.size();
                nodes_.emplace_back();
                nodes_[next].byte = byte;
                nodes_[next].nextSibling = nodes_[node].firstChild;
                nodes_[node].firstChild = next;
                children_.emplace(Edge(node, byte), next);
            }
            node = next;
            nodes_[node].begins = std::min(nodes_[node].begins, position);
        }
        nodes_[node].ends = std::min(nodes_[node].ends, position);
    }

    // Breadth first, so that a node's failure link is done before the node.
    void Link() {
        std::deque<std::size_t> queue;
        for (std::size_t c = nodes_[0].firstChild; c != None; c = nodes_[c].nextSibling) queue.push_back(c);
        while (!queue.empty()) {
            const std::size_t node = queue.front();
            queue.pop_front();
            const Node& fail = nodes_[nodes_[node].fail];
            nodes_[node].ends = std::min(nodes_[node].ends, fail.ends);
            nodes_[node].begins = std::min(nodes_[node].begins, fail.begins);
            for (std::size_t c = nodes_[node].firstChild; c != None; c = nodes_[c].nextSibling) {
                nodes_[c].fail = Step(nodes_[node].fail, nodes_[c].byte);
                queue.push_back(c);
            }
        }
    }

    std::vector<Node> nodes_;
    std::unordered_map<std::uint64_t, std::size_t> children_;
};

}  // namespace

bool SomeTagStartsInsideALaterOne(std::span<const std::string_view> tags) {
    const TagAutomaton automaton(tags);
    for (std::size_t later = 0; later < tags.size(); ++later) {
        // Every start from the later tag's second byte on at once.
        std::size_t node = 0;
        const std::string_view text = tags[later];
        for (std::size_t i = 1; i < text.size(); ++i) {
            node = automaton.Step(node, static_cast<unsigned char>(text[i]));
            if (automaton.FirstEnding(node) < later) return true;  // a whole earlier tag inside
        }
        if (automaton.FirstBegun(node) < later) return true;  // an earlier tag begun by the later one's end
    }
    return false;
}

}  // namespace linfuse
