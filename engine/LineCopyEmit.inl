// Writing a block's kept characters by copying their runs, for the forms
// without a compress instruction.

constexpr bool WritesWithoutBranches = false;

// Without bzhi in every form: the bit above the last, shifted up.
[[gnu::always_inline]] inline Mask AfterLast(Mask m) { return Above(Last(m | 1)) | Bit0(m == 0); }

// Copies the runs of kept characters, each as a whole 64-byte stretch of
// which the cursor takes only the run.
[[gnu::always_inline]] inline char* CopyRuns(char* out, const char* block, Mask keep) {
    while (keep != 0) {
        const int first = std::countr_zero(keep);
        const int length = std::countr_one(keep >> first);
        std::memcpy(out, block + first, BlockSize);
        out += length;
        keep &= keep + Lowest(keep);  // drops the run
    }
    return out;
}

[[gnu::always_inline]] inline char* Emit(char* out, const char* block, Mask keep, Mask pad, Mask ends,
                                         std::size_t lineEndLength) {
    char* o = out;
    Mask rest = keep;
    for (Mask e = ends; e != 0; e &= e - 1) {
        const Mask before = rest & (Lowest(e) - 1);
        o = CopyRuns(o, block, before);
        rest &= ~before;
        std::memcpy(o, "\r\n\r\n", 4);
        o += lineEndLength;
    }
    o = CopyRuns(o, block, rest);
    // The runs copied each pad CR as it stands; it becomes the blank.
    for (Mask m = pad; m != 0; m &= m - 1) {
        const Mask before = Lowest(m) - 1;
        out[static_cast<std::size_t>(std::popcount(keep & before)) +
            lineEndLength * static_cast<std::size_t>(std::popcount(ends & before))] = ' ';
    }
    return o;
}
