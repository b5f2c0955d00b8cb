// The thin bar along the top of a window's client area while its page is not the
// installation's: the page's origin and connection in a line of text, and a button back to the
// installation. The web view is laid out below it, so it covers nothing of the page.
#pragma once

#include <windows.h>

#include <expected>
#include <functional>
#include <memory>
#include <string>

#include "core/error.hpp"

namespace shell::win32 {

class ScopeBar {
 public:
  // A hidden bar in `parent`; `back` runs when the user presses its button.
  static std::expected<std::unique_ptr<ScopeBar>, Error> create(HWND parent,
                                                                std::function<void()> back);
  ~ScopeBar();
  ScopeBar(const ScopeBar&) = delete;
  ScopeBar& operator=(const ScopeBar&) = delete;

  void show(const std::wstring& text, const std::wstring& back_label);
  void hide();
  // How much of the client area's top the bar takes (physical pixels): nothing while hidden.
  int height() const;
  // The parent's client area changed to `client` (physical pixels).
  void place(const RECT& client);

 private:
  ScopeBar(HWND window, std::function<void()> back) : window_(window), back_(std::move(back)) {}
  static LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

  HWND window_;
  HWND label_ = nullptr;
  HWND button_ = nullptr;
  HBRUSH background_ = nullptr;
  bool shown_ = false;
  std::function<void()> back_;
};

}  // namespace shell::win32
