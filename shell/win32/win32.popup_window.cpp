#include "win32/win32.popup_window.hpp"

#include "win32/win32.window.hpp"
#include "win32/windows.error_text.hpp"
#include "win32/windows.wide_text.hpp"

namespace shell::win32 {
namespace {

constexpr wchar_t kWindowClass[] = L"qiro.shell.popup";
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW;
constexpr DWORD kExStyle = 0;

class PopupWindow final : public HostWindow {
 public:
  explicit PopupWindow(std::function<void()> closed) : closed_(std::move(closed)) {}
  ~PopupWindow() override {
    closed_ = nullptr;
    content_ = nullptr;
    if (window_ != nullptr)
      DestroyWindow(window_);
  }

  HWND handle() const override { return window_; }
  void set_content(WindowContent* content) override { content_ = content; }
  void show() override {
    if (window_ == nullptr)
      return;
    ShowWindow(window_, SW_SHOWNORMAL);
    SetForegroundWindow(window_);
  }
  void close() override {
    if (window_ != nullptr)
      PostMessageW(window_, kCloseAllowed, 0, 0);
  }

  bool create(const HostWindowSpec& spec, HICON icon_big, HICON icon_small);
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

 private:
  LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam);

  HWND window_ = nullptr;
  WindowContent* content_ = nullptr;
  std::function<void()> closed_;
};

bool register_window_class() {
  static const bool registered = [] {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof(window_class);
    window_class.style = CS_HREDRAW | CS_VREDRAW;
    window_class.lpfnWndProc = PopupWindow::procedure;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    window_class.lpszClassName = kWindowClass;
    return RegisterClassExW(&window_class) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  }();
  return registered;
}

bool PopupWindow::create(const HostWindowSpec& spec, HICON icon_big, HICON icon_small) {
  const auto title = to_wide(spec.title).value_or(L"");
  // The pop-up opens on its owner's monitor, so its size counts at that monitor's DPI.
  const UINT dpi = spec.owner != nullptr ? window_dpi(spec.owner) : primary_monitor_dpi();
  const SIZE frame =
      window_size_for_client(to_physical(spec.inner_size, dpi / 96.0), kStyle, kExStyle, dpi);
  window_ =
      CreateWindowExW(kExStyle, kWindowClass, title.c_str(), kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                      frame.cx, frame.cy, spec.owner, nullptr, GetModuleHandleW(nullptr), this);
  if (window_ == nullptr) {
    closed_ = nullptr;
    return false;
  }
  if (icon_big != nullptr)
    SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_big));
  if (icon_small != nullptr)
    SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_small));
  return true;
}

LRESULT CALLBACK PopupWindow::procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* self =
        static_cast<PopupWindow*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<PopupWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr)
    return DefWindowProcW(window, message, wparam, lparam);
  return self->handle_message(message, wparam, lparam);
}

LRESULT PopupWindow::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
  HWND window = window_;
  switch (message) {
    case WM_DPICHANGED: {
      const auto* proposed = reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(window, nullptr, proposed->left, proposed->top, proposed->right - proposed->left,
                   proposed->bottom - proposed->top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_SIZE:
      if (content_ != nullptr) {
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
      if (content_ != nullptr) {
        content_->close_requested();
        return 0;
      }
      break;
    case kCloseAllowed:
      DestroyWindow(window);
      return 0;
    case WM_DESTROY: {
      // The object may go inside `closed`, so nothing of it is touched afterwards.
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      window_ = nullptr;
      content_ = nullptr;
      auto closed = std::move(closed_);
      closed_ = nullptr;
      if (closed)
        closed();
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

std::expected<std::unique_ptr<HostWindow>, Error> create_popup_window(
    const HostWindowSpec& spec, HICON icon_big, HICON icon_small, std::function<void()> closed) {
  if (!register_window_class())
    return std::unexpected(Error{ErrorKind::window, "cannot register the pop-up window class: " +
                                                        os_error_text(GetLastError())});
  auto popup = std::make_unique<PopupWindow>(std::move(closed));
  if (!popup->create(spec, icon_big, icon_small))
    return std::unexpected(Error{
        ErrorKind::window, "cannot create the pop-up window: " + os_error_text(GetLastError())});
  return popup;
}

}  // namespace shell::win32
