#include "win32/windows.network_changes.hpp"

#include <winsock2.h>

#include <iphlpapi.h>

#include <vector>

#include "win32/windows.error_text.hpp"
#include "win32/windows.message_window.hpp"

namespace shell::win32 {
namespace {

constexpr wchar_t kWindowClass[] = L"qiro.shell.network_changes";
constexpr UINT kChanged = WM_APP + 7;

}  // namespace

bool network_available() {
  constexpr ULONG kFlags = GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST |
                           GAA_FLAG_SKIP_DNS_SERVER | GAA_FLAG_SKIP_FRIENDLY_NAME;
  ULONG size = 16 * 1024;
  std::vector<unsigned char> buffer;
  ULONG result = ERROR_BUFFER_OVERFLOW;
  for (int attempt = 0; attempt < 3 && result == ERROR_BUFFER_OVERFLOW; ++attempt) {
    buffer.resize(size);
    result = GetAdaptersAddresses(AF_UNSPEC, kFlags, nullptr,
                                  reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()), &size);
  }
  if (result == ERROR_NO_DATA)
    return false;
  if (result != NO_ERROR)
    return true;
  for (auto* adapter = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()); adapter != nullptr;
       adapter = adapter->Next) {
    if (adapter->OperStatus == IfOperStatusUp && adapter->IfType != IF_TYPE_SOFTWARE_LOOPBACK &&
        adapter->FirstUnicastAddress != nullptr)
      return true;
  }
  return false;
}

std::expected<std::unique_ptr<NetworkChanges>, Error> NetworkChanges::watch(
    std::function<void(bool available)> changed) {
  std::unique_ptr<NetworkChanges> watch(new NetworkChanges);
  watch->changed_ = std::move(changed);
  watch->window_ =
      create_message_window(kWindowClass, &NetworkChanges::window_procedure, watch.get());
  if (watch->window_ == nullptr)
    return std::unexpected(Error{ErrorKind::runtime, "cannot follow the network's changes: " +
                                                         os_error_text(GetLastError())});
  watch->event_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (watch->event_ == nullptr || !watch->arm())
    return std::unexpected(Error{ErrorKind::runtime, "cannot follow the network's changes: " +
                                                         os_error_text(GetLastError())});
  return watch;
}

NetworkChanges::~NetworkChanges() {
  disarm();
  if (event_ != nullptr)
    CloseHandle(event_);
  if (window_ != nullptr) {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
}

// One notification per request: the system signals the event once, and the next change needs
// a new request.
bool NetworkChanges::arm() {
  overlapped_ = OVERLAPPED{};
  overlapped_.hEvent = event_;
  HANDLE unused = nullptr;
  const DWORD result = NotifyAddrChange(&unused, &overlapped_);
  if (result != ERROR_IO_PENDING && result != NO_ERROR)
    return false;
  armed_ = true;
  if (!RegisterWaitForSingleObject(&wait_, event_, &NetworkChanges::signalled, this, INFINITE,
                                   WT_EXECUTEONLYONCE)) {
    disarm();
    return false;
  }
  return true;
}

void NetworkChanges::disarm() {
  if (armed_) {
    CancelIPChangeNotify(&overlapped_);
    armed_ = false;
  }
  if (wait_ != nullptr) {
    // Waits for a callback that has begun.
    UnregisterWaitEx(wait_, INVALID_HANDLE_VALUE);
    wait_ = nullptr;
  }
}

void CALLBACK NetworkChanges::signalled(void* self, BOOLEAN) {
  // On a thread of the pool: only a message crosses to the UI thread.
  PostMessageW(static_cast<NetworkChanges*>(self)->window_, kChanged, 0, 0);
}

LRESULT CALLBACK NetworkChanges::window_procedure(HWND window, UINT message, WPARAM wparam,
                                                  LPARAM lparam) {
  if (message != kChanged)
    return DefWindowProcW(window, message, wparam, lparam);
  auto* self = reinterpret_cast<NetworkChanges*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr)
    return 0;
  self->disarm();
  self->arm();
  if (self->changed_)
    self->changed_(network_available());
  return 0;
}

}  // namespace shell::win32
