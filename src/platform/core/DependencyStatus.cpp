/*
 * Uses the enum's value as an index into a table of log names, so the table must keep the enum's
 * order: UnavailableMissing is 3 and picks the fourth entry.
 */
#include "platform/core/DependencyStatus.h"

#include <array>
#include <cassert>

namespace nw {
namespace {

constexpr std::array<std::string_view, 8> kNames = {
    "Available",           "UnavailableDisabled",   "UnavailableInvalid",
    "UnavailableMissing",  "UnavailablePermission", "UnavailableUpdateRequired",
    "UnavailableUpdating", "UnavailableOther"};

}  // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
    const auto index = static_cast<std::size_t>(status);
    assert(index < kNames.size());
    return kNames[index];
}

}  // namespace nw
