// Where an own page goes in the back and forward list: in place of the view's entry when that
// entry is the address, else in a new entry for the address; its answer is for that address only.
#include "core/own_pages/history_place.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace shell {
namespace {

constexpr std::string_view kBoard = "https://ops.example.org/board";

TEST(OwnPageHistoryPlace, ReloadedInItsEntryOnlyWhenTheViewShowsTheAddress) {
  const struct {
    std::string_view source;
    std::string_view address;
    OwnPageLoad load;
  } cases[] = {
      // The failed load left its entry, or the own page or the crashed page stands in it.
      {kBoard, kBoard, OwnPageLoad::reload},
      // A fragment is no other document: its entry is the address's.
      {"https://ops.example.org/board#week", kBoard, OwnPageLoad::reload},
      {kBoard, "https://ops.example.org/board#week", OwnPageLoad::reload},
      // The failed load left no entry: the page before it is still shown.
      {"https://ops.example.org/", kBoard, OwnPageLoad::navigate},
      {"https://ops.example.org/board?week=2", kBoard, OwnPageLoad::navigate},
      {"https://ops.example.org/board/", kBoard, OwnPageLoad::navigate},
      // A web view made again shows nothing yet; a document of the client's is no address.
      {"about:blank", kBoard, OwnPageLoad::navigate},
      {"", kBoard, OwnPageLoad::navigate},
      {"data:text/html;charset=utf-8;base64,", kBoard, OwnPageLoad::navigate},
      // Without an address there is nothing to reload.
      {"", "", OwnPageLoad::navigate},
  };
  for (const auto& c : cases)
    EXPECT_EQ(own_page_load(c.source, c.address), c.load) << c.source << " " << c.address;
}

TEST(OwnPageHistoryPlace, TheAnswerIsForTheAddressAlone) {
  const struct {
    std::string_view request;
    bool answered;
  } cases[] = {
      {kBoard, true},
      {"https://ops.example.org/board#week", true},
      {"https://ops.example.org/board?x=1", false},
      {"https://ops.example.org/Board", false},
      {"https://ops.example.org/board/", false},
      {"http://ops.example.org/board", false},
      {"https://ops.example.org/", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(asks_for_address(c.request, kBoard), c.answered) << c.request;
}

TEST(OwnPageHistoryPlace, TheAnswerIsHtmlThatNoCacheKeepsAndNoScriptRuns) {
  const auto headers = own_page_answer_headers();
  const auto value_of = [&](std::string_view name) {
    const auto found = std::find_if(headers.begin(), headers.end(),
                                    [&](const HttpHeader& header) { return header.name == name; });
    return found == headers.end() ? std::string() : found->value;
  };
  EXPECT_EQ(value_of("Content-Type"), "text/html; charset=utf-8");
  EXPECT_EQ(value_of("Cache-Control"), "no-store");
  EXPECT_EQ(value_of("X-Content-Type-Options"), "nosniff");
  const std::string policy = value_of("Content-Security-Policy");
  EXPECT_NE(policy.find("default-src 'none'"), std::string::npos) << policy;
  EXPECT_EQ(policy.find("script-src"), std::string::npos) << policy;
}

}  // namespace
}  // namespace shell
