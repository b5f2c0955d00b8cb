// What a page's window features ask for, and the size its pop-up gets.
#include "core/navigation/window_features.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace shell {
namespace {

TEST(WindowFeatures, ASizeAPlaceOrAMissingBarAsksForAPopup) {
  struct Case {
    const char* name;
    WindowFeatures features;
    bool popup;
  };
  const auto with = [](auto change) {
    WindowFeatures features;
    change(features);
    return features;
  };
  const Case cases[] = {
      {"nothing given: a tab", {}, false},
      {"a size", with([](WindowFeatures& f) {
         f.size = LogicalSize{500, 600};
       }),
       true},
      {"a place", with([](WindowFeatures& f) { f.position = true; }), true},
      {"no menu bar", with([](WindowFeatures& f) { f.menubar = false; }), true},
      {"no status bar", with([](WindowFeatures& f) { f.statusbar = false; }), true},
      {"no scroll bars", with([](WindowFeatures& f) { f.scrollbars = false; }), true},
      {"not resizable", with([](WindowFeatures& f) { f.resizable = false; }), true},
      {"no toolbar alone: still a tab", with([](WindowFeatures& f) { f.toolbar = false; }), false},
      {"no location bar alone: still a tab", with([](WindowFeatures& f) { f.locationbar = false; }),
       false},
      {"neither location bar nor toolbar", with([](WindowFeatures& f) {
         f.locationbar = false;
         f.toolbar = false;
       }),
       true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(asks_for_popup(c.features), c.popup) << c.name;
}

TEST(WindowFeatures, APopupHasThePagesSizeWithinUsableBoundsOrADefault) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    std::optional<LogicalSize> asked;
    LogicalSize size;
  };
  const Case cases[] = {
      {std::nullopt, {1024, 768}},
      {LogicalSize{483, 600}, {483, 600}},
      {LogicalSize{1, 1}, {320, 240}},
      {LogicalSize{0, -5}, {320, 240}},
      {LogicalSize{100000, 100000}, {7680, 4320}},
      {LogicalSize{inf, nan}, {1024, 768}},
  };
  for (const Case& c : cases) {
    WindowFeatures features;
    features.size = c.asked;
    EXPECT_EQ(popup_inner_size(features), c.size)
        << (c.asked ? c.asked->width : -1) << "x" << (c.asked ? c.asked->height : -1);
  }
}

}  // namespace
}  // namespace shell
