// A web view's back and forward list (its session history), as the runtime keeps it for the
// top-level document. Where the reference says how the list changes, each rule cites it:
// - COREWEBVIEW2_NAVIGATION_KIND (the IDL): RELOAD reloads "the current document without
//   modifying the navigation history"; BACK_OR_FORWARD goes "to a different entry in the
//   session navigation history"; NEW_DOCUMENT is "a navigation to another document", which, as
//   in every browser, drops the entries after the current one and adds its own after it.
// - ICoreWebView2::Reload: "the back or forward history are not modified."
// - ICoreWebView2::NavigateToString: "a navigation to htmlContent as source HTML of a new
//   document": a new entry like any other.
// - ICoreWebView2::get_CanGoBack / get_CanGoForward: whether there is an entry before or after
//   the current one.
// Where it is silent the play file's "history" field plays each variant (play_file.hpp):
// - what a failed top-level load leaves (IsBuiltInErrorPageEnabled off: "a blank page is
//   displayed when the related error happens"): that page in an entry for the failed address
//   ("leaves_entry", the default), or nothing, the document before it still current
//   ("leaves_no_entry");
// - what a navigation to another document at the current entry's own address does: adds an
//   entry ("adds", the default) or takes the current one ("replaces");
// - whether the document request of a navigation that another replaced is still raised
//   ("superseded_requests": "asked"; WebView2Feedback #2909: events for requests of a page the
//   view has navigated away from may still come) or not ("dropped", the default). Its answer
//   loads nothing.
// The double makes a navigation's entry when it goes on (its NavigationStarting not cancelled)
// and takes it back when the load ends without a document under "leaves_no_entry".
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace fake_webview2 {

// COREWEBVIEW2_NAVIGATION_KIND's values.
enum class NavigationKind { reload = 0, back_or_forward = 1, new_document = 2 };

const char* kind_name(NavigationKind kind);

struct HistoryVariants {
  bool failed_load_leaves_entry = true;
  bool same_address_replaces = false;
  bool superseded_requests_asked = false;
};

class NavigationHistory {
 public:
  // A navigation that went on, to `uri` (for BACK_OR_FORWARD: the entry `offset` away). True
  // when the list or its current entry changed (the runtime raises HistoryChanged).
  bool went_on(const std::wstring& uri, NavigationKind kind, int offset,
               const HistoryVariants& variants);
  // The last navigation's document committed (its ContentLoading, or its successful end): its
  // entry stays whatever follows.
  void committed() { before_.reset(); }
  // The last navigation ended without a document of its own. True when its entry went.
  bool failed(const HistoryVariants& variants);

  // The entry `offset` away from the current one, if there is one.
  std::optional<std::wstring> at(int offset) const;
  bool empty() const { return entries_.empty(); }
  const std::wstring& current() const { return entries_[current_]; }
  std::vector<std::string> entries() const;
  std::size_t current_index() const { return current_; }

 private:
  struct Before {
    std::vector<std::wstring> entries;
    std::size_t current = 0;
  };

  std::vector<std::wstring> entries_;
  std::size_t current_ = 0;
  std::optional<Before> before_;  // the list before the last navigation that went on
};

}  // namespace fake_webview2
