#include "platform/core/FileReader.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace nw {

Result<std::vector<std::byte>, std::string> ReadWholeFile(const std::filesystem::path& path) {
    const std::string shown = "'" + path.string() + "'";
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status)) {
        return Fail(shown + ": no such file");
    }
    if (!std::filesystem::is_regular_file(status)) {
        return Fail(shown + ": not a regular file");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Fail(shown + ": cannot open: " + std::strerror(errno));
    }
    // Read in chunks rather than trusting a size taken before the read: the file may change.
    std::vector<std::byte> bytes;
    char chunk[64 * 1024];
    while (in) {
        in.read(chunk, sizeof chunk);
        const auto got = static_cast<std::size_t>(in.gcount());
        const auto* first = reinterpret_cast<const std::byte*>(chunk);
        bytes.insert(bytes.end(), first, first + got);
    }
    if (in.bad()) {
        return Fail(shown + ": read failed after " + std::to_string(bytes.size()) + " bytes");
    }
    return bytes;
}

}  // namespace nw
