// The args of one PermissionRequested event (up to ICoreWebView2PermissionRequestedEventArgs3,
// as a runtime of SDK 1.0.1661.34 or later has them) and their deferral: the origin and kind the
// play file gave, the state the client set, whether it kept the answer out of the profile, and
// when it completed a deferral it took.
#pragma once

#include <cstdint>

#include <functional>
#include <string>

#include "com_object.hpp"
#include "webview2/webview2.com.hpp"

namespace fake_webview2 {

using namespace shell::webview2;

class PermissionRequestedEventArgs;

class PermissionDeferral final : public ComObject<PermissionDeferral, ICoreWebView2Deferral> {
 public:
  static constexpr const char* kName = "PermissionDeferral";
  static constexpr const IID* kInterfaces[] = {&IID_ICoreWebView2Deferral};

  explicit PermissionDeferral(PermissionRequestedEventArgs* args) : args_(args) {}

  HRESULT STDMETHODCALLTYPE Complete() override;

 private:
  Ref<PermissionRequestedEventArgs> args_;
};

class PermissionRequestedEventArgs final
    : public ComObject<PermissionRequestedEventArgs, ICoreWebView2PermissionRequestedEventArgs3> {
 public:
  static constexpr const char* kName = "PermissionRequestedEventArgs";
  static constexpr const IID* kInterfaces[] = {&IID_ICoreWebView2PermissionRequestedEventArgs,
                                               &IID_ICoreWebView2PermissionRequestedEventArgs2,
                                               &IID_ICoreWebView2PermissionRequestedEventArgs3};

  PermissionRequestedEventArgs(std::wstring uri, int kind, bool user_initiated)
      : uri_(std::move(uri)), kind_(kind), user_initiated_(user_initiated) {}

  HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) override;
  HRESULT STDMETHODCALLTYPE get_PermissionKind(COREWEBVIEW2_PERMISSION_KIND* kind) override;
  HRESULT STDMETHODCALLTYPE get_IsUserInitiated(BOOL* is_user_initiated) override;
  HRESULT STDMETHODCALLTYPE get_State(COREWEBVIEW2_PERMISSION_STATE* state) override;
  HRESULT STDMETHODCALLTYPE put_State(COREWEBVIEW2_PERMISSION_STATE state) override;
  HRESULT STDMETHODCALLTYPE GetDeferral(ICoreWebView2Deferral** deferral) override;
  HRESULT STDMETHODCALLTYPE get_Handled(BOOL* value) override;
  HRESULT STDMETHODCALLTYPE put_Handled(BOOL value) override;
  HRESULT STDMETHODCALLTYPE get_SavesInProfile(BOOL* value) override;
  HRESULT STDMETHODCALLTYPE put_SavesInProfile(BOOL value) override;

  int state() const { return state_; }
  bool deferred() const { return deferred_; }
  bool saves_in_profile() const { return saves_in_profile_; }
  // Runs inside the client's Complete of its deferral (set before the handlers run), while the
  // args are still alive; it holds no reference to them.
  void when_completed(std::function<void()> next) { when_completed_ = std::move(next); }

 private:
  friend class PermissionDeferral;

  std::wstring uri_;
  int kind_;
  bool user_initiated_;
  int state_ = COREWEBVIEW2_PERMISSION_STATE_DEFAULT;
  bool handled_ = false;
  bool saves_in_profile_ = true;
  bool deferred_ = false;
  std::uint64_t ledger_ = 0;  // the deferral's entry in runtime_rules, once taken
  bool completed_ = false;
  std::function<void()> when_completed_;
};

}  // namespace fake_webview2
