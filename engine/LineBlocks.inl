// The block rules of the fast line pass and the loop that applies them.
// FastLinePass.cpp includes this once for each instruction set, inside a
// namespace that supplies the functions that differ between them:
//   template <bool KeepLetters> Classes Classify(const char* block, char lead);
//   Mask Continuations(const char* block);
//   std::int64_t DroppedLetters(std::string_view bytes);
//   int DroppedInBlock(const char* block);  // DroppedLetters of one block
//   struct DroppedCount;  // Add(block) adds its DroppedInBlock, Take() takes the
//                         // sum; at most MostBlocks blocks between Takes
//   char* Emit(char* out, const char* block, Mask keep, Mask pad, Mask ends,
//              std::size_t lineEndLength);
//   constexpr bool WritesWithoutBranches;  // Emit takes no branch for a block with
//                                          // at most one line end
//   Mask AfterLast(Mask m);  // the bits above the last of m; all when m has none
// Emit writes the kept characters in order, each pad CR as a blank, and the
// line end before each CR of ends; it may write up to 64 bytes past them.

// Emit, with each kept tab of tabs written as its blanks (their numbers in
// order).
[[gnu::always_inline]] inline char* EmitTabsAsBlanks(char* out, const char* block, Mask keep, Mask pad, Mask ends,
                                                     Mask tabs, const std::uint8_t* blanks, std::size_t lineEndLength) {
    for (Mask m = tabs; m != 0; m &= m - 1) {
        const Mask before = Lowest(m) - 1;
        out = Emit(out, block, keep & before, pad & before, ends & before, lineEndLength);
        std::memcpy(out, TabBlanks.data(), MaxTabStop);
        out += *blanks++;
        const Mask done = before | Lowest(m);
        keep &= ~done;
        pad &= ~done;
        ends &= ~done;
    }
    return Emit(out, block, keep, pad, ends, lineEndLength);
}

// The multiple of 100 among the taken positions after at, if any (at most
// one falls in a block).
[[gnu::always_inline]] inline void ReportHundred(ProgressObserver* progress, std::size_t at, std::size_t taken) {
    if (progress && (at / 100 + 1) * 100 <= at + taken)
        progress->ProgressValue(static_cast<double>((at / 100 + 1) * 100));
}

