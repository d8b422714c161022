#pragma once
// The outcome of the cloud SDK's dependency check.

#include <string_view>

namespace nw {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};

// The status's name as written to the log: "Available", "UnavailableDisabled", ...
std::string_view DependencyStatusName(DependencyStatus status);

}  // namespace nw
