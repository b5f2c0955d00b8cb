#include "webview2/webview2.browser_keys.hpp"

#include "core/keys/key_codes.hpp"
#include "webview2/webview2.own_pages.hpp"

namespace shell::webview2 {
namespace {

bool held(int virtual_key) {
  return (GetKeyState(virtual_key) & 0x8000) != 0;
}

// The modifiers as the thread's keyboard state has them while the key's event runs.
Modifiers modifiers_now() {
  return Modifiers{held(VK_CONTROL), held(VK_SHIFT), held(VK_MENU), held(VK_LWIN) || held(VK_RWIN)};
}

// A page's pop-up window is owned by its opener's window (win32.popup_window); the main window
// has no owner.
bool is_popup(HWND window) {
  return GetWindow(window, GW_OWNER) != nullptr;
}

}  // namespace

HRESULT on_accelerator_key(ViewState& recovery, ICoreWebView2AcceleratorKeyPressedEventArgs* args) {
  COREWEBVIEW2_KEY_EVENT_KIND kind = COREWEBVIEW2_KEY_EVENT_KIND_KEY_UP;
  UINT virtual_key = 0;
  if (args == nullptr || FAILED(args->get_KeyEventKind(&kind)) ||
      FAILED(args->get_VirtualKey(&virtual_key)) || !recovery.hooks.keys.browser_key)
    return S_OK;
  if (kind != COREWEBVIEW2_KEY_EVENT_KIND_KEY_DOWN &&
      kind != COREWEBVIEW2_KEY_EVENT_KIND_SYSTEM_KEY_DOWN)
    return S_OK;
  // A key held down repeats: one reload for one press.
  COREWEBVIEW2_PHYSICAL_KEY_STATUS status{};
  if (SUCCEEDED(args->get_PhysicalKeyStatus(&status)) && status.WasKeyDown)
    return S_OK;
  // The page has not seen the key yet, so whether it cancels the key is not known here: the
  // crash count starts again either way (whoever presses F5 wants the page back). The own pages
  // run no script, so there the key is theirs alone.
  const BrowserAction action = recovery.hooks.keys.browser_key(KeyPress{
      key_from_virtual_key(virtual_key), modifiers_now(), false, is_popup(recovery.window)});
  if (action == BrowserAction::close_window) {
    // The same request as the close box's, after this handler: whatever the window does on a
    // close request (asking the page first) it does for the key too.
    args->put_Handled(TRUE);
    PostMessageW(recovery.window, WM_CLOSE, 0, 0);
    return S_OK;
  }
  if (action != BrowserAction::reload && action != BrowserAction::reload_bypassing_cache)
    return S_OK;
  switch (recovery.shown) {
    case OwnPage::failure:
      args->put_Handled(TRUE);
      perform_page_action(recovery, PageAction::try_again);
      break;
    case OwnPage::crashed:
      args->put_Handled(TRUE);
      perform_page_action(recovery, PageAction::reload);
      break;
    case OwnPage::none:
      if (recovery.hooks.failures.user_reloaded)
        recovery.hooks.failures.user_reloaded(recovery.crashes);
      break;
  }
  return S_OK;
}

}  // namespace shell::webview2
