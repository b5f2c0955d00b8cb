#include "win32/windows.storage_probe.hpp"

#include <windows.h>

#include <array>

#include "win32/windows.error_text.hpp"

namespace shell::win32 {
namespace {

// One page: a drive that cannot hold a page more cannot hold the engine's next write.
constexpr DWORD probe_size = 4096;

// Empty when the file was written, flushed and removed, else the system's text.
std::string write_and_remove(const std::wstring& path) {
  // Write-through, so that a drive that takes the data into its cache but cannot keep it
  // says so here.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_WRITE_THROUGH, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return os_error_text(GetLastError());
  const std::array<char, probe_size> zeros{};
  DWORD code = ERROR_SUCCESS;
  DWORD written = 0;
  if (!WriteFile(file, zeros.data(), probe_size, &written, nullptr))
    code = GetLastError();
  else if (written != probe_size)
    code = ERROR_DISK_FULL;
  if (code == ERROR_SUCCESS && !FlushFileBuffers(file))
    code = GetLastError();
  CloseHandle(file);
  if (!DeleteFileW(path.c_str()) && code == ERROR_SUCCESS)
    code = GetLastError();
  return code == ERROR_SUCCESS ? std::string() : os_error_text(code);
}

}  // namespace

StorageProbe probe_storage(const std::wstring& folder) {
  StorageProbe probe;
  probe.failure = write_and_remove(folder + L"\\.write-probe");
  probe.written = probe.failure.empty();
  ULARGE_INTEGER available{};
  if (GetDiskFreeSpaceExW(folder.c_str(), &available, nullptr, nullptr))
    probe.free_bytes = available.QuadPart;
  return probe;
}

}  // namespace shell::win32
