// The event loop: GetMessage blocks whenever the thread's queue is empty, so an idle client
// uses no processor time.
#include "win32/win32.platform.hpp"

namespace shell::win32 {
namespace {

// Posted to the loop's own thread so that the start callback runs from inside the loop.
constexpr UINT kStartMessage = WM_APP + 1;

}  // namespace

void Win32Platform::run_loop(backend::LoopEvents events) {
  events_ = std::move(events);
  MSG message{};
  // Makes sure the thread has a message queue before posting to it.
  PeekMessageW(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
  PostThreadMessageW(GetCurrentThreadId(), kStartMessage, 0, 0);
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (message.hwnd == nullptr && message.message == kStartMessage) {
      if (events_ && events_->started) {
        auto started = std::move(events_->started);
        started();
      }
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  events_.reset();
}

void Win32Platform::quit_loop() {
  PostQuitMessage(0);
}

}  // namespace shell::win32