// One block of 64 characters, written at out; the end of what it wrote, or
// null, having changed nothing, when the block needs the character rules.
// The 64 characters after the block must be readable, and MostOut bytes
// writable at out. taken: the bytes the block took, 64 but for a character
// the block's end cuts (KeepLetters).
// Usual: the caller keeps the counters off their limits
// (BlockState::BlocksBeforeLimits), and a block with a tab is left (null)
// to the other form, whose walks across tabs would crowd the registers.
// dropped counts the letters the block drops, when they are counted.
// Tail: only the bits of valid are the text's, the bytes after them (still
// readable) are read as no characters; a letter beyond ASCII among them
// leaves the block to the character rules, and the caller counts the
// dropped ones.
template <ReturnMode Mode, bool KeepLetters, bool Usual, bool Tail = false>
[[gnu::always_inline]] inline char* Block(const char* block, const BlockPlan& plan, BlockState& s,
                                          DroppedCount& dropped, char* out, std::size_t& taken, Mask valid = ~Mask{0}) {
    Classes c = Classify<KeepLetters>(block, plan.lead);
    if constexpr (Tail) {
        if (c.high & valid) return nullptr;
        c.printable &= valid;
        c.space &= valid;
        c.cr &= valid;
        c.lead &= valid;
        c.high = 0;
        c.tab &= valid;
    }
    if (Usual && c.tab != 0) return nullptr;
    const Mask S = c.space, R = c.cr, T = Usual ? 0 : c.tab;
    if (!Usual && (T != 0 ? plan.tabStop == 0 || s.NearLimits(static_cast<std::int32_t>(BlockSize) * plan.tabStop)
                          : s.NearLimits()))
        return nullptr;

    Mask P = c.printable;
    // Bits that count a column, and those that count a second one.
    Mask columns = P | S, wide = 0;
    if constexpr (KeepLetters) {
        if (c.high != 0) {
            if (plan.leadAbove) return nullptr;
            const Mask cont = Continuations(block);
            const Mask known = TwoByteLetters(block, c.high & ~cont, plan.twoByteColumns, columns, wide);
            if (!Letters(block, c.high, cont, known, P, columns, wide, taken, plan.twoByteColumns)) return nullptr;
        }
    } else {
        if (!Tail && plan.countDropped) dropped.Add(block);
    }
    // A tab takes the columns up to the next stop: across a block with tabs
    // the columns go tab by tab. Only CrZone needs them before the last CR.
    Mask shortEnds = 0;
    std::int64_t inputColumn = 0;
    if (T != 0) {
        const ColumnTail tail =
            Mode == ReturnMode::CrZone ? ColumnTail{~Mask{0}, s.inputColumn} : TailAfter(R, s.inputColumn);
        inputColumn = InputColumnAcrossTabs<KeepLetters>(tail.from, columns & tail.bits, wide & tail.bits,
                                                         T & tail.bits, R & tail.bits, plan, shortEnds);
    }
    const Mask text = P | S | T;
    const Mask trimmed = c.lead | (S & plan.trimSpace) | (plan.trimTab ? T : 0);
    const Mask firsts = text & ~trimmed;  // characters that end a line start
    // The line-start flag, also the empty-line flag: from each CR (and the
    // carried flag) up to the first character output or collapsed.
    const Mask lineStart = Spans(((R << 1) | Bit0(s.lineStart)) & ~firsts, firsts);
    const Mask shown = text & ~lineStart;  // output or collapsed

    Mask pad = 0, ends = 0;  // CRs that become a pad space, CRs that become a line end
    if constexpr (Mode == ReturnMode::CrKeepAll) {
        ends = R;
    } else if constexpr (Mode == ReturnMode::CrDeleteAll) {
        pad = R;
    } else if constexpr (Mode == ReturnMode::TwoCrTwoCr) {
        pad = R & ~lineStart;
    } else if constexpr (Mode == ReturnMode::CrZone) {
        ends = T != 0 ? shortEnds : ShortLineEnds(s.inputColumn, columns, wide, R, plan.zone);
        pad = R & ~ends;
    }
    pad &= plan.pad;

    // The space flag: set by a space output or collapsed and by a pad space,
    // cleared by any other character output and by a CR without a pad.
    const Mask clears = ((P | T) & shown) | (R & ~pad);
    const Mask spaceFlag = Spans((S & shown) | pad | (Bit0(s.spaceFlag) & ~clears), clears);
    const Mask collapsed = S & shown & ((spaceFlag << 1) | Bit0(s.spaceFlag)) & plan.collapse;
    const Mask keep = (shown & ~collapsed) | pad;
    if constexpr (Mode == ReturnMode::TwoCrTwoCr) {
        // A blank line ends a paragraph when anything that takes a column
        // was output since the last paragraph break: the output column is
        // not 0 there.
        const Mask blank = R & lineStart;
        const bool written = s.outputColumn != 0;
        const Mask wrote = KeepLetters ? keep & (columns | pad | T) : keep;
        const Mask outputSince = Spans(wrote | (Bit0(written) & ~blank), blank);
        ends = blank & ((outputSince << 1) | Bit0(written));
    }

    // Each kept tab is a tab, or with TabToSpaces the blanks up to its stop.
    const Mask keptTabs = keep & T;
    std::uint8_t blanks[BlockSize];
    std::int64_t outputColumn = 0;
    if (T != 0) {
        // Written as blanks, each kept tab's width counts; else only the
        // column after the last line end.
        const ColumnTail tail =
            plan.tabToSpaces ? ColumnTail{~Mask{0}, s.outputColumn} : TailAfter(ends, s.outputColumn);
        const Mask counted = (KeepLetters ? keep & (columns | pad) : keep & ~T) & tail.bits;
        outputColumn = OutputColumnAcrossTabs<KeepLetters>(tail.from, counted, keep & wide & tail.bits,
                                                           keptTabs & tail.bits, ends & tail.bits, plan, blanks);
    }
    if (keptTabs != 0 && plan.tabToSpaces)
        out = EmitTabsAsBlanks(out, block, keep, pad, ends, keptTabs, blanks, plan.lineEndLength);
    else out = Emit(out, block, keep, pad, ends, plan.lineEndLength);
    if constexpr (KeepLetters) {
        if (taken > BlockSize) {
            std::memcpy(out, block + BlockSize, taken - BlockSize);
            out += taken - BlockSize;
        }
    }
    // The columns of the bits of m that are read, and of those that are output.
    const auto read = [&](Mask m) {
        if constexpr (KeepLetters) return std::popcount(columns & m) + std::popcount(wide & m);
        else return std::popcount(text & m);
    };
    const auto output = [&](Mask m) {
        if constexpr (KeepLetters) return std::popcount(keep & (columns | pad) & m) + std::popcount(keep & wide & m);
        else return std::popcount(keep & m);
    };
    s.linesIn += std::popcount(R);
    s.linesOut += plan.linesPerEnd * std::popcount(ends);
    if (T != 0) {
        s.outputColumn = static_cast<std::int32_t>(outputColumn);
        s.inputColumn = static_cast<std::int32_t>(inputColumn);
    } else if constexpr (WritesWithoutBranches) {
        // Whether a block has a CR or a line end is hard to foresee.
        s.outputColumn = (ends != 0 ? 0 : s.outputColumn) + output(AfterLast(ends));
        s.inputColumn = (R != 0 ? 0 : s.inputColumn) + read(AfterLast(R));
    } else {
        // The writes branch on each run anyway: fewer instructions win.
        s.outputColumn = ends != 0 ? output(AfterLast(ends)) : s.outputColumn + output(~Mask{0});
        s.inputColumn = R != 0 ? read(AfterLast(R)) : s.inputColumn + read(~Mask{0});
    }
    s.lineStart = ((lineStart | R) >> 63) != 0;
    s.spaceFlag = (spaceFlag >> 63) != 0;
    return out;
}

