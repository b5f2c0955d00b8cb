// The user's known folders (local application data, downloads, profile) and folder creation with
// all missing parents.
#pragma once

#include <expected>
#include <string>

#include "core/error.hpp"

namespace shell::win32 {

// FOLDERID_LocalAppData, no flags, no access token.
std::expected<std::wstring, Error> local_app_data_folder();

// FOLDERID_Downloads and FOLDERID_Profile, likewise.
std::expected<std::wstring, Error> downloads_folder();
std::expected<std::wstring, Error> profile_folder();

// Creates `path` and every missing parent; an existing folder is success. The error carries the
// operating system's description.
std::expected<void, Error> create_folder_tree(const std::wstring& path);

}  // namespace shell::win32
