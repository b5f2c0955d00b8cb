// The line along the top edge of a window's client area that says a page is loading: a child
// window above the web view's own windows, 3 logical pixels high and as wide as the client area.
// It covers the page's top rows while it shows; the web view itself keeps the whole client area.
#pragma once

#include <windows.h>

#include <expected>
#include <memory>

#include "core/error.hpp"

namespace shell::win32 {

class LoadingLine {
 public:
  // A hidden line in `parent`.
  static std::expected<std::unique_ptr<LoadingLine>, Error> create(HWND parent);
  ~LoadingLine();
  LoadingLine(const LoadingLine&) = delete;
  LoadingLine& operator=(const LoadingLine&) = delete;

  void show();
  void hide();
  // The parent's client area changed to `client` (physical pixels).
  void place(const RECT& client);

 private:
  explicit LoadingLine(HWND window) : window_(window) {}
  static LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

  HWND window_;
};

}  // namespace shell::win32
