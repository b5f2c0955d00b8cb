/*
 * Decides whether a request falls under a filter: context, source kind and URI pattern must all
 * agree, and the wildcard walk runs last, once the two cheap tests have passed.
 */
#include "resource_filter.hpp"

#include "webview2/webview2.com.hpp"

namespace fake_webview2 {
namespace {

// Iterative wildcard matching: on a mismatch the last "*" takes one more character.
bool wildcard_matches(std::wstring_view pattern, std::wstring_view text) {
  std::size_t p = 0;
  std::size_t t = 0;
  std::size_t star = std::wstring_view::npos;
  std::size_t star_text = 0;
  while (t < text.size()) {
    if (p < pattern.size() && (pattern[p] == L'?' || pattern[p] == text[t])) {
      ++p;
      ++t;
    } else if (p < pattern.size() && pattern[p] == L'*') {
      star = p++;
      star_text = t;
    } else if (star != std::wstring_view::npos) {
      // "a*c" on "abcc" matches the c at index 2, runs out of pattern at index 3, then resumes
      // here with t = 3 and matches the last c.
      p = star + 1;
      t = ++star_text;
    } else {
      return false;
    }
  }
  // The text is used up, so the rest of the pattern may only be stars: "a*" takes "a".
  while (p < pattern.size() && pattern[p] == L'*') {
    ++p;
  }
  return p == pattern.size();
}

}  // namespace

bool filter_matches(const ResourceFilter& filter, std::wstring_view uri, int context,
                    unsigned int source_kind) {
  const bool any_context = filter.context == shell::webview2::COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL;
  // source_kinds is a bit mask: one shared bit is enough, and 0 takes no request.
  return (any_context || filter.context == context) && (filter.source_kinds & source_kind) != 0 &&
         wildcard_matches(filter.uri, uri);
}

}  // namespace fake_webview2
