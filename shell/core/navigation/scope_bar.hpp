// The bar that says whose page the window shows when it is not the installation's: a
// provider's sign-in page, a page the installation sent the user to. Installed web apps in
// browsers show the same above pages outside their scope, so that a page asking for a password
// cannot pass itself off as the installation's.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/ui_language/ui_language.hpp"
#include "url/url.hpp"

namespace shell {

struct ScopeBar {
  std::string origin;      // scheme, host and port of the document, as the page's origin reads
  bool secure = false;     // the document came over https
  std::string text;        // the origin and what the connection is, in the user's language
  std::string back_label;  // the button's label
  std::string back_url;    // where the button goes: the installation's address

  friend bool operator==(const ScopeBar&, const ScopeBar&) = default;
};

// The bar for a window showing `document`, or none: the installation's own site, the local
// content at `local_origin` ("scheme://host"), an empty page and anything that is no web page
// (the own pages stand for the address they were shown for) show none. `home_name` names the
// installation on the button (the window's title).
std::optional<ScopeBar> scope_bar(const url::Url& installation, std::string_view local_origin,
                                  std::string_view document, std::string_view home_name,
                                  UiLanguage language);

}  // namespace shell
