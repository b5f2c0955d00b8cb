#include "core/navigation/scope_bar.hpp"

#include "core/navigation/navigation_policy.hpp"
#include "core/page_requests/request_origin.hpp"

namespace shell {

std::optional<ScopeBar> scope_bar(const url::Url& installation, std::string_view local_origin,
                                  std::string_view document, std::string_view home_name,
                                  UiLanguage language) {
  auto parsed = url::parse(document);
  if (!parsed || (parsed->scheme != "https" && parsed->scheme != "http") ||
      is_on_origin(local_origin, document) || is_own_site(installation, *parsed))
    return std::nullopt;
  const bool german = language == UiLanguage::german;
  const bool secure = parsed->scheme == "https";
  ScopeBar bar;
  bar.origin = parsed->origin();
  bar.secure = secure;
  bar.text = bar.origin + " \u2014 " +
             (secure ? (german ? "sichere Verbindung" : "secure connection")
                     : (german ? "Verbindung nicht sicher" : "connection not secure"));
  bar.back_label = (german ? "Zur\u00fcck zu " : "Back to ") + std::string(home_name);
  bar.back_url = installation.href();
  return bar;
}

}  // namespace shell