// Where a stretch of usual blocks ends (a block that is not one, the
// counters near their limits, too little room, or the last block), and the
// end of what they wrote.
struct BlocksStop {
    std::size_t p;
    char* out;
};

// The blocks from p while they need no tab, keep the counters off their
// limits and have room before reach, up to last (the last block start);
// where they stop. A loop of its own, without the walks across tabs and
// the character rules, so that the compiler can keep the state and the
// constants in registers.
template <ReturnMode Mode, bool KeepLetters>
[[gnu::noinline]] BlocksStop UsualBlocks(const char* text, std::size_t p, std::size_t last, const BlockPlan& options,
                                         BlockState& state, char* out, const char* reach, ProgressObserver* progress,
                                         std::size_t offset) {
    // Copies, which the writes at out cannot touch (as far as the compiler knows).
    const BlockPlan plan = options;
    BlockState s = state;
    DroppedCount dropped;
    // The blocks go in runs that can reach neither the counters' limits nor
    // the end of the room (a block moves out by less than MostOut), nor
    // overflow the count of dropped letters, nor pass the last block: a
    // block takes 64 bytes, or with KeepLetters up to 3 more.
    for (bool usual = true; usual && p <= last;) {
        std::size_t run = std::min({s.BlocksBeforeLimits(), static_cast<std::size_t>(reach - out) / MostOut,
                                    DroppedCount::MostBlocks, (last - p) / BlockSize + 1});
        if (run == 0) break;
        for (; run != 0 && (!KeepLetters || p <= last); --run) {
            std::size_t taken = BlockSize;
            char* const next = Block<Mode, KeepLetters, true>(text + p, plan, s, dropped, out, taken);
            if (!next) {
                usual = false;
                break;
            }
            out = next;
            ReportHundred(progress, offset + p, taken);
            p += taken;
        }
        s.dropped += dropped.Take();
    }
    state = s;
    return {p, out};
}

