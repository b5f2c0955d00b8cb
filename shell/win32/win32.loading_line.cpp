#include "win32/win32.loading_line.hpp"

#include "win32/win32.child_window_class.hpp"
#include "win32/win32.monitor_dpi.hpp"
#include "win32/windows.error_text.hpp"

namespace shell::win32 {
namespace {

constexpr wchar_t kWindowClass[] = L"qiro.shell.loading_line";
constexpr int kLogicalHeight = 3;
// The start page's text colour (#173b2d), which stands out on a page that is still white.
constexpr COLORREF kColour = RGB(0x17, 0x3b, 0x2d);

}  // namespace

std::expected<std::unique_ptr<LoadingLine>, Error> LoadingLine::create(HWND parent) {
  if (!register_child_window_class(kWindowClass, &LoadingLine::window_procedure))
    return std::unexpected(Error{ErrorKind::window, "cannot register the loading line's class: " +
                                                        os_error_text(GetLastError())});
  HWND window = CreateWindowExW(0, kWindowClass, L"", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                                parent, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (window == nullptr)
    return std::unexpected(Error{
        ErrorKind::window, "cannot create the loading line: " + os_error_text(GetLastError())});
  std::unique_ptr<LoadingLine> line(new LoadingLine(window));
  RECT client{};
  GetClientRect(parent, &client);
  line->place(client);
  return line;
}

LoadingLine::~LoadingLine() {
  DestroyWindow(window_);
}

void LoadingLine::show() {
  // Above the web view's windows, which the runtime may have added after ours.
  SetWindowPos(window_, HWND_TOP, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void LoadingLine::hide() {
  ShowWindow(window_, SW_HIDE);
}

void LoadingLine::place(const RECT& client) {
  const int height = MulDiv(kLogicalHeight, static_cast<int>(window_dpi(window_)), 96);
  SetWindowPos(window_, nullptr, client.left, client.top, client.right - client.left, height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK LoadingLine::window_procedure(HWND window, UINT message, WPARAM wparam,
                                               LPARAM lparam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      HDC dc = BeginPaint(window, &paint);
      HBRUSH brush = CreateSolidBrush(kColour);
      FillRect(dc, &paint.rcPaint, brush);
      DeleteObject(brush);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_NCHITTEST:
      // Clicks go through to the page below.
      return HTTRANSPARENT;
    default:
      return DefWindowProcW(window, message, wparam, lparam);
  }
}

}  // namespace shell::win32
