#include "webkit.view_state.hpp"

#include "webkit.crash_recovery.hpp"
#include "webkit.load_failures.hpp"
#include "webkit.own_pages.hpp"

namespace shell::gtk {
namespace {

constexpr char recovery_key[] = "qiro-view-recovery";

void free_recovery(gpointer data) {
  auto* recovery = static_cast<ViewRecovery*>(data);
  stop_load_failures(*recovery);
  delete recovery;
}

}  // namespace

void attach_recovery(WebKitWebView* view, const backend::WebViewHooks& hooks,
                     const std::vector<std::string>& languages) {
  auto* recovery = new ViewRecovery;
  recovery->view = view;
  recovery->hooks = hooks;
  recovery->languages = languages;
  g_object_set_data_full(G_OBJECT(view), recovery_key, recovery, free_recovery);
  watch_own_pages(*recovery);
  watch_load_failures(*recovery);
  watch_crash_recovery(*recovery);
}

ViewRecovery* view_recovery(WebKitWebView* view) {
  return static_cast<ViewRecovery*>(g_object_get_data(G_OBJECT(view), recovery_key));
}

void note_load_asked(WebKitWebView* view) {
  if (ViewRecovery* recovery = view_recovery(view))
    ++recovery->loads_asked;
}

void reload_by_user(WebKitWebView* view, bool bypass_cache) {
  if (ViewRecovery* recovery = view_recovery(view)) {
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
