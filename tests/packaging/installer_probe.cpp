// Helps the installer tests from inside Wine: reads a message box's text and closes it, clicks
// a control of a setup window, makes a test root certificate trusted by the machine, or judges a
// file's Authenticode signature as the WebView2 step judges a download.
//
//   installer_probe message TITLE SECONDS   waits for a message box titled TITLE (trailing spaces
//                                        aside), prints its text
//                                        as "text ..." and answers it with OK
//   installer_probe click TITLE CONTROL SECONDS
//                                        waits for a window titled TITLE with an enabled,
//                                        visible control whose id (a number) or text (without
//                                        '&') is CONTROL, and clicks it
//   installer_probe trust FILE.der          adds the certificate to the machine's Root store
//   installer_probe signature FILE SIGNER   WinVerifyTrust, the chain it built and the signer's
//                                        common name; prints "signed by SIGNER" or
//                                        "refused: WHY"
// Exit code 0 when done, 1 when nothing matched in time, the store or the signature check
// refused, 2 for wrong arguments.
#include <windows.h>

#include <wincrypt.h>

#include <cstdio>
#include <cwchar>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "win32/windows.wide_text.hpp"
#include "windows.signature.hpp"

namespace {

// The id of the text in a message box, on Windows and in Wine.
constexpr int kMessageTextId = 0xFFFF;

std::wstring text_of(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::wstring without_accelerators(std::wstring text) {
  std::wstring out;
  for (const wchar_t c : text) {
    if (c != L'&') {
      out += c;
    }
  }
  return out;
}

// NSIS ends its captions with a space.
std::wstring trimmed(std::wstring text) {
  while (!text.empty() && text.back() == L' ') {
    text.pop_back();
  }
  return text;
}

struct Search {
  std::wstring title;
  std::wstring control;  // a number or a text
  HWND window = nullptr;
  HWND found = nullptr;
};

bool matches(HWND child, const std::wstring& control) {
  if (!IsWindowVisible(child) || !IsWindowEnabled(child)) {
    return false;
  }
  wchar_t* end = nullptr;
  const long id = std::wcstol(control.c_str(), &end, 10);
  if (end != control.c_str() && *end == L'\0') {
    return GetDlgCtrlID(child) == id;
  }
  return without_accelerators(text_of(child)) == control;
}

BOOL CALLBACK visit_child(HWND child, LPARAM data) {
  auto& search = *reinterpret_cast<Search*>(data);
  if (matches(child, search.control)) {
    search.found = child;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK visit_window(HWND window, LPARAM data) {
  auto& search = *reinterpret_cast<Search*>(data);
  if (!IsWindowVisible(window) || trimmed(text_of(window)) != search.title) {
    return TRUE;
  }
  EnumChildWindows(window, visit_child, data);
  if (search.found != nullptr) {
    search.window = window;
    return FALSE;
  }
  return TRUE;
}

bool wait_for(Search& search, double seconds) {
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000);
  do {
    search.found = nullptr;
    EnumWindows(visit_window, reinterpret_cast<LPARAM>(&search));
    if (search.found != nullptr) {
      return true;
    }
    Sleep(100);
  } while (GetTickCount64() < deadline);
  return false;
}

std::string utf8(const std::wstring& text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                      nullptr, nullptr);
  return out;
}

int trust(const wchar_t* path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<char> der{std::istreambuf_iterator<char>(file), {}};
  HCERTSTORE store =
      CertOpenStore(CERT_STORE_PROV_SYSTEM_W, 0, 0, CERT_SYSTEM_STORE_LOCAL_MACHINE, L"Root");
  const bool added = store != nullptr && !der.empty() &&
                     CertAddEncodedCertificateToStore(
                         store, X509_ASN_ENCODING, reinterpret_cast<const BYTE*>(der.data()),
                         static_cast<DWORD>(der.size()), CERT_STORE_ADD_REPLACE_EXISTING, nullptr);
  if (store != nullptr) {
    CertCloseStore(store, 0);
  }
  std::puts(added ? "trusted" : "refused");
  return added ? 0 : 1;
}

int signature(const wchar_t* path, const wchar_t* signer) {
  HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    std::puts("refused: the file cannot be opened");
    return 1;
  }
  const std::string expected = shell::win32::from_wide_lossy(signer);
  const auto checked = qiro::webview2_setup::check_signature(file, path, expected);
  CloseHandle(file);
  if (!checked) {
    std::printf("refused: %s\n", checked.error().detail.c_str());
    return 1;
  }
  std::printf("signed by %s\n", expected.c_str());
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::wstring command = argc > 1 ? argv[1] : L"";
  if (command == L"message" && argc == 4) {
    Search search{argv[2], std::to_wstring(kMessageTextId)};
    if (!wait_for(search, std::wcstod(argv[3], nullptr))) {
      std::puts("none");
      return 1;
    }
    std::string text = utf8(text_of(search.found));
    for (char& c : text) {
      c = c == '\r' || c == '\n' ? ' ' : c;
    }
    std::printf("text %s\n", text.c_str());
    std::fflush(stdout);
    PostMessageW(search.window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return 0;
  }
  if (command == L"click" && argc == 5) {
    Search search{argv[2], argv[3]};
    if (!wait_for(search, std::wcstod(argv[4], nullptr))) {
      std::puts("none");
      return 1;
    }
    PostMessageW(search.found, BM_CLICK, 0, 0);
    std::puts("clicked");
    return 0;
  }
  if (command == L"trust" && argc == 3) {
    return trust(argv[2]);
  }
  if (command == L"signature" && argc == 4) {
    return signature(argv[2], argv[3]);
  }
  std::fputs(
      "usage: installer_probe message TITLE SECONDS | click TITLE CONTROL SECONDS | trust "
      "FILE.der | signature FILE SIGNER\n",
      stderr);
  return 2;
}
