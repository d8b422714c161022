#pragma once
// Text helpers for the stored encoding: checking strings read from a file, and quoting
// untrusted names safely inside error messages.

#include <string>
#include <string_view>

namespace nw::nrbf {

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);

// The text in double quotes, with anything but printable ASCII escaped as \xNN and long names
// cut short, so a hostile name cannot garble a message.
std::string QuoteForMessage(std::string_view text);

}  // namespace nw::nrbf
