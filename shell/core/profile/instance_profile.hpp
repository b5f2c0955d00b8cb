// Which profile folder an instance of the client gives the web engine.
//
// The engine cannot share one profile folder between two processes: with two of them on one
// folder, the web storage of both is lost (cookies survive). So every running instance
// claims a profile folder for itself, and holds the claim until it ends:
//   - the first instance gets the data folder itself, the user's main profile;
//   - an instance started while that is claimed gets "instance-2" inside the data folder,
//     the next "instance-3", and so on; each of these is kept between runs like the main one,
//     so whatever the user does in a second window is there again the next time a second
//     window runs.
// A claim is an advisory lock that the operating system drops when the process ends, however it
// ends, so a crash never leaves a folder claimed.
#pragma once

#include <expected>
#include <functional>
#include <string>
#include <string_view>

#include "core/error.hpp"
#include "core/profile/data_folder.hpp"

namespace shell {

// More instances than this at once is no use case; the limit keeps the search finite.
inline constexpr int max_instance_profiles = 64;

// The profile folder of the n-th instance (n >= 1): the data folder itself for the first,
// "<data folder>/instance-<n>" for the others.
std::string instance_profile_folder(std::string_view data_folder, int n, PathStyle style);

enum class ClaimResult {
  claimed,  // the folder is ours until the process ends
  busy,     // another running instance holds it
};

struct InstanceProfile {
  std::string folder;
  int n = 1;
};

// Tries the profile folders in order and returns the first one that `claim` takes. `claim`
// gets the folder and its number; it makes the folder when needed, and its errors end the
// search.
std::expected<InstanceProfile, Error> claim_instance_profile(
    std::string_view data_folder, PathStyle style,
    const std::function<std::expected<ClaimResult, Error>(const std::string& folder, int n)>&
        claim);

}  // namespace shell
