// Whether the user is told that the data folder cannot keep what pages store, and in which
// words. The engine itself says nothing when its writes fail (a full disk, a read-only folder):
// pages go on as if everything were kept and the user finds it gone at the next start. So the
// backend tries the folder once at start and this decides what the user reads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/ui_language/ui_language.hpp"

namespace shell {

// Below this much free space a session's cookies, storage and their journals may not fit.
inline constexpr std::uint64_t min_free_bytes = 8u * 1024 * 1024;

// What the backend found when it wrote, synced and removed a small file in the profile folder
// and asked for the free space of its file system.
struct StorageProbe {
  bool written = false;
  std::string failure;                      // the system's text when it was not written
  std::optional<std::uint64_t> free_bytes;  // for this user; nullopt when the system did not say
};

struct StorageNotice {
  std::string title;
  std::string text;
};

// Nothing when the folder took the file and has room (or its room is unknown). Otherwise a
// notice naming the folder (shown as valid UTF-8 even when its name is not), what is wrong and
// what the user can do; a folder that cannot be written is told even when space is left.
std::optional<StorageNotice> storage_notice(std::string_view folder, const StorageProbe& probe,
                                            UiLanguage language);

}  // namespace shell
