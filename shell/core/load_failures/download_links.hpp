// A link that turns into a download. WebView2 ends such a top-level navigation unsuccessfully,
// with CONNECTION_ABORTED and no document of it committed, and raises DownloadStarting for its
// address: after that end, as the runtime has been seen to do, or (nothing documents the order)
// before it. The page that was shown stays; the end is no failed load, and trying the address
// again would only ask for the download again. A connection aborted without a download is a
// failed load like any other.
//
// So an aborted end with no download of its navigation yet is held: a DownloadStarting for its
// address soon after makes it nothing, the moment passing without one (or another navigation
// starting) makes it a failure after all.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/load_failures/certificate_errors.hpp"

namespace shell {

// COREWEBVIEW2_WEB_ERROR_STATUS_CONNECTION_ABORTED.
inline constexpr int kConnectionAbortedStatus = 9;

enum class FailedLoadStep {
  show,     // a failed load: the failure page and its tries
  hold,     // wait for a download of the navigation's address (hold_over when none came)
  nothing,  // the navigation turned into a download: the page stays, nothing is tried
};

// What one web view learned of its downloads. Addresses compare as parsed URLs without their
// fragments, as in certificate_errors.
class DownloadLinks {
 public:
  // A top-level navigation ended unsuccessfully with `web_error_status` before any document of
  // it committed; `certificate_refused` when the client refused its document's certificate,
  // which ends it too, and no download comes of it. A held failure of an earlier navigation is
  // given up: this one replaced it.
  FailedLoadStep load_failed(std::uint64_t navigation, std::string_view address,
                             int web_error_status, bool certificate_refused = false);

  // DownloadStarting for `uri`, with the top-level navigations under way. True when the
  // download is the held failure's navigation, which is then no failure; a navigation under way
  // at that address turns into the download and its end will be nothing.
  bool download_started(std::string_view uri, std::span<const NavigationUnderway> underway);

  // The moment for the held failure of `navigation` passed without a download: true when it is
  // still held, and so a failure to show now.
  bool hold_over(std::uint64_t navigation);

  // Another top-level navigation started: a held failure is given up, the new load replaces it.
  void navigation_started();

  // Whether a download started for `address`: loading it again would ask again.
  bool is_download(std::string_view address) const;

 private:
  struct Held {
    std::uint64_t navigation;
    std::string address;
  };
  std::optional<Held> held_;
  std::vector<std::uint64_t> turned_;  // navigations under way that turned into downloads
  std::deque<std::string> downloads_;  // the last few addresses that started downloads
};

}  // namespace shell
