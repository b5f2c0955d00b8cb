// Work for later on the UI thread: what must not run inside the runtime's event handler that
// asked for it (a modal dialog under an event's deferral, closing the web view that raised the
// event). Each task is one message to a message-only window, so the runtime's handler returns
// first and the loop runs it next.
#pragma once

#include <windows.h>

#include <deque>
#include <expected>
#include <functional>
#include <memory>

#include "core/error.hpp"

namespace shell::webview2 {

class UiQueue {
 public:
  static std::expected<std::unique_ptr<UiQueue>, Error> create();
  // Tasks not run by then are dropped, on the UI thread, with what they hold.
  ~UiQueue();
  UiQueue(const UiQueue&) = delete;
  UiQueue& operator=(const UiQueue&) = delete;

  // Runs `task` later on this thread. UI thread only.
  void post(std::function<void()> task);

 private:
  UiQueue() = default;
  void run_next();
  static LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

  HWND window_ = nullptr;
  std::deque<std::function<void()>> tasks_;
};

}  // namespace shell::webview2
