#pragma once
// The CRs of a text one after the other, found a block of 64 bytes at a
// time: a mail's lines are short, and a library search for each line's CR
// costs more than reading the line.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <emmintrin.h>
#include <string_view>

namespace linfuse {

class CrScan {
public:
    explicit CrScan(std::string_view text) : text_(text) { Load(0); }

    // The offset of the first CR at or after from, npos for none. from
    // never goes back. The text may change before from as the scan goes
    // on: a block is read before its bytes are asked for, but its bits of
    // CRs before from are never used.
    std::size_t Find(std::size_t from) {
        for (;;) {
            if (from - block_ >= 64) Load(from & ~std::size_t{63});
            const std::uint64_t ahead = crs_ & (~std::uint64_t{0} << (from - block_));
            if (ahead != 0) return block_ + static_cast<std::size_t>(std::countr_zero(ahead));
            if (block_ + 64 >= text_.size()) return std::string_view::npos;
            from = block_ + 64;
        }
    }

private:
    void Load(std::size_t block) {
        block_ = block;
        const char* p = text_.data() + block;
        if (block + 64 > text_.size()) {
            // The last bytes, fewer than a block: read where they lie.
            crs_ = 0;
            for (std::size_t i = 0; block + i < text_.size(); ++i) crs_ |= std::uint64_t{p[i] == '\r'} << i;
            return;
        }
        const __m128i cr = _mm_set1_epi8('\r');
        crs_ = 0;
        for (int i = 0; i < 4; ++i) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
            crs_ |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cr)))} << (16 * i);
        }
    }

    std::string_view text_;
    std::size_t block_ = 0;  // the block whose CRs crs_ holds
    std::uint64_t crs_ = 0;
};

}  // namespace linfuse
