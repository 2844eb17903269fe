#pragma once
#include <string>
#include <string_view>

namespace orvane {

// Converts UTF-8 to Windows-1252; a character the code page cannot hold (or a byte
// sequence that is not UTF-8) becomes '?', the code page's replacement character.
std::string VersWindows1252(std::string_view utf8);

} // namespace orvane
