/*
 * Converts ad results to names and back through one shared table.
 */
#include "platform/core/ShowResult.h"

#include <array>
#include <cassert>

namespace nw {
namespace {

// Indexed by the enum's value, so the order must match ShowResult: index 1 is Skipped.
constexpr std::array<std::string_view, 3> kNames = {"finished", "skipped", "failed"};

}  // namespace

std::string_view ShowResultName(ShowResult result) {
    const auto index = static_cast<std::size_t>(result);
    assert(index < kNames.size());
    return kNames[index];
}

std::optional<ShowResult> ParseShowResult(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            return static_cast<ShowResult>(i);
        }
    }
    // Matching is exact, so "Finished" gives none.
    return std::nullopt;
}

}  // namespace nw
