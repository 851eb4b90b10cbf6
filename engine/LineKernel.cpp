#include "LineKernel.h"

#include <cstdlib>

namespace linfuse {

std::string_view LineKernelName(LineKernel kernel) {
    switch (kernel) {
        case LineKernel::Widest: break;
        case LineKernel::Sse2: return "sse2";
        case LineKernel::Sse2Popcnt: return "sse2-popcnt";
        case LineKernel::Avx2: return "avx2";
        case LineKernel::Avx512: return "avx512";
    }
    return "widest";
}

bool LineKernelSupported(LineKernel kernel) {
#if defined(__x86_64__) && defined(__GNUC__)
    switch (kernel) {
        case LineKernel::Widest:
        case LineKernel::Sse2: return true;
        case LineKernel::Sse2Popcnt: return __builtin_cpu_supports("popcnt");
        case LineKernel::Avx2:
            return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2") &&
                   __builtin_cpu_supports("popcnt");
        case LineKernel::Avx512:
            // Its form uses lzcnt too, which every processor with AVX-512 has
            // (and which not every compiler can ask about).
            return __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi") &&
                   __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("avx512bitalg") &&
                   __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
    }
    return false;
#else
    // Elsewhere the one form is the portable one, built for the target.
    return kernel == LineKernel::Widest || kernel == LineKernel::Sse2;
#endif
}

LineKernel RequestedLineKernel() {
    static const LineKernel requested = [] {
        const char* value = std::getenv("LINFUSE_KERNEL");
        if (value)
            for (const LineKernel kernel : LineKernels)
                if (LineKernelName(kernel) == value) return kernel;
        return LineKernel::Widest;
    }();
    return requested;
}

LineKernel ChooseLineKernel(LineKernel requested) {
    LineKernel best = LineKernel::Sse2;
    for (const LineKernel kernel : LineKernels) {
        if (requested != LineKernel::Widest && kernel > requested) break;
        if (LineKernelSupported(kernel)) best = kernel;
    }
    return best;
}

LineKernel ChosenLineKernel() {
    static const LineKernel chosen = ChooseLineKernel(RequestedLineKernel());
    return chosen;
}

}  // namespace linfuse
