#pragma once
// Functions compiled for another instruction set than the program's own:
// every function between LINFUSE_TARGET_BEGIN(isa) and LINFUSE_TARGET_END
// gets isa (g++ and clang spell it differently). The processor's support is
// checked before any of them runs (LineKernel.cpp).

// clang-format off
#define LINFUSE_PRAGMA(x) _Pragma(#x)
#if defined(__clang__)
#define LINFUSE_TARGET_BEGIN(isa) \
    LINFUSE_PRAGMA(clang attribute push(__attribute__((target(isa))), apply_to = function))
#define LINFUSE_TARGET_END LINFUSE_PRAGMA(clang attribute pop)
#else
#define LINFUSE_TARGET_BEGIN(isa) LINFUSE_PRAGMA(GCC push_options) LINFUSE_PRAGMA(GCC target(isa))
#define LINFUSE_TARGET_END LINFUSE_PRAGMA(GCC pop_options)
#endif
// clang-format on
