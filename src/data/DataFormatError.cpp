/*
 * Builds the exception's message from its three parts and keeps a copy of each.
 */
#include "data/DataFormatError.h"

namespace murkhold {
namespace {
std::string Compose(std::string_view resource, std::string_view location, std::string_view problem) {
    std::string s(resource);
    // An empty location drops its separator too, which leaves "resource: problem" without a
    // doubled colon.
    if (!location.empty()) s.append(": ").append(location);
    s.append(": ").append(problem);
    return s;
}
} // namespace

DataFormatError::DataFormatError(std::string_view resource, std::string_view location,
                                 std::string_view problem)
    : std::runtime_error(Compose(resource, location, problem)), mResource(resource), mLocation(location),
      mProblem(problem) {}

} // namespace murkhold
