// Counting the letters the blocks drop in a general register, for the forms
// whose masks live there anyway (see LineBlocks.inl).

struct DroppedCount {
    static constexpr std::size_t MostBlocks = std::numeric_limits<std::size_t>::max();
    [[gnu::always_inline]] void Add(const char* block) { count += DroppedInBlock(block); }
    [[gnu::always_inline]] std::int64_t Take() { return std::exchange(count, 0); }
    std::int64_t count = 0;
};
