#include "win32/win32.popup_window.hpp"

#include <utility>

#include "win32/win32.view_window.hpp"
#include "win32/windows.wide_text.hpp"

namespace shell::win32 {
namespace {

constexpr wchar_t kWindowClass[] = L"qiro.shell.popup";

// A view window whose end is told to whoever made it.
class PopupWindow final : public ViewWindow {
 public:
  explicit PopupWindow(std::function<void()> closed) : closed_(std::move(closed)) {}
  ~PopupWindow() override { closed_ = nullptr; }

  std::expected<void, Error> create(const HostWindowSpec& spec, HICON icon_big, HICON icon_small) {
    return open(ViewWindowSpec{.window_class = kWindowClass,
                               .what = "pop-up window",
                               .title = to_wide(spec.title).value_or(L""),
                               .inner_size = spec.inner_size,
                               .owner = spec.owner,
                               .icon_big = icon_big,
                               .icon_small = icon_small});
  }

 private:
  // The object may go inside `closed`, so nothing of it is touched afterwards.
  void destroyed() override {
    auto closed = std::move(closed_);
    closed_ = nullptr;
    if (closed)
      closed();
  }

  std::function<void()> closed_;
};

}  // namespace

std::expected<std::unique_ptr<HostWindow>, Error> create_popup_window(
    const HostWindowSpec& spec, HICON icon_big, HICON icon_small, std::function<void()> closed) {
  auto popup = std::make_unique<PopupWindow>(std::move(closed));
  if (auto created = popup->create(spec, icon_big, icon_small); !created)
    return std::unexpected(created.error());
  return popup;
}

}  // namespace shell::win32
