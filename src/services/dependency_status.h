#pragma once
// The outcome of the analytics dependency check.
namespace services {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther
};

// The enumerator's own name, e.g. "UnavailableMissing".
const char* DependencyStatusName(DependencyStatus status);

}  // namespace services
