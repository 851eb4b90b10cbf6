#include "RunState.h"

#include "CString.h"

namespace linfuse {

void RequestCapacity(CString& buffer, std::int32_t sizeEstimate) {
    if (buffer.Length() <= sizeEstimate) buffer.SetBufferSize(sizeEstimate, false);
}

void HandOver(CString& source, CString& result, std::int32_t sizeEstimate, PassForm form) {
    if (form == PassForm::Literal) {
        RequestCapacity(source, sizeEstimate);
        source.SetValue(result.Value());
    } else {
        source.Swap(result);
    }
    result.Clear();
}

}  // namespace linfuse
