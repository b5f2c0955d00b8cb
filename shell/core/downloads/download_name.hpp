// File names for downloads. The name comes from the page (its Content-Disposition header, its
// link's download attribute, the last part of its address), so it is read as untrusted text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace shell {

// Names never get longer than this many bytes of UTF-8, which leaves room below every file
// system's limit of 255 for a suffix such as " (12)" or a partial file's ending.
inline constexpr std::size_t max_download_name_bytes = 240;

// A name that is safe to save under in any folder: only the part after the last "/" or "\"
// counts; ill-formed UTF-8, control and direction-changing characters and the characters that
// Windows forbids in names (<>:"|?*) become "_"; spaces and dots at either end go (no hidden
// file, no "." or "..", nothing Windows would strip); a name that Windows reserves for a device
// (CON, NUL, COM1, ...) gets a leading "_"; a name that is too long is shortened in its stem,
// keeping its extension. Nothing left gives "download".
std::string safe_file_name(std::string_view suggested);

// The `number`th alternative of a safe name: "report (2).csv" for "report.csv", "notes (2)"
// for "notes", still within the length limit.
std::string numbered_file_name(std::string_view name, int number);

}  // namespace shell
