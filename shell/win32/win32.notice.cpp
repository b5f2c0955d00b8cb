#include "win32/win32.notice.hpp"

#include "win32/windows.wide_text.hpp"

namespace shell::win32 {

void show_notice(HWND owner, const DownloadNotice& notice) {
  // The core's texts are valid UTF-8.
  const std::wstring title = to_wide(notice.title).value_or(L"");
  const std::wstring text = to_wide(notice.text).value_or(L"");
  const UINT icon = notice.error ? MB_ICONERROR : MB_ICONINFORMATION;
  MessageBoxW(owner, text.c_str(), title.c_str(), MB_OK | icon | MB_SETFOREGROUND);
}

}  // namespace shell::win32
