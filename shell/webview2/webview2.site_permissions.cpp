#include "webview2/webview2.site_permissions.hpp"

#include <chrono>

#include "core/site_permissions/from_webview2.hpp"
#include "win32/win32.permission_dialog.hpp"
#include "win32/windows.wide_text.hpp"

namespace shell::webview2 {
namespace {

COREWEBVIEW2_PERMISSION_STATE state_of(bool allowed) {
  return allowed ? COREWEBVIEW2_PERMISSION_STATE_ALLOW : COREWEBVIEW2_PERMISSION_STATE_DENY;
}

}  // namespace

SitePermissions::SitePermissions(HWND window, const backend::PermissionHooks& hooks,
                                 std::vector<std::string> languages)
    : window_(window), hooks_(hooks), languages_(std::move(languages)) {}

SitePermissions::~SitePermissions() {
  *alive_ = false;
  // Nobody answers these any more.
  for (Open& open : waiting_) {
    open.args->put_State(COREWEBVIEW2_PERMISSION_STATE_DENY);
    open.deferral->Complete();
  }
}

HRESULT SitePermissions::on_requested(ICoreWebView2PermissionRequestedEventArgs* args) {
  if (args == nullptr)
    return S_OK;
  CoTaskString uri;
  COREWEBVIEW2_PERMISSION_KIND reported = COREWEBVIEW2_PERMISSION_KIND_UNKNOWN_PERMISSION;
  if (FAILED(args->get_Uri(uri.put())) || FAILED(args->get_PermissionKind(&reported))) {
    args->put_State(COREWEBVIEW2_PERMISSION_STATE_DENY);
    return S_OK;
  }
  // The hook keeps the user's answers for this run; the runtime is not to keep them for later
  // runs, nor to stop asking because of them.
  auto saves = ComPtr<ICoreWebView2PermissionRequestedEventArgs>::share(args)
                   .query<ICoreWebView2PermissionRequestedEventArgs3>(
                       IID_ICoreWebView2PermissionRequestedEventArgs3);
  if (saves)
    saves->put_SavesInProfile(FALSE);
  Open open{ComPtr<ICoreWebView2PermissionRequestedEventArgs>::share(args),
            {},
            win32::from_wide_lossy(uri.value()),
            permission_kind_of_webview2(reported)};
  const backend::PermissionStep step =
      hooks_.permission_request ? hooks_.permission_request(open.origin, open.kind, languages_)
                                : backend::PermissionStep{};
  if (step.verdict != PermissionVerdict::ask_user) {
    args->put_State(state_of(step.verdict == PermissionVerdict::allow));
    return S_OK;
  }
  // The question comes after this handler, under the request's deferral.
  if (FAILED(args->GetDeferral(open.deferral.put())) || !open.deferral) {
    args->put_State(COREWEBVIEW2_PERMISSION_STATE_DENY);
    return S_OK;
  }
  waiting_.push_back(std::move(open));
  if (!asking_)
    next_.start(std::chrono::milliseconds(0), [this] { ask_next(); });
  return S_OK;
}

void SitePermissions::ask_next() {
  if (asking_ || waiting_.empty())
    return;
  Open open = std::move(waiting_.front());
  waiting_.pop_front();
  // Asked again: an answer to an earlier question of the same kind may have come meanwhile.
  backend::PermissionStep step = hooks_.permission_request
                                     ? hooks_.permission_request(open.origin, open.kind, languages_)
                                     : backend::PermissionStep{};
  bool allowed = step.verdict == PermissionVerdict::allow;
  if (step.verdict == PermissionVerdict::ask_user && step.prompt) {
    asking_ = true;
    const std::shared_ptr<bool> alive = alive_;
    const PermissionAnswer answer = win32::ask_permission(window_, *step.prompt);
    if (!*alive) {
      // The web view went while the dialog was open: the request is denied.
      open.args->put_State(COREWEBVIEW2_PERMISSION_STATE_DENY);
      open.deferral->Complete();
      return;
    }
    asking_ = false;
    if (hooks_.permission_answered)
      hooks_.permission_answered(open.kind, answer);
    allowed = answer == PermissionAnswer::allowed;
  }
  open.args->put_State(state_of(allowed));
  open.deferral->Complete();
  if (!waiting_.empty())
    next_.start(std::chrono::milliseconds(0), [this] { ask_next(); });
}

}  // namespace shell::webview2
