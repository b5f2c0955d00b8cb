// Which requests a WebResourceRequested filter takes: its URI is a wildcard pattern in which
// "*" stands for any run of characters and "?" for exactly one, over the whole request URI;
// its context is one kind of request, or every kind (COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL).
#pragma once

#include <string>
#include <string_view>

namespace fake_webview2 {

struct ResourceFilter {
  std::wstring uri;
  int context;

  friend bool operator==(const ResourceFilter&, const ResourceFilter&) = default;
};

bool filter_matches(const ResourceFilter& filter, std::wstring_view uri, int context);

}  // namespace fake_webview2
