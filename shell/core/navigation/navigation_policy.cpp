#include "core/navigation/navigation_policy.hpp"

#include <array>
#include <optional>
#include <utility>

#include "core/navigation/sign_in_request.hpp"
#include "core/own_pages/page_actions.hpp"
#include "core/page_requests/request_origin.hpp"

namespace shell {
namespace {

constexpr std::array<std::string_view, 3> kSystemSchemes = {"mailto", "tel", "sms"};

bool is_web_scheme(std::string_view scheme) {
  return scheme == "http" || scheme == "https";
}

bool is_blank(const url::Url& url) {
  return url.scheme == "about" && url.opaque_path && *url.opaque_path == "blank";
}

// Documents that a frame makes of its own content and that never leave the engine: a frame's
// srcdoc, and data: and blob: documents.
bool is_frame_document(const url::Url& url) {
  if (url.scheme == "data" || url.scheme == "blob")
    return true;
  return url.scheme == "about" && url.opaque_path && *url.opaque_path == "srcdoc";
}

bool is_domain_or_subdomain(std::string_view host, std::string_view site) {
  if (host == site)
    return true;
  return host.size() > site.size() + 1 && host.ends_with(site) &&
         host[host.size() - site.size() - 1] == '.';
}

// Inside the client: the window follows; a new window becomes a client window when a script
// asked for it (it keeps its opener) or the user opened a link of the site in a new window.
NavigationVerdict inside(const NavigationRequest& request) {
  return request.target == NavigationTarget::new_window ? NavigationVerdict::open_popup
                                                        : NavigationVerdict::stay;
}

// A link_click within the site of `current`, the document the window shows, when that
// document is a web page of another site (see NavigationRequest::current_url).
bool within_current_site(std::string_view local_origin, const NavigationRequest& request,
                         const std::optional<url::Url>& current, const url::Url& target) {
  if (!current || is_on_origin(local_origin, request.current_url))
    return false;
  return is_web_scheme(current->scheme) && is_own_site(*current, target);
}

NavigationVerdict other_site(const url::Url& installation, std::string_view local_origin,
                             const NavigationRequest& request, const url::Url& target) {
  if (request.target == NavigationTarget::new_window) {
    // Sign-in pop-ups are opened by script with a size; a plain new window to another site is
    // a tab, which the browser is for.
    if (request.cause == NavigationCause::script && request.popup_features)
      return NavigationVerdict::open_popup;
    return NavigationVerdict::open_in_browser;
  }
  // Redirects, form posts and scripts move the window through sign-in flows and back; only a
  // link the user follows leaves for the browser, unless it stays on the site of the page it is
  // on (a provider's "Cancel" or "Forgot password") or is a sign-in request that comes back.
  if (request.cause != NavigationCause::link_click)
    return NavigationVerdict::stay;
  std::optional<url::Url> current;
  if (!request.current_url.empty())
    if (auto parsed = url::parse(request.current_url))
      current = std::move(*parsed);
  const bool from_installation = current && is_own_site(installation, *current);
  if (within_current_site(local_origin, request, current, target) ||
      recognise_sign_in(installation, target, from_installation) != SignInProtocol::none)
    return NavigationVerdict::stay;
  return NavigationVerdict::open_in_browser;
}

}  // namespace

bool is_system_scheme(std::string_view scheme) {
  for (std::string_view allowed : kSystemSchemes) {
    if (scheme == allowed)
      return true;
  }
  return false;
}

bool is_own_site(const url::Url& installation, const url::Url& url) {
  if (!is_web_scheme(url.scheme) || !url.username.empty() || !url.password.empty() || !url.host ||
      !installation.host || installation.host->kind != url.host->kind)
    return false;
  // An address is its own site only when it is the installation's address exactly.
  if (installation.host->kind != url::HostKind::domain)
    return url.host->serialized == installation.host->serialized && url.port == installation.port;
  return is_domain_or_subdomain(url.host->serialized, installation.host->serialized);
}

NavigationVerdict decide_navigation(const url::Url& installation, std::string_view local_origin,
                                    const NavigationRequest& request) {
  auto target = url::parse(request.url);
  if (!target)
    return NavigationVerdict::refuse;
  // The own pages' buttons exist nowhere: whatever of them reaches the policy (the adapters
  // catch the buttons before) goes neither to the browser nor into a window.
  if (is_page_action_address(request.url))
    return NavigationVerdict::refuse;
  if (request.target == NavigationTarget::any_frame && is_frame_document(*target))
    return NavigationVerdict::stay;
  if (is_on_origin(local_origin, target->href()))
    return inside(request);
  if (is_blank(*target)) {
    // A script's pop-up often starts empty and is sent on later; the window itself may be
    // cleared by its own page.
    if (request.target == NavigationTarget::new_window)
      return request.cause == NavigationCause::script ? NavigationVerdict::open_popup
                                                      : NavigationVerdict::refuse;
    return NavigationVerdict::stay;
  }
  if (is_system_scheme(target->scheme)) {
    // Only the user's own click (or form) opens a program of theirs: a server's redirect or a
    // script without the user's gesture has no business starting a mail program or a call.
    const bool users_step = request.cause == NavigationCause::link_click ||
                            request.cause == NavigationCause::form_submission;
    return users_step ? NavigationVerdict::hand_to_system : NavigationVerdict::refuse;
  }
  if (!is_web_scheme(target->scheme))
    return NavigationVerdict::refuse;
  if (is_own_site(installation, *target))
    return inside(request);
  return other_site(installation, local_origin, request, *target);
}

std::string_view to_string(NavigationVerdict verdict) {
  switch (verdict) {
    case NavigationVerdict::stay:
      return "stay";
    case NavigationVerdict::open_popup:
      return "open_popup";
    case NavigationVerdict::open_in_browser:
      return "open_in_browser";
    case NavigationVerdict::hand_to_system:
      return "hand_to_system";
    case NavigationVerdict::refuse:
      return "refuse";
  }
  return "refuse";
}

}  // namespace shell
