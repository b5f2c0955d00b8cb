#include "history.hpp"

#include "com_strings.hpp"

namespace fake_webview2 {

const char* kind_name(NavigationKind kind) {
  switch (kind) {
    case NavigationKind::reload:
      return "reload";
    case NavigationKind::back_or_forward:
      return "back_or_forward";
    case NavigationKind::new_document:
      return "new_document";
  }
  return "";
}

bool NavigationHistory::went_on(const std::wstring& uri, NavigationKind kind, int offset,
                                const HistoryVariants& variants) {
  before_ = Before{entries_, current_};
  if (entries_.empty()) {
    entries_.push_back(uri);
    current_ = 0;
    return true;
  }
  switch (kind) {
    case NavigationKind::reload:
      return false;
    case NavigationKind::back_or_forward: {
      const auto target = static_cast<std::ptrdiff_t>(current_) + offset;
      if (target < 0 || target >= static_cast<std::ptrdiff_t>(entries_.size())) {
        return false;
      }
      current_ = static_cast<std::size_t>(target);
      return true;
    }
    case NavigationKind::new_document:
      if (variants.same_address_replaces && entries_[current_] == uri) {
        return false;
      }
      entries_.resize(current_ + 1);
      entries_.push_back(uri);
      current_ = entries_.size() - 1;
      return true;
  }
  return false;
}

bool NavigationHistory::failed(const HistoryVariants& variants) {
  std::optional<Before> before = std::move(before_);
  before_.reset();
  if (variants.failed_load_leaves_entry || !before) {
    return false;
  }
  const bool changed = before->entries != entries_ || before->current != current_;
  entries_ = std::move(before->entries);
  current_ = before->current;
  return changed;
}

std::optional<std::wstring> NavigationHistory::at(int offset) const {
  const auto target = static_cast<std::ptrdiff_t>(current_) + offset;
  if (entries_.empty() || target < 0 || target >= static_cast<std::ptrdiff_t>(entries_.size())) {
    return std::nullopt;
  }
  return entries_[static_cast<std::size_t>(target)];
}

std::vector<std::string> NavigationHistory::entries() const {
  std::vector<std::string> out;
  for (const std::wstring& entry : entries_) {
    out.push_back(to_utf8(entry));
  }
  return out;
}

}  // namespace fake_webview2
