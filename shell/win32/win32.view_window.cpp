#include "win32/win32.view_window.hpp"

#include "win32/win32.monitor_dpi.hpp"
#include "win32/windows.error_text.hpp"
#include "win32/windows.proc_address.hpp"

namespace shell::win32 {
namespace {

constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW;
constexpr DWORD kExStyle = 0;

bool register_view_window_class(const wchar_t* name, WNDPROC procedure) {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof(window_class);
  window_class.style = CS_HREDRAW | CS_VREDRAW;
  window_class.lpfnWndProc = procedure;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  window_class.lpszClassName = name;
  return RegisterClassExW(&window_class) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// Windows sends WM_GETMINMAXINFO before WM_NCCREATE, so while CreateWindowExW runs the window
// being made finds its object here instead of in its user data.
thread_local ViewWindow* creating = nullptr;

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

ViewWindow::~ViewWindow() {
  content_ = nullptr;
  if (window_ == nullptr)
    return;
  // The kind of window is gone already: its messages go to the default handling from now on.
  SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
}

void ViewWindow::show() {
  if (window_ == nullptr)
    return;
  ShowWindow(window_, SW_SHOWNORMAL);
  SetForegroundWindow(window_);
}

void ViewWindow::close() {
  if (window_ != nullptr)
    PostMessageW(window_, kCloseAllowed, 0, 0);
}

std::expected<void, Error> ViewWindow::open(const ViewWindowSpec& spec) {
  if (!register_view_window_class(spec.window_class, procedure)) {
    return std::unexpected(
        Error{ErrorKind::window, std::string("cannot register the ") + spec.what +
                                     " class: " + os_error_text(GetLastError())});
  }
  const UINT dpi = spec.owner != nullptr ? window_dpi(spec.owner) : primary_monitor_dpi();
  const SIZE frame =
      window_size_for_client(to_physical(spec.inner_size, dpi / 96.0), kStyle, kExStyle, dpi);
  creating = this;
  HWND window = CreateWindowExW(kExStyle, spec.window_class, spec.title.c_str(), kStyle,
                                CW_USEDEFAULT, CW_USEDEFAULT, frame.cx, frame.cy, spec.owner,
                                nullptr, GetModuleHandleW(nullptr), this);
  creating = nullptr;
  if (window == nullptr) {
    window_ = nullptr;
    return std::unexpected(Error{ErrorKind::window, std::string("cannot create the ") + spec.what +
                                                        ": " + os_error_text(GetLastError())});
  }
  if (spec.icon_big != nullptr)
    SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(spec.icon_big));
  if (spec.icon_small != nullptr)
    SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(spec.icon_small));
  return {};
}

bool ViewWindow::limit_size(HWND, MINMAXINFO&) {
  return false;
}

bool ViewWindow::close_requested() {
  if (content_ == nullptr)
    return false;
  content_->close_requested();
  return true;
}

std::optional<LRESULT> ViewWindow::own_message(UINT, WPARAM, LPARAM) {
  return std::nullopt;
}

LRESULT CALLBACK ViewWindow::procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<ViewWindow*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<ViewWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr && message == WM_GETMINMAXINFO && creating != nullptr &&
      creating->window_ == nullptr)
    self = creating;
  if (self == nullptr)
    return DefWindowProcW(window, message, wparam, lparam);
  return self->handle_message(window, message, wparam, lparam);
}

LRESULT ViewWindow::handle_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (const std::optional<LRESULT> own = own_message(message, wparam, lparam))
    return *own;
  switch (message) {
    case WM_GETMINMAXINFO:
      if (limit_size(window, *reinterpret_cast<MINMAXINFO*>(lparam)))
        return 0;
      break;
    case WM_DPICHANGED: {
      // Per-monitor aware: take the size Windows proposes for the new monitor.
      const auto* proposed = reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(window, nullptr, proposed->left, proposed->top, proposed->right - proposed->left,
                   proposed->bottom - proposed->top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_SIZE:
      if (content_ != nullptr) {
        // A minimised window's web view is hidden, so the engine stops painting it.
        const bool minimised = wparam == SIZE_MINIMIZED;
        content_->set_visible(!minimised);
        if (!minimised) {
          RECT client{};
          GetClientRect(window, &client);
          content_->resize(client);
        }
      }
      return 0;
    case WM_MOVE:
      if (content_ != nullptr)
        content_->parent_moved();
      return 0;
    case WM_SETFOCUS:
      if (content_ != nullptr)
        content_->focus();
      return 0;
    case WM_CLOSE:
      if (close_requested())
        return 0;
      break;
    case kCloseAllowed:
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      window_ = nullptr;
      content_ = nullptr;
      destroyed();
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace shell::win32
