// Which requests a WebResourceRequested filter takes: its URI is a wildcard pattern in which
// "*" stands for any run of characters and "?" for exactly one, over the whole request URI;
// its context is one kind of request, or every kind (COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL); its
// source kinds say whose requests it takes (COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS).
// AddWebResourceRequestedFilter's filter takes the document's only: "This interface is an
// extension of ICoreWebView2 that allows to set filters in order to receive WebResourceRequested
// events for service workers, shared workers and different origin iframes" (ICoreWebView2_22).
#pragma once

#include <string>
#include <string_view>

namespace fake_webview2 {

struct ResourceFilter {
  std::wstring uri;
  int context;
  unsigned int source_kinds = 1;  // DOCUMENT

  friend bool operator==(const ResourceFilter&, const ResourceFilter&) = default;
};

bool filter_matches(const ResourceFilter& filter, std::wstring_view uri, int context,
                    unsigned int source_kind);

}  // namespace fake_webview2
