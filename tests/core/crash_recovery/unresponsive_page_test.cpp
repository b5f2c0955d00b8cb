// A page reported unresponsive again and again: the notice after ten seconds of reports, once
// per hang; an answer of the page, or a pause in the reports, starts over.
#include "core/crash_recovery/unresponsive_page.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shell {
namespace {

using namespace std::chrono_literals;

const SteadyTime kStart = SteadyTime{} + 1000h;

// One event of a page's life: a report at `at` after the start, or the page answering.
struct Event {
  std::chrono::milliseconds at;
  bool answered = false;
};

std::string offers(const std::vector<Event>& events) {
  UnresponsivePage page;
  std::string seen;
  for (const Event& event : events) {
    if (event.answered) {
      page.answered();
      seen += "a ";
      continue;
    }
    seen += page.reported(kStart + event.at) == UnresponsiveStep::offer_reload ? "O " : ". ";
  }
  return seen;
}

TEST(UnresponsivePage, OffersOncePerHangAfterTenSecondsOfReports) {
  const struct {
    const char* name;
    std::vector<Event> events;
    const char* offers;
  } cases[] = {
      {"a single report", {{0s}}, ". "},
      {"reports every five seconds", {{0s}, {5s}, {10s}, {15s}, {20s}}, ". . O . . "},
      {"just under ten seconds", {{0s}, {5s}, {9999ms}}, ". . . "},
      {"every three seconds", {{0s}, {3s}, {6s}, {9s}, {12s}}, ". . . . O "},
      {"the page answered in between",
       {{0s}, {5s}, {{}, true}, {10s}, {15s}, {20s}},
       ". . a . . O "},
      {"the user chose: a new hang, a new notice",
       {{0s}, {5s}, {10s}, {{}, true}, {15s}, {20s}, {25s}},
       ". . O a . . O "},
      {"a pause in the reports longer than the gap",
       {{0s}, {5s}, {21s}, {26s}, {31s}},
       ". . . . O "},
      {"a pause just within the gap", {{0s}, {5s}, {20s}}, ". . O "},
      // A steady clock never goes back; such a report belongs to the hang.
      {"a report earlier than the one before", {{0s}, {12s}, {11s}, {13s}}, ". O . . "},
  };
  for (const auto& c : cases)
    EXPECT_EQ(offers(c.events), c.offers) << c.name;
}

TEST(UnresponsivePage, TheGermanNoticeIsGermanAndAddressesTheUserFormally) {
  const UnresponsiveNotice english = unresponsive_notice(UiLanguage::english);
  const UnresponsiveNotice german = unresponsive_notice(UiLanguage::german);
  for (const auto field : {&UnresponsiveNotice::title, &UnresponsiveNotice::text,
                           &UnresponsiveNotice::reload_label, &UnresponsiveNotice::wait_label}) {
    EXPECT_FALSE((english.*field).empty());
    EXPECT_NE(english.*field, german.*field);
  }
  EXPECT_NE(german.text.find("Sie "), std::string::npos);
  for (const char* familiar : {" du ", " dich ", " dir ", " dein"})
    EXPECT_EQ(german.text.find(familiar), std::string::npos) << familiar;
}

}  // namespace
}  // namespace shell
