#include "win32/win32.window.hpp"

#include <cstdio>
#include "win32/windows.error_text.hpp"
#include "win32/windows.proc_address.hpp"
#include "win32/windows.wide_text.hpp"

namespace shell::win32 {
namespace {

constexpr wchar_t kWindowClass[] = L"qiro.shell.window";
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW;
constexpr DWORD kExStyle = 0;

struct Creation {
  Win32Platform* platform;
  Win32Platform::NativeWindow* record;
};

// Windows sends WM_GETMINMAXINFO before WM_NCCREATE, so while CreateWindowExW runs the window
// finds its platform and record here instead of in its user data.
thread_local const Creation* creating = nullptr;

Win32Platform* platform_of(HWND window) {
  auto* platform = reinterpret_cast<Win32Platform*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  return platform != nullptr || creating == nullptr ? platform : creating->platform;
}

// No upper limit: the window may be larger than the screen, which Windows would otherwise
// prevent (also at creation, where a too large window would be shrunk to the screen).
constexpr LONG kNoMaximum = 32767;

LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    const auto* creation =
        static_cast<const Creation*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->platform));
    // The record learns its handle here: WM_GETMINMAXINFO comes before CreateWindowExW returns.
    creation->record->window = window;
    return DefWindowProcW(window, message, wparam, lparam);
  }
  Win32Platform* platform = platform_of(window);
  Win32Platform::NativeWindow* open = platform != nullptr ? platform->find(window) : nullptr;
  if (open == nullptr && creating != nullptr && GetWindowLongPtrW(window, GWLP_USERDATA) == 0) {
    open = creating->record;
  }
  switch (message) {
    case WM_GETMINMAXINFO:
      if (open != nullptr) {
        auto* limits = reinterpret_cast<MINMAXINFO*>(lparam);
        limits->ptMaxTrackSize.x = kNoMaximum;
        limits->ptMaxTrackSize.y = kNoMaximum;
      }
      if (open != nullptr && open->min_inner_size) {
        const UINT dpi = window_dpi(window);
        const SIZE frame =
            window_size_for_client(to_physical(*open->min_inner_size, dpi / 96.0),
                                   static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)),
                                   static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)), dpi);
        auto* limits = reinterpret_cast<MINMAXINFO*>(lparam);
        limits->ptMinTrackSize.x = frame.cx;
        limits->ptMinTrackSize.y = frame.cy;
        return 0;
      }
      break;
    case WM_DPICHANGED: {
      // Per-monitor aware: take the size Windows proposes for the new monitor.
      const auto* proposed = reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(window, nullptr, proposed->left, proposed->top, proposed->right - proposed->left,
                   proposed->bottom - proposed->top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_SIZE:
      if (open != nullptr && open->engine) {
        // A minimised window's web view is hidden, so the engine stops painting it.
        const bool minimised = wparam == SIZE_MINIMIZED;
        open->engine->set_visible(!minimised);
        if (!minimised) {
          RECT client{};
          GetClientRect(window, &client);
          open->engine->resize(client);
        }
      }
      return 0;
    case WM_MOVE:
      if (open != nullptr && open->engine)
        open->engine->parent_moved();
      return 0;
    case WM_SETFOCUS:
      if (open != nullptr && open->engine)
        open->engine->focus();
      return 0;
    case WM_CLOSE:
      if (open != nullptr && open->starting) {
        open->close_pending = true;
        return 0;
      }
      // While the web view is made again the close waits for it; otherwise the web view asks
      // its page first and answers with kCloseAllowed.
      if (open != nullptr && open->engine && open->engine->hold_close())
        return 0;
      if (open != nullptr && open->engine) {
        open->engine->close_requested();
        return 0;
      }
      break;
    case kCloseAllowed:
      DestroyWindow(window);
      return 0;
    case WM_QUERYENDSESSION:
      // The session ends (sign-out, shutdown, an installer's restart): nothing is asked.
      return TRUE;
    case WM_ENDSESSION:
      // The process may be ended any time after this returns, so every web view is closed in
      // order now, and the runtime writes its profile.
      if (wparam != FALSE && platform != nullptr)
        platform->end_session();
      return 0;
    case WM_DESTROY:
      if (platform != nullptr) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        platform->forget_window(window);
      }
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

std::expected<void, Error> register_window_class() {
  static const bool registered = [] {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof(window_class);
    window_class.style = CS_HREDRAW | CS_VREDRAW;
    window_class.lpfnWndProc = window_procedure;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    window_class.lpszClassName = kWindowClass;
    return RegisterClassExW(&window_class) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  }();
  if (!registered) {
    return std::unexpected(Error{
        ErrorKind::window, "cannot register the window class: " + os_error_text(GetLastError())});
  }
  return {};
}

}  // namespace

SIZE window_size_for_client(PhysicalSize client, DWORD style, DWORD ex_style, UINT dpi) {
  using AdjustForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
  RECT frame{0, 0, client.width, client.height};
  static const auto adjust_for_dpi =
      find_export<AdjustForDpi>(L"user32.dll", "AdjustWindowRectExForDpi");
  if (adjust_for_dpi == nullptr || !adjust_for_dpi(&frame, style, FALSE, ex_style, dpi)) {
    AdjustWindowRectEx(&frame, style, FALSE, ex_style);
  }
  return SIZE{frame.right - frame.left, frame.bottom - frame.top};
}

std::expected<HWND, Error> create_top_level_window(const WindowSpec& spec, Win32Platform* platform,
                                                   Win32Platform::NativeWindow* record) {
  if (auto registered = register_window_class(); !registered) {
    return std::unexpected(registered.error());
  }
  const auto title = to_wide(spec.title);
  if (!title) {
    return std::unexpected(Error{ErrorKind::window, "the window title is not Unicode"});
  }
  // The position is the system's, so the first conversion uses the primary monitor.
  const UINT dpi = primary_monitor_dpi();
  const SIZE frame =
      window_size_for_client(to_physical(spec.inner_size, dpi / 96.0), kStyle, kExStyle, dpi);
  Creation creation{platform, record};
  creating = &creation;
  HWND window =
      CreateWindowExW(kExStyle, kWindowClass, title->c_str(), kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                      frame.cx, frame.cy, nullptr, nullptr, GetModuleHandleW(nullptr), &creation);
  creating = nullptr;
  if (window == nullptr) {
    return std::unexpected(
        Error{ErrorKind::window, "cannot create the window: " + os_error_text(GetLastError())});
  }
  return window;
}

}  // namespace shell::win32
