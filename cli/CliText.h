#pragma once
// Line ends between the outside world and the engine. The engine ends a line
// on CR and drops every LF; files and pipes end lines with LF, CR LF or CR.
// All three work in place on the text, one memchr scan each.

#include <string>
#include <string_view>

namespace linfuse::cli {

// Each LF that does not follow a CR becomes a CR, so that LF-only text still
// breaks its lines; the LF of a CR LF pair stays for the engine to drop.
void EndLinesWithCr(std::string& text);

// The text without a UTF-8 byte-order mark at its start.
std::string_view WithoutByteOrderMark(std::string_view text);

// Each CR LF pair becomes a LF; any other CR stays.
void CrLfToLf(std::string& text);

}  // namespace linfuse::cli
