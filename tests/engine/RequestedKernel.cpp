// The fast-form tests run once more under each kernel that LINFUSE_KERNEL
// names (tests/engine/CMakeLists.txt). Under one this processor lacks, the
// run would only repeat a narrower kernel's: every test is skipped instead.
#include "LineKernel.h"

#include <gtest/gtest.h>

#include <string>

namespace linfuse::test {
namespace {

class RequestedKernel : public ::testing::Environment {
public:
    void SetUp() override {
        const LineKernel requested = RequestedLineKernel();
        if (requested != LineKernel::Widest && !LineKernelSupported(requested))
            GTEST_SKIP() << "this processor has no " << std::string(LineKernelName(requested)) << " kernel";
    }
};

[[maybe_unused]] ::testing::Environment* const requestedKernel =
    ::testing::AddGlobalTestEnvironment(new RequestedKernel);

}  // namespace
}  // namespace linfuse::test
