// Trying whether a folder can keep what the web engine writes into it.
#pragma once

#include <string>

#include "core/profile/storage_notice.hpp"

namespace shell::gtk {

// Writes a small file into `folder`, syncs it to the disk and removes it again, and reads the
// free space of the folder's file system that this user may fill. Leaves nothing behind.
StorageProbe probe_storage(const std::string& folder);

}  // namespace shell::gtk
