/*
 * Looks for the first reason to refuse a name and returns it as text, so an empty optional means
 * the name passed.
 */
#include "platform/core/FileName.h"

namespace nw {

std::optional<std::string> CheckPlainFileName(std::string_view name) {
    if (name.empty()) {
        return "empty file name";
    }
    if (name == "." || name == "..") {
        return "file name '" + std::string(name) + "' names a folder, not a file";
    }
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '/' || c == '\\') {
            return "file name '" + std::string(name) + "' has a path separator at character " +
                   std::to_string(i) + "; only names directly in the folder are allowed";
        }
        // A string_view can carry a NUL, but a C file call stops there: "a\0b" would open "a".
        if (c == '\0') {
            return "file name has a NUL character at character " + std::to_string(i);
        }
    }
    return std::nullopt;
}

}  // namespace nw
