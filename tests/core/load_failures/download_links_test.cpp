// Links that turn into downloads: an aborted top-level load is held until a download of its
// address comes (then it is nothing) or does not (then it is a failure), in either order of the
// runtime's two events; addresses that started downloads are never tried again.
#include "core/load_failures/download_links.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shell {
namespace {

constexpr std::string_view kFile = "https://ops.example.org/files/report.csv";
constexpr int kAborted = kConnectionAbortedStatus;
constexpr int kRefused = 12;
constexpr int kCancelled = 14;

// One event of a web view, in the order the runtime raised them.
struct Event {
  enum Kind { started, failed, download, moment_passed } kind;
  std::uint64_t navigation = 0;
  std::string_view address = {};
  int status = 0;
  bool certificate_refused = false;
};

// What each failed end and each moment gave, in order: "show", "hold", "nothing", "shown
// late" (a held failure whose moment passed) and "gone" (a download that ended a held one).
std::vector<std::string> play(const std::vector<Event>& events) {
  DownloadLinks links;
  std::vector<NavigationUnderway> underway;
  std::vector<std::string> steps;
  for (const Event& event : events) {
    switch (event.kind) {
      case Event::started:
        links.navigation_started();
        underway.push_back({event.navigation, event.address});
        break;
      case Event::failed: {
        std::erase_if(underway, [&](const auto& n) { return n.id == event.navigation; });
        const FailedLoadStep step = links.load_failed(event.navigation, event.address, event.status,
                                                      event.certificate_refused);
        steps.push_back(step == FailedLoadStep::show   ? "show"
                        : step == FailedLoadStep::hold ? "hold"
                                                       : "nothing");
        break;
      }
      case Event::download:
        if (links.download_started(event.address, underway))
          steps.push_back("gone");
        break;
      case Event::moment_passed:
        if (links.hold_over(event.navigation))
          steps.push_back("shown late");
        break;
    }
  }
  return steps;
}

TEST(DownloadLinks, EachOrderOfTheEventsOfALinkAndOfAFailure) {
  const struct {
    const char* what;
    std::vector<Event> events;
    std::vector<std::string> steps;
  } cases[] = {
      {"the end first, the download after it (as the runtime was seen to do)",
       {{Event::started, 5, kFile},
        {Event::failed, 5, kFile, kAborted},
        {Event::download, 0, kFile},
        {Event::moment_passed, 5}},
       {"hold", "gone"}},
      {"the download first, the end after it",
       {{Event::started, 5, kFile},
        {Event::download, 0, kFile},
        {Event::failed, 5, kFile, kAborted},
        {Event::moment_passed, 5}},
       {"nothing"}},
      {"the download first, ended with another status",
       {{Event::started, 5, kFile},
        {Event::download, 0, kFile},
        {Event::failed, 5, kFile, kCancelled}},
       {"nothing"}},
      {"the download's address differs only in case of the host and by a fragment",
       {{Event::started, 5, kFile},
        {Event::failed, 5, kFile, kAborted},
        {Event::download, 0, "https://OPS.example.org/files/report.csv#top"}},
       {"hold", "gone"}},
      {"an aborted connection without a download is a failure once the moment passed",
       {{Event::started, 5, kFile}, {Event::failed, 5, kFile, kAborted}, {Event::moment_passed, 5}},
       {"hold", "shown late"}},
      {"a download of another address does not end the hold",
       {{Event::started, 5, kFile},
        {Event::failed, 5, kFile, kAborted},
        {Event::download, 0, "https://ops.example.org/files/other.csv"},
        {Event::moment_passed, 5}},
       {"hold", "shown late"}},
      {"a download that comes after the moment is too late to end it",
       {{Event::started, 5, kFile},
        {Event::failed, 5, kFile, kAborted},
        {Event::moment_passed, 5},
        {Event::download, 0, kFile}},
       {"hold", "shown late"}},
      {"an aborted end of a navigation whose certificate the client refused is shown at once",
       {{Event::started, 5, kFile}, {Event::failed, 5, kFile, kAborted, true}},
       {"show"}},
      {"other failures are shown at once",
       {{Event::started, 5, kFile}, {Event::failed, 5, kFile, kRefused}, {Event::moment_passed, 5}},
       {"show"}},
      {"a navigation that starts while one is held replaces it",
       {{Event::started, 5, kFile},
        {Event::failed, 5, kFile, kAborted},
        {Event::started, 6, "https://ops.example.org/"},
        {Event::moment_passed, 5}},
       {"hold"}},
      {"a later aborted end replaces the held one, whose moment then shows nothing",
       {{Event::started, 5, kFile},
        {Event::failed, 5, kFile, kAborted},
        {Event::failed, 6, "https://ops.example.org/x", kAborted},
        {Event::moment_passed, 5},
        {Event::moment_passed, 6}},
       {"hold", "hold", "shown late"}},
      {"a download of the page's own address with nothing under way or held changes nothing",
       {{Event::download, 0, kFile},
        {Event::started, 5, kFile},
        {Event::failed, 5, kFile, kRefused}},
       {"show"}},
      {"of two navigations under way at the address the newest turns into the download",
       {{Event::started, 5, kFile},
        {Event::started, 6, kFile},
        {Event::download, 0, kFile},
        {Event::failed, 5, kFile, kCancelled},
        {Event::failed, 6, kFile, kAborted}},
       {"show", "nothing"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(play(c.events), c.steps) << c.what;
}

TEST(DownloadLinks, AnAddressThatStartedADownloadIsOne) {
  DownloadLinks links;
  EXPECT_FALSE(links.is_download(kFile));
  links.download_started(kFile, {});
  EXPECT_TRUE(links.is_download(kFile));
  EXPECT_TRUE(links.is_download("https://ops.example.org:443/files/report.csv#x"));
  EXPECT_FALSE(links.is_download("https://ops.example.org/files/"));
  EXPECT_FALSE(links.is_download("not an address"));
  // Only the last few are remembered.
  for (int i = 0; i < 16; ++i)
    links.download_started("https://ops.example.org/files/" + std::to_string(i), {});
  EXPECT_FALSE(links.is_download(kFile));
  EXPECT_TRUE(links.is_download("https://ops.example.org/files/15"));
  // What does not parse is no address of a download.
  links.download_started("not an address", {});
  EXPECT_FALSE(links.is_download("not an address"));
}

}  // namespace
}  // namespace shell
