#pragma once
// The key of a tag list position in "TagName" and "TagSet": two digits at
// least ("00", "07", "100").

#include <QString>

namespace linfuse::store {

inline QString TagKey(int position) { return QStringLiteral("%1").arg(position, 2, 10, QLatin1Char('0')); }

}  // namespace linfuse::store
