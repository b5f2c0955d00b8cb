#include "webview2/webview2.message_pump.hpp"

#include <windows.h>

namespace shell::webview2 {

bool pump_messages_until(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(limit.count());
  bool quit = false;
  int quit_code = 0;
  while (!done()) {
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline)
      break;
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(deadline - now), QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
    MSG message{};
    while (!done() && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        quit = true;
        quit_code = static_cast<int>(message.wParam);
        continue;
      }
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  if (quit)
    PostQuitMessage(quit_code);
  return done();
}

}  // namespace shell::webview2
