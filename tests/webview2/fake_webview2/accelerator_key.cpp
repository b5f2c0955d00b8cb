#include "accelerator_key.hpp"

namespace fake_webview2 {

bool AcceleratorKeyPressedEventArgs::released() const {
  return kind_ == COREWEBVIEW2_KEY_EVENT_KIND_KEY_UP ||
         kind_ == COREWEBVIEW2_KEY_EVENT_KIND_SYSTEM_KEY_UP;
}

HRESULT AcceleratorKeyPressedEventArgs::get_KeyEventKind(COREWEBVIEW2_KEY_EVENT_KIND* kind) {
  if (kind == nullptr) {
    return E_POINTER;
  }
  *kind = static_cast<COREWEBVIEW2_KEY_EVENT_KIND>(kind_);
  return S_OK;
}

HRESULT AcceleratorKeyPressedEventArgs::get_VirtualKey(UINT* virtual_key) {
  if (virtual_key == nullptr) {
    return E_POINTER;
  }
  *virtual_key = virtual_key_;
  return S_OK;
}

// The LPARAM of the key's message: repeat count 1, no scan code, the previous state in bit 30
// and the transition in bit 31.
HRESULT AcceleratorKeyPressedEventArgs::get_KeyEventLParam(INT* l_param) {
  if (l_param == nullptr) {
    return E_POINTER;
  }
  UINT value = 1;
  if (repeated_ || released()) {
    value |= 1u << 30;
  }
  if (released()) {
    value |= 1u << 31;
  }
  *l_param = static_cast<INT>(value);
  return S_OK;
}

HRESULT AcceleratorKeyPressedEventArgs::get_PhysicalKeyStatus(
    COREWEBVIEW2_PHYSICAL_KEY_STATUS* physical_key_status) {
  if (physical_key_status == nullptr) {
    return E_POINTER;
  }
  *physical_key_status = COREWEBVIEW2_PHYSICAL_KEY_STATUS{
      1,
      0,
      FALSE,
      kind_ >= COREWEBVIEW2_KEY_EVENT_KIND_SYSTEM_KEY_DOWN ? TRUE : FALSE,
      repeated_ || released() ? TRUE : FALSE,
      released() ? TRUE : FALSE};
  return S_OK;
}

HRESULT AcceleratorKeyPressedEventArgs::get_Handled(BOOL* handled) {
  if (handled == nullptr) {
    return E_POINTER;
  }
  *handled = handled_ ? TRUE : FALSE;
  return S_OK;
}

HRESULT AcceleratorKeyPressedEventArgs::put_Handled(BOOL handled) {
  handled_ = handled != FALSE;
  return S_OK;
}

}  // namespace fake_webview2
