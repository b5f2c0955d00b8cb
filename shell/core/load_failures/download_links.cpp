/*
 * Tells a navigation that became a download apart from one that failed. The end of the navigation
 * and the start of its download may come in either order: held_ keeps an aborted end that waits
 * for its download, turned_ keeps a navigation whose download came first until it ends. Started
 * downloads are remembered apart from both, so a later question about an address can still find
 * them.
 */
#include "core/load_failures/download_links.hpp"

#include <algorithm>

#include "url/url.hpp"

namespace shell {
namespace {

// Enough for the downloads a user starts while one failure page stands.
constexpr std::size_t kRememberedDownloads = 16;

std::optional<std::string> document_address(std::string_view address) {
  auto parsed = url::parse(address);
  if (!parsed)
    return std::nullopt;
  parsed->fragment.reset();
  return parsed->href();
}

// Two addresses that do not parse are not the same: without the test of first, two empty optionals
// would compare equal.
bool same_document(std::string_view a, std::string_view b) {
  const auto first = document_address(a);
  return first && first == document_address(b);
}

}  // namespace

FailedLoadStep DownloadLinks::load_failed(std::uint64_t navigation, std::string_view address,
                                          int web_error_status, bool certificate_refused) {
  held_.reset();
  if (const auto turned = std::ranges::find(turned_, navigation); turned != turned_.end()) {
    turned_.erase(turned);
    return FailedLoadStep::nothing;
  }
  if (web_error_status != kConnectionAbortedStatus || certificate_refused)
    return FailedLoadStep::show;
  held_ = Held{navigation, std::string(address)};
  return FailedLoadStep::hold;
}

bool DownloadLinks::download_started(std::string_view uri,
                                     std::span<const NavigationUnderway> underway) {
  if (document_address(uri)) {
    downloads_.emplace_back(uri);
    if (downloads_.size() > kRememberedDownloads)
      downloads_.pop_front();
  }
  if (held_ && same_document(uri, held_->address)) {
    held_.reset();
    return true;
  }
  if (const auto navigation = navigation_of_certificate_error(uri, underway)) {
    // load_failed erases a single entry, so a duplicate would stay behind.
    if (std::ranges::find(turned_, *navigation) == turned_.end())
      turned_.push_back(*navigation);
  }
  return false;
}

bool DownloadLinks::hold_over(std::uint64_t navigation) {
  // A late call for navigation 7 must not use up the hold of navigation 8.
  if (!held_ || held_->navigation != navigation)
    return false;
  held_.reset();
  return true;
}

void DownloadLinks::navigation_started() {
  held_.reset();
}

bool DownloadLinks::is_download(std::string_view address) const {
  return std::ranges::any_of(downloads_, [address](const std::string& download) {
    return same_document(download, address);
  });
}

}  // namespace shell
