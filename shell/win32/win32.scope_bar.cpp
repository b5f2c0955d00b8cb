#include "win32/win32.scope_bar.hpp"

#include "win32/win32.child_window_class.hpp"
#include "win32/win32.monitor_dpi.hpp"
#include "win32/windows.error_text.hpp"

namespace shell::win32 {
namespace {

constexpr wchar_t kWindowClass[] = L"qiro.shell.scope_bar";
constexpr int kLogicalHeight = 28;
constexpr int kLogicalButtonWidth = 160;
constexpr int kLogicalMargin = 4;
constexpr int kButtonId = 1;
// The own pages' colours: dark green text on a pale green.
constexpr COLORREF kBackground = RGB(0xe8, 0xef, 0xe9);
constexpr COLORREF kText = RGB(0x17, 0x3b, 0x2d);

int scaled(int logical, HWND window) {
  return MulDiv(logical, static_cast<int>(window_dpi(window)), 96);
}

}  // namespace

std::expected<std::unique_ptr<ScopeBar>, Error> ScopeBar::create(HWND parent,
                                                                 std::function<void()> back) {
  if (!register_child_window_class(kWindowClass, &ScopeBar::window_procedure))
    return std::unexpected(Error{ErrorKind::window, "cannot register the scope bar's class: " +
                                                        os_error_text(GetLastError())});
  HWND window = CreateWindowExW(0, kWindowClass, L"", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                                0, 0, 0, 0, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (window == nullptr)
    return std::unexpected(
        Error{ErrorKind::window, "cannot create the scope bar: " + os_error_text(GetLastError())});
  std::unique_ptr<ScopeBar> bar(new ScopeBar(window, std::move(back)));
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(bar.get()));
  bar->background_ = CreateSolidBrush(kBackground);
  const auto font = reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT));
  bar->label_ = CreateWindowExW(
      0, L"STATIC", L"",
      WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_CENTERIMAGE | SS_ENDELLIPSIS | SS_NOPREFIX, 0,
      0, 0, 0, window, nullptr, GetModuleHandleW(nullptr), nullptr);
  bar->button_ = CreateWindowExW(
      0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0, window,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(kButtonId)), GetModuleHandleW(nullptr), nullptr);
  if (bar->label_ == nullptr || bar->button_ == nullptr)
    return std::unexpected(Error{ErrorKind::window, "cannot create the scope bar's parts: " +
                                                        os_error_text(GetLastError())});
  SendMessageW(bar->label_, WM_SETFONT, font, FALSE);
  SendMessageW(bar->button_, WM_SETFONT, font, FALSE);
  RECT client{};
  GetClientRect(parent, &client);
  bar->place(client);
  return bar;
}

ScopeBar::~ScopeBar() {
  SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
  if (background_ != nullptr)
    DeleteObject(background_);
}

void ScopeBar::show(const std::wstring& text, const std::wstring& back_label) {
  SetWindowTextW(label_, text.c_str());
  SetWindowTextW(button_, back_label.c_str());
  shown_ = true;
  // Above the web view's windows, which the runtime may have added after ours.
  SetWindowPos(window_, HWND_TOP, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void ScopeBar::hide() {
  shown_ = false;
  ShowWindow(window_, SW_HIDE);
}

int ScopeBar::height() const {
  return shown_ ? scaled(kLogicalHeight, window_) : 0;
}

void ScopeBar::place(const RECT& client) {
  const int height = scaled(kLogicalHeight, window_);
  const int width = client.right - client.left;
  const int margin = scaled(kLogicalMargin, window_);
  const int button = scaled(kLogicalButtonWidth, window_);
  SetWindowPos(window_, nullptr, client.left, client.top, width, height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  MoveWindow(label_, 2 * margin, 0, width - button - 4 * margin, height, TRUE);
  MoveWindow(button_, width - button - margin, margin, button, height - 2 * margin, TRUE);
}

LRESULT CALLBACK ScopeBar::window_procedure(HWND window, UINT message, WPARAM wparam,
                                            LPARAM lparam) {
  auto* bar = reinterpret_cast<ScopeBar*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
    case WM_COMMAND:
      if (bar != nullptr && LOWORD(wparam) == kButtonId && HIWORD(wparam) == BN_CLICKED &&
          bar->back_)
        bar->back_();
      return 0;
    case WM_CTLCOLORSTATIC:
      if (bar != nullptr) {
        SetTextColor(reinterpret_cast<HDC>(wparam), kText);
        SetBkColor(reinterpret_cast<HDC>(wparam), kBackground);
        return reinterpret_cast<LRESULT>(bar->background_);
      }
      break;
    case WM_ERASEBKGND:
      if (bar != nullptr) {
        RECT area{};
        GetClientRect(window, &area);
        FillRect(reinterpret_cast<HDC>(wparam), &area, bar->background_);
        return 1;
      }
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace shell::win32
