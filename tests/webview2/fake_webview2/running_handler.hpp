// Which of the client's event handlers the double is inside: the play steps mark each call of
// a handler, so that what the client must not do inside one (run a nested message loop or
// modal UI, see handoff_probe.hpp) can be told.
#pragma once

namespace fake_webview2 {

// Marks the calls of the handlers of `event` while it lives. UI thread only.
class InsideHandler {
 public:
  explicit InsideHandler(const char* event);
  ~InsideHandler();
  InsideHandler(const InsideHandler&) = delete;
  InsideHandler& operator=(const InsideHandler&) = delete;

 private:
  const char* outer_;
};

// The event whose handler runs now (the innermost), or nullptr.
const char* running_handler();

}  // namespace fake_webview2
