// Work for later on the UI thread, by the thread's own timers (SetTimer without a window): the
// retries of a failed load after their pause, and what must not run inside the runtime's event
// handler that asked for it (a modal dialog, a navigation started from a navigation's handler).
// The timer's message is dispatched by whichever message loop runs, so the work runs in modal
// loops too.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>

namespace shell::win32 {

// One piece of work, at most one at a time. UI thread only.
class Later {
 public:
  Later() = default;
  // What is still pending is dropped with everything it holds.
  ~Later();
  Later(const Later&) = delete;
  Later& operator=(const Later&) = delete;

  // Runs `task` once after `delay` (zero: as soon as the loop runs, which Windows rounds up to
  // 10 ms), replacing whatever was pending. False when the system has no timer left, in which
  // case nothing runs.
  bool start(std::chrono::milliseconds delay, std::function<void()> task);
  void cancel();

 private:
  static void CALLBACK fire(HWND window, UINT message, UINT_PTR id, DWORD time);

  UINT_PTR id_ = 0;
  std::function<void()> task_;
};

}  // namespace shell::win32
