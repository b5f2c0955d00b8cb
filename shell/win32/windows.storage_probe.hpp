// Trying whether a folder can keep what the web engine writes into it.
#pragma once

#include <string>

#include "core/profile/storage_notice.hpp"

namespace shell::win32 {

// Writes a small file into `folder` through to the disk and removes it again, and reads the
// free space of the folder's drive that this user may fill (quotas included). Leaves nothing
// behind.
StorageProbe probe_storage(const std::wstring& folder);

}  // namespace shell::win32
