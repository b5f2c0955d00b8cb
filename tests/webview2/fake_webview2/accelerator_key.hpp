// The args of one AcceleratorKeyPressed event of the controller: the key and the window message
// it came as, and whether the client handled it.
#pragma once

#include "com_object.hpp"
#include "webview2/webview2.com.hpp"

namespace fake_webview2 {

using namespace shell::webview2;

class AcceleratorKeyPressedEventArgs final
    : public ComObject<AcceleratorKeyPressedEventArgs,
                       ICoreWebView2AcceleratorKeyPressedEventArgs> {
 public:
  static constexpr const char* kName = "AcceleratorKeyPressedEventArgs";
  static constexpr const IID* kInterfaces[] = {&IID_ICoreWebView2AcceleratorKeyPressedEventArgs};

  // `repeated`: the key was already down (an auto-repeat).
  AcceleratorKeyPressedEventArgs(int kind, UINT virtual_key, bool repeated)
      : kind_(kind), virtual_key_(virtual_key), repeated_(repeated) {}

  HRESULT STDMETHODCALLTYPE get_KeyEventKind(COREWEBVIEW2_KEY_EVENT_KIND* kind) override;
  HRESULT STDMETHODCALLTYPE get_VirtualKey(UINT* virtual_key) override;
  HRESULT STDMETHODCALLTYPE get_KeyEventLParam(INT* l_param) override;
  HRESULT STDMETHODCALLTYPE
  get_PhysicalKeyStatus(COREWEBVIEW2_PHYSICAL_KEY_STATUS* physical_key_status) override;
  HRESULT STDMETHODCALLTYPE get_Handled(BOOL* handled) override;
  HRESULT STDMETHODCALLTYPE put_Handled(BOOL handled) override;

  bool handled() const { return handled_; }

 private:
  bool released() const;

  int kind_;
  UINT virtual_key_;
  bool repeated_;
  bool handled_ = false;
};

}  // namespace fake_webview2
