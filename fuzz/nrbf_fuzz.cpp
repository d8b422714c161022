// Feeds arbitrary bytes to both stored-file readers. Whatever decodes must survive a round
// trip: write it, read that back, and write again to the same bytes. Bytes are compared rather
// than records because a NaN field never equals itself.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "level/LevelFile.h"
#include "progress/ProgressFile.h"

namespace {

template <class Read, class Write>
void CheckRoundTrip(std::span<const std::byte> input, Read read, Write write, const char* kind) {
    auto decoded = read(input);
    if (!decoded) {
        if (decoded.error().offset > input.size()) {
            std::fprintf(stderr, "%s: error offset past the input\n", kind);
            std::abort();
        }
        return;
    }
    const auto first = write(*decoded, "fuzz");
    auto again = read(first);
    if (!again) {
        std::fprintf(stderr, "%s: own output does not read back: %s\n", kind,
                     again.error().ToString().c_str());
        std::abort();
    }
    if (write(*again, "fuzz") != first) {
        std::fprintf(stderr, "%s: round trip changed the record\n", kind);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::byte> input(reinterpret_cast<const std::byte*>(data), size);
    CheckRoundTrip(
        input, [](auto bytes) { return nw::ReadLevel(bytes); },
        [](const auto& level, auto name) { return nw::WriteLevel(level, name); }, "level");
    CheckRoundTrip(
        input, [](auto bytes) { return nw::ReadPlayerData(bytes); },
        [](const auto& player, auto name) { return nw::WritePlayerData(player, name); },
        "progress");
    return 0;
}
