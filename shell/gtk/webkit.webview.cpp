#include "webkit.webview.hpp"

#include <chrono>
#include <optional>

#include "linux.engine_processes.hpp"
#include "linux.engine_profile.hpp"
#include "linux.storage_probe.hpp"
#include "linux.user_languages.hpp"
#include "webkit.context_menu.hpp"
#include "webkit.downloads.hpp"
#include "webkit.kept_zoom.hpp"
#include "webkit.local_origin.hpp"
#include "webkit.navigation.hpp"
#include "webkit.network_session.hpp"
#include "webkit.page_requests.hpp"
#include "webkit.popups.hpp"
#include "webkit.site_permissions.hpp"
#include "webkit.view_state.hpp"

namespace shell::gtk {
namespace {

// Step 1: the network session and web context that every web view shares. Both must be
// complete before the first view exists: the engine reads them when the first web process
// starts.
std::expected<void, Error> prepare_environment(WebviewEnvironment& environment,
                                               const AppContext& context) {
  // The data folder comes first, for every view, before anything else of the view happens: a
  // folder that cannot be created fails the window.
  auto data_folder = prepare_data_folder(context.config.identifier);
  if (!data_folder)
    return std::unexpected(data_folder.error());
  if (environment.web_context != nullptr)
    return {};
  environment.data_folder = data_folder->value_or("");
  // The profile folder is claimed once, for the session that every view shares.
  std::optional<EngineProfile> profile;
  if (!*data_folder)
    g_debug("no local application-data folder: the engine keeps its data in its default place");
  if (*data_folder) {
    auto claimed = claim_engine_profile(**data_folder);
    if (!claimed)
      return std::unexpected(claimed.error());
    profile = std::move(*claimed);
  }
  environment.languages = user_language_tags();
  // The engine reports no failed write of cookies or storage, so the folder it gets is tried
  // once here: the engine runs on a folder that cannot keep anything too, and the user is told.
  if (profile) {
    environment.storage_notice = storage_notice(profile->folder, probe_storage(profile->folder),
                                                choose_ui_language(environment.languages));
    if (environment.storage_notice)
      g_message("%s", environment.storage_notice->text.c_str());
  }
  environment.network_session = make_network_session(profile);
  // Downloads start in the session, whichever view asked for them.
  watch_downloads(environment.network_session);
  environment.web_context = webkit_web_context_new();
  set_preferred_languages(environment.web_context, environment.languages);
  // The local origin answers every view of this context, so it is in place before any of them
  // navigates.
  register_local_origin(environment.web_context);
  return {};
}

// Step 2: the scripts and script-message handlers of this view, added before it loads
// anything so that they are in place for the first page.
std::expected<WebKitUserContentManager*, Error> prepare_user_content(
    const AppContext& /*context*/) {
  return webkit_user_content_manager_new();
}

// Step 3: the view itself, bound to the shared environment and its own user content. A pop-up's
// view is related to its opener's instead: it shares the opener's web process, session and
// context, and the page keeps its opener.
WebKitWebView* make_view(const WebviewEnvironment* environment, WebKitWebView* opener,
                         WebKitUserContentManager* user_content) {
  WebKitWebsitePolicies* policies = make_website_policies(/*autoplay_allowed=*/true);
  auto* view = opener != nullptr
                   ? WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", opener,
                                                  "user-content-manager", user_content,
                                                  "website-policies", policies, nullptr))
                   : WEBKIT_WEB_VIEW(g_object_new(
                         WEBKIT_TYPE_WEB_VIEW, "network-session", environment->network_session,
                         "web-context", environment->web_context, "user-content-manager",
                         user_content, "website-policies", policies, nullptr));
  // The view holds its own references.
  g_object_unref(user_content);
  g_object_unref(policies);
  return view;
}

// The engine's events of the view go to its hooks from its first page on: the view's state
// keeps the one copy, with the environment the view was made in (for its pop-ups) and the
// user's languages of that environment, for the adapters that look them up (local origin,
// navigation, pop-ups, context menu, downloads, troubles, permissions); page requests take
// their hook.
void attach_hooks(WebKitWebView* view, const WebviewEnvironment* environment,
                  backend::WebViewHooks hooks) {
  const std::vector<std::string> no_languages;
  const std::vector<std::string>& languages =
      environment != nullptr ? environment->languages : no_languages;
  ViewState& state = attach_view_state(view, std::move(hooks), environment, languages);
  attach_site_permissions(state);
  attach_page_requests(view, state.hooks.page_requests.page_request);
  attach_navigation(view);
  attach_popups(view);
  attach_context_menu(view);
}

}  // namespace

// Navigation straight to the external address, not through any local origin.
void load_external_url(WebKitWebView* view, const WindowSpec& spec) {
  note_load_asked(view);
  webkit_web_view_load_uri(view, spec.external_url.href().c_str());
}

std::expected<WebKitWebView*, Error> create_webview(WebviewEnvironment& environment,
                                                    const AppContext& context,
                                                    backend::WebViewHooks hooks) {
  if (auto prepared = prepare_environment(environment, context); !prepared) {
    return std::unexpected(prepared.error());
  }
  auto user_content = prepare_user_content(context);
  if (!user_content)
    return std::unexpected(user_content.error());
  WebKitWebView* view = make_view(&environment, nullptr, *user_content);
  // The zoom the user chose is the installation's, kept by its window (not by its pop-ups).
  keep_zoom(view, environment.data_folder, hooks.keys);
  attach_hooks(view, &environment, std::move(hooks));
  return view;
}

WebKitWebView* create_popup_webview(WebKitWebView* opener) {
  const backend::WebViewHooks* hooks = webview_hooks(opener);
  const ViewState* opener_state = view_state(opener);
  const WebviewEnvironment* environment =
      opener_state != nullptr ? opener_state->environment : nullptr;
  WebKitWebView* view = make_view(nullptr, opener, webkit_user_content_manager_new());
  attach_hooks(view, environment, hooks != nullptr ? *hooks : backend::WebViewHooks{});
  return view;
}

void retire_webview(WebKitWebView* view) {
  if (ViewState* state = view_state(view))
    state->retired = true;
}

const backend::WebViewHooks* webview_hooks(WebKitWebView* view) {
  const ViewState* state = view_state(view);
  return state != nullptr && !state->retired ? &state->hooks : nullptr;
}

GtkWindow* window_of_view(WebKitWebView* view) {
  GtkRoot* root = view != nullptr ? gtk_widget_get_root(GTK_WIDGET(view)) : nullptr;
  return root != nullptr && GTK_IS_WINDOW(root) ? GTK_WINDOW(root) : nullptr;
}

std::string view_uri(WebKitWebView* view) {
  const char* uri = view != nullptr ? webkit_web_view_get_uri(view) : nullptr;
  return uri != nullptr ? uri : "";
}

std::string request_uri(WebKitURIRequest* request) {
  const char* uri = webkit_uri_request_get_uri(request);
  return uri != nullptr ? uri : "";
}

std::string request_uri(WebKitNavigationAction* action) {
  return request_uri(webkit_navigation_action_get_request(action));
}

void release_webview_environment(WebviewEnvironment& environment) {
  g_clear_object(&environment.web_context);
  const bool had_session = environment.network_session != nullptr;
  g_clear_object(&environment.network_session);
  // Releasing the session shuts the engine's processes down; what pages stored last is on disk
  // only once they have ended.
  if (had_session)
    wait_for_engine_processes(std::chrono::seconds(10));
}

}  // namespace shell::gtk
