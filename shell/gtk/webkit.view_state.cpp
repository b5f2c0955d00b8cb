#include "webkit.view_state.hpp"

#include <utility>

#include "webkit.crash_recovery.hpp"
#include "webkit.load_failures.hpp"
#include "webkit.own_pages.hpp"

namespace shell::gtk {
namespace {

constexpr char state_key[] = "qiro-view-state";

void free_state(gpointer data) {
  auto* state = static_cast<ViewState*>(data);
  stop_load_failures(*state);
  delete state;
}

}  // namespace

ViewState& attach_view_state(WebKitWebView* view, backend::WebViewHooks hooks,
                             const WebviewEnvironment* environment,
                             const std::vector<std::string>& languages) {
  auto* state = new ViewState;
  state->view = view;
  state->hooks = std::move(hooks);
  state->environment = environment;
  state->languages = languages;
  g_object_set_data_full(G_OBJECT(view), state_key, state, free_state);
  watch_own_pages(*state);
  watch_load_failures(*state);
  watch_crash_recovery(*state);
  return *state;
}

ViewState* view_state(WebKitWebView* view) {
  return view != nullptr ? static_cast<ViewState*>(g_object_get_data(G_OBJECT(view), state_key))
                         : nullptr;
}

void note_load_asked(WebKitWebView* view) {
  if (ViewState* recovery = view_state(view))
    ++recovery->loads_asked;
}

void go_to_current_entry(WebKitWebView* view) {
  WebKitBackForwardList* history = webkit_web_view_get_back_forward_list(view);
  if (WebKitBackForwardListItem* shown = webkit_back_forward_list_get_current_item(history))
    webkit_web_view_go_to_back_forward_list_item(view, shown);
  else
    webkit_web_view_reload(view);
}

void reload_by_user(WebKitWebView* view, bool bypass_cache) {
  if (ViewState* recovery = view_state(view)) {
    recovery->hooks.failures.user_reloaded(recovery->crashes);
    if (recovery->shown == OwnPage::failure) {
      try_failed_address_again(*recovery);
      return;
    }
  }
  // The crashed page stands in for its address, so a reload loads that address again.
  note_load_asked(view);
  if (bypass_cache)
    webkit_web_view_reload_bypass_cache(view);
  else
    webkit_web_view_reload(view);
}

}  // namespace shell::gtk
