#pragma once
// The instruction sets the fast line pass's block rules are compiled for,
// and the one a run uses: the widest this processor has, unless the
// environment variable LINFUSE_KERNEL asks for a narrower one (read once,
// so that tests and benchmarks can run each form on one machine).

#include <array>
#include <string_view>

namespace linfuse {

// Narrowest first. Widest stands for the run's choice.
//   Sse2:       what every x86-64 has; popcount in software
//   Sse2Popcnt: the same with the popcount instruction
//   Avx2:       32 bytes at a time, with popcount and the bit instructions
//   Avx512:     64 bytes at a time; compress writes a block's kept
//               characters in one step
enum class LineKernel { Widest, Sse2, Sse2Popcnt, Avx2, Avx512 };

inline constexpr std::array<LineKernel, 4> LineKernels = {LineKernel::Sse2, LineKernel::Sse2Popcnt, LineKernel::Avx2,
                                                          LineKernel::Avx512};

// "sse2", "sse2-popcnt", "avx2", "avx512" (the values LINFUSE_KERNEL takes);
// "widest" for Widest.
std::string_view LineKernelName(LineKernel kernel);

// Whether this build has the form and this processor its instructions.
bool LineKernelSupported(LineKernel kernel);

// The kernel to run for a request: the requested one if the processor has
// it; for one it lacks, the widest it has that is narrower; for Widest, the
// widest it has.
LineKernel ChooseLineKernel(LineKernel requested);

// What Widest resolves to: ChooseLineKernel(RequestedLineKernel()), once.
LineKernel ChosenLineKernel();

// The kernel LINFUSE_KERNEL names, when it names one; Widest otherwise (no
// variable, or a name that is none of the four).
LineKernel RequestedLineKernel();

}  // namespace linfuse