template <ReturnMode Mode, bool KeepLetters>
void PassIn(std::string_view bytes, CString& result, const ConversionOptions& options, RunState& run,
            ProgressObserver* progress, std::size_t offset, bool readAhead) {
    const BlockPlan plan(options, run);
    ResultWriter out(result);
    LineRules<ResultWriter&> rules(options, run, out);
    const char* const text = bytes.data();
    const std::size_t size = bytes.size();
    // The character rules from p up to end, or just past it for a character
    // that end cuts; where they stop.
    const auto steps = [&](std::size_t from, std::size_t end) {
        if constexpr (KeepLetters) {
            return LetterSteps(text, from, end, size, rules, progress, offset);
        } else {
            Steps(text, from, end, rules, progress, offset);
            return end;
        }
    };
    // Without KeepLetters the blocks count the letters among the bytes they
    // drop; those the character rules read are counted here.
    const auto countDropped = [&](std::size_t from, std::size_t end) {
        if constexpr (!KeepLetters) {
            if (plan.countDropped) run.DroppedLetters += DroppedLetters(bytes.substr(from, end - from));
        }
    };
    char* o = out.Room(size + MostOut);  // the usual output fits in one room
    char* reach = out.Reach(o);
    BlockState s(run);
    // A block reads the 64 bytes after it; it takes at most the 3 more of a
    // character that its end cuts, which must be the text's.
    const std::size_t after = readAhead ? (KeepLetters ? 3 : 0) : BlockSize;
    std::size_t p = 0;
    while (p + BlockSize + after <= size) {
        const BlocksStop stop =
            UsualBlocks<Mode, KeepLetters>(text, p, size - BlockSize - after, plan, s, o, reach, progress, offset);
        p = stop.p;
        o = stop.out;
        if (p + BlockSize + after > size) break;
        if (static_cast<std::size_t>(reach - o) < MostOut) {
            out.MoveTo(o);
            o = out.Room(MostOut);
            reach = out.Reach(o);
        }
        std::size_t taken = BlockSize;
        DroppedCount dropped;
        char* const next = static_cast<std::size_t>(reach - o) >= MostOut
                               ? Block<Mode, KeepLetters, false>(text + p, plan, s, dropped, o, taken)
                               : nullptr;
        s.dropped += dropped.Take();
        if (!next) {
            // The character rules work on the pass's own state and writer.
            s.Store(run);
            out.MoveTo(o);
            countDropped(p, p + BlockSize);
            p = steps(p, p + BlockSize);
            s = BlockState(run);
            o = out.Room(MostOut);
            reach = out.Reach(o);
            continue;
        }
        o = next;
        ReportHundred(progress, offset + p, taken);
        p += taken;
    }
    const std::size_t rest = p;  // its dropped letters are counted after the state is stored
    if (readAhead && p < size && size - p <= BlockSize) {
        // The text's last bytes as one block of fewer characters: a text
        // of many short ones would spend much of its time in the character
        // rules otherwise.
        if (static_cast<std::size_t>(reach - o) < MostOut) {
            out.MoveTo(o);
            o = out.Room(MostOut);
            reach = out.Reach(o);
        }
        std::size_t taken = BlockSize;
        DroppedCount none;
        const Mask valid = ~Mask{0} >> (BlockSize - (size - p));
        char* const next = static_cast<std::size_t>(reach - o) >= MostOut
                               ? Block<Mode, KeepLetters, false, true>(text + p, plan, s, none, o, taken, valid)
                               : nullptr;
        if (next) {
            o = next;
            ReportHundred(progress, offset + p, size - p);
            p = size;
        }
    }
    s.Store(run);
    out.MoveTo(o);
    countDropped(rest, size);
    steps(p, size);
    out.Finish();
}

// Each return mode has block rules of its own, and so has KeepLetters.
template <bool KeepLetters>
void PassAs(std::string_view bytes, CString& result, const ConversionOptions& options, RunState& run,
            ProgressObserver* progress, std::size_t offset, bool readAhead) {
    const auto pass = [&](auto mode) {
        PassIn<decltype(mode)::value, KeepLetters>(bytes, result, options, run, progress, offset, readAhead);
    };
    switch (options.Mode) {
        case ReturnMode::CrKeepAll: return pass(std::integral_constant<ReturnMode, ReturnMode::CrKeepAll>());
        case ReturnMode::CrDeleteAll: return pass(std::integral_constant<ReturnMode, ReturnMode::CrDeleteAll>());
        case ReturnMode::TwoCrTwoCr: return pass(std::integral_constant<ReturnMode, ReturnMode::TwoCrTwoCr>());
        case ReturnMode::CrZone: return pass(std::integral_constant<ReturnMode, ReturnMode::CrZone>());
        case ReturnMode::None: return pass(std::integral_constant<ReturnMode, ReturnMode::None>());
    }
}

void Pass(std::string_view bytes, CString& result, const ConversionOptions& options, RunState& run,
          ProgressObserver* progress, std::size_t offset, bool readAhead) {
    if (options.KeepLetters) return PassAs<true>(bytes, result, options, run, progress, offset, readAhead);
    PassAs<false>(bytes, result, options, run, progress, offset, readAhead);
}
