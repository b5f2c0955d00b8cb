// The system's network as the retries of a failed load need it: whether the computer has a
// network at all, and a call whenever its addresses change (a cable plugged in, a Wi-Fi or VPN
// connected). The system tells of changes through NotifyAddrChange, whose event is waited for on
// the system's thread pool; the call itself comes on the UI thread, through a message.
#pragma once

#include <windows.h>

#include <expected>
#include <functional>
#include <memory>

#include "core/error.hpp"

namespace shell::win32 {

// True when a network interface other than loopback is up and has an address. Also true when
// the system cannot say: a failure is then read as it was reported, not as offline.
bool network_available();

class NetworkChanges {
 public:
  // `changed` gets network_available() after each change. UI thread.
  static std::expected<std::unique_ptr<NetworkChanges>, Error> watch(
      std::function<void(bool available)> changed);
  // Waits for a call on the thread pool that has begun; no call comes afterwards.
  ~NetworkChanges();
  NetworkChanges(const NetworkChanges&) = delete;
  NetworkChanges& operator=(const NetworkChanges&) = delete;

 private:
  NetworkChanges() = default;
  bool arm();
  void disarm();
  static void CALLBACK signalled(void* self, BOOLEAN timed_out);
  static LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

  std::function<void(bool)> changed_;
  HWND window_ = nullptr;
  HANDLE event_ = nullptr;
  HANDLE wait_ = nullptr;
  OVERLAPPED overlapped_{};
  bool armed_ = false;
};

}  // namespace shell::win32
