// Reads the version information of an executable through the Windows version functions and
// prints what they report, one "key=value" line each, for tests under Wine. Without an
// argument it reads its own file. Exit code 0 when every query could be made, 1 otherwise.
//
// It also reports which Common Controls this process got: the probe carries the client's
// manifest, and version 6 is loaded only if Windows accepted that manifest.
#include <shlwapi.h>
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

std::string to_utf8(const wchar_t* text, int length) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  if (size > 0) {
    WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
  }
  return out;
}

std::wstring own_path() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) {
      return {};
    }
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

std::wstring widen(const char* text) {
  const int size = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  std::wstring out(static_cast<std::size_t>(size > 0 ? size : 1), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text, -1, out.data(), size);
  out.resize(out.size() - 1);
  return out;
}

void print_version(const char* key, DWORD ms, DWORD ls) {
  std::printf("%s=%lu.%lu.%lu.%lu\n", key, static_cast<unsigned long>(HIWORD(ms)),
              static_cast<unsigned long>(LOWORD(ms)), static_cast<unsigned long>(HIWORD(ls)),
              static_cast<unsigned long>(LOWORD(ls)));
}

// Which comctl32.dll this process's activation context loads: version 6 comes from the
// side-by-side store (a folder named after the Common Controls assembly and its version),
// the older one from the system folder. DllGetVersion cannot tell them apart under Wine.
void print_common_controls_module() {
  HMODULE comctl32 = LoadLibraryW(L"comctl32.dll");
  std::wstring path(MAX_PATH * 4, L'\0');
  const DWORD length =
      comctl32 ? GetModuleFileNameW(comctl32, path.data(), static_cast<DWORD>(path.size())) : 0;
  if (length == 0 || length >= path.size()) {
    std::printf("comctl32.path absent\n");
    return;
  }
  std::printf("comctl32.path=%s\n", to_utf8(path.data(), static_cast<int>(length)).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  print_common_controls_module();
  const std::wstring path = argc > 1 ? widen(argv[1]) : own_path();
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
  if (size == 0) {
    std::fprintf(stderr, "GetFileVersionInfoSizeW failed: %lu\n", GetLastError());
    return 1;
  }
  std::vector<unsigned char> block(size);
  if (!GetFileVersionInfoW(path.c_str(), 0, size, block.data())) {
    std::fprintf(stderr, "GetFileVersionInfoW failed: %lu\n", GetLastError());
    return 1;
  }

  void* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(block.data(), L"\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO)) {
    std::fprintf(stderr, "no fixed file information\n");
    return 1;
  }
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
  std::printf("fixed.signature=%08lx\n", fixed->dwSignature);
  std::printf("fixed.struc_version=%08lx\n", fixed->dwStrucVersion);
  print_version("fixed.file_version", fixed->dwFileVersionMS, fixed->dwFileVersionLS);
  print_version("fixed.product_version", fixed->dwProductVersionMS, fixed->dwProductVersionLS);
  std::printf("fixed.flags_mask=%lx\n", fixed->dwFileFlagsMask);
  std::printf("fixed.flags=%lx\n", fixed->dwFileFlags);
  std::printf("fixed.os=%08lx\n", fixed->dwFileOS);
  std::printf("fixed.type=%lx\n", fixed->dwFileType);
  std::printf("fixed.subtype=%lx\n", fixed->dwFileSubtype);
  std::printf("fixed.date=%lx.%lx\n", fixed->dwFileDateMS, fixed->dwFileDateLS);

  if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &value, &length)) {
    std::fprintf(stderr, "no translation list\n");
    return 1;
  }
  const auto* pairs = static_cast<const WORD*>(value);
  std::printf("translations=%u\n", length / 4);
  for (UINT i = 0; i + 1 < length / 2; i += 2) {
    std::printf("translation=%04x %04x\n", pairs[i], pairs[i + 1]);
  }

  // The strings a file's properties show, plus one the image must not carry.
  for (const wchar_t* key : {L"CompanyName", L"FileDescription", L"FileVersion", L"ProductName",
                             L"ProductVersion", L"LegalCopyright", L"OriginalFilename"}) {
    const std::wstring query = std::wstring(L"\\StringFileInfo\\000004b0\\") + key;
    const std::string name = to_utf8(key, static_cast<int>(wcslen(key)));
    if (VerQueryValueW(block.data(), query.c_str(), &value, &length) && length > 0) {
      // length counts the terminating NUL; print without it.
      std::printf(
          "string.%s=%s\n", name.c_str(),
          to_utf8(static_cast<const wchar_t*>(value), static_cast<int>(length - 1)).c_str());
    } else {
      std::printf("string.%s absent\n", name.c_str());
    }
  }
  return 0;
}
