// Which context-menu entries are shown: the ones that work through the client's own roads.
#include "core/context_menu/menu_entries.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace shell {
namespace {

using enum MenuEntry;

// The shown entries of `entries`, in order.
std::vector<MenuEntry> shown(const std::vector<MenuEntry>& entries) {
  const std::vector<bool> keep = shown_menu_entries(entries);
  EXPECT_EQ(keep.size(), entries.size());
  std::vector<MenuEntry> out;
  for (std::size_t i = 0; i < entries.size() && i < keep.size(); ++i) {
    if (keep[i])
      out.push_back(entries[i]);
  }
  return out;
}

TEST(MenuEntries, EntriesThatWorkStayAndTheRestGo) {
  struct Case {
    const char* name;
    std::vector<MenuEntry> entries;
    std::vector<MenuEntry> shown;
  };
  const Case cases[] = {
      {"a link's menu",
       {open_link, open_in_new_window, save_linked, copy},
       {open_link, save_linked, copy}},
      {"a page's menu", {history, history, history}, {history, history, history}},
      {"an editable field",
       {editing, copy, editing, separator, editing},
       {editing, copy, editing, separator, editing}},
      {"media",
       {media_control, media_control, separator, open_in_new_window, copy, save_linked},
       {media_control, media_control, separator, copy, save_linked}},
      {"developer tools and unknown entries", {copy, separator, inspect, unknown}, {copy}},
      {"nothing that works", {open_in_new_window, inspect}, {}},
      {"empty", {}, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(shown(c.entries), c.shown) << c.name;
}

TEST(MenuEntries, SeparatorsOnlyBetweenShownEntriesAndOneAtATime) {
  struct Case {
    const char* name;
    std::vector<MenuEntry> entries;
    std::vector<MenuEntry> shown;
  };
  const Case cases[] = {
      {"leading", {separator, copy}, {copy}},
      {"trailing", {copy, separator}, {copy}},
      {"doubled", {copy, separator, separator, history}, {copy, separator, history}},
      {"around a removed group",
       {copy, separator, inspect, separator, history},
       {copy, separator, history}},
      {"only removed entries after it", {copy, separator, open_in_new_window, inspect}, {copy}},
      {"only separators", {separator, separator}, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(shown(c.entries), c.shown) << c.name;
}

}  // namespace
}  // namespace shell
