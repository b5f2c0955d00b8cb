/*
 * Tracks living web views as raw pointers, in a set for checking pointers and in a map for names.
 * It holds no references, so a view must register when made and unregister before it is gone.
 */
#include "view_registry.hpp"

#include <map>
#include <set>

#include "web_view.hpp"

namespace fake_webview2 {
namespace {

struct Views {
  std::set<WebView*> alive;
  std::map<std::string, WebView*> named;
};

// Never destroyed: web views may go after the DLL's static destructors. Everything runs on the
// client's UI thread.
Views& views() {
  static Views* all = new Views;
  return *all;
}

}  // namespace

void register_view(WebView* view) {
  Views& all = views();
  // Once all views are gone and no names are left, the next view becomes "main" again.
  if (all.alive.empty() && all.named.empty()) {
    all.named["main"] = view;
  }
  all.alive.insert(view);
}

void unregister_view(WebView* view) {
  Views& all = views();
  all.alive.erase(view);
  // Walks the whole map because one view may have several names.
  for (auto each = all.named.begin(); each != all.named.end();) {
    each = each->second == view ? all.named.erase(each) : std::next(each);
  }
}

WebView* known_view(shell::webview2::ICoreWebView2* view) {
  // The pointer is only compared here, so one that is not the double's is never dereferenced.
  auto* candidate = static_cast<WebView*>(view);
  return views().alive.contains(candidate) ? candidate : nullptr;
}

void name_view(const std::string& name, WebView* view) {
  views().named[name] = view;
}

WebView* named_view(const std::string& name) {
  const auto found = views().named.find(name);
  return found == views().named.end() ? nullptr : found->second;
}

std::string name_of(const WebView* view) {
  for (const auto& [name, each] : views().named) {
    if (each == view) {
      return name;
    }
  }
  return {};
}

std::string label_of(const WebView* view) {
  const std::string name = name_of(view);
  return name.empty() ? "unnamed" : name;
}

}  // namespace fake_webview2
