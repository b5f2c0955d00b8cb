#include "core/profile/data_folder.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using shell::PathStyle;
using Opt = std::optional<std::string_view>;

struct XdgCase {
  const char* name;
  Opt xdg;
  Opt home;
  std::optional<std::string> expected;
};

TEST(XdgDataHome, FollowsTheBaseDirectoryRules) {
  const XdgCase cases[] = {
      {"absolute XDG_DATA_HOME wins", "/srv/data", "/home/u", "/srv/data"},
      {"XDG_DATA_HOME kept as given", "/srv/data/", "/home/u", "/srv/data/"},
      {"unset XDG_DATA_HOME falls back to HOME", std::nullopt, "/home/u", "/home/u/.local/share"},
      {"empty XDG_DATA_HOME falls back to HOME", "", "/home/u", "/home/u/.local/share"},
      {"relative XDG_DATA_HOME is invalid and ignored", "data", "/home/u", "/home/u/.local/share"},
      {"dot-relative XDG_DATA_HOME is ignored", "./data", "/home/u", "/home/u/.local/share"},
      {"HOME with a trailing slash", std::nullopt, "/home/u/", "/home/u/.local/share"},
      {"HOME at the root", std::nullopt, "/", "/.local/share"},
      {"no HOME and no XDG_DATA_HOME", std::nullopt, std::nullopt, std::nullopt},
      {"empty HOME", std::nullopt, "", std::nullopt},
      {"relative HOME", std::nullopt, "home/u", std::nullopt},
      {"relative XDG_DATA_HOME and no HOME", "data", std::nullopt, std::nullopt},
      {"absolute XDG_DATA_HOME without HOME", "/x", std::nullopt, "/x"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shell::xdg_data_home(c.xdg, c.home), c.expected) << c.name;
  }
}

struct JoinCase {
  const char* name;
  std::string_view base;
  PathStyle style;
  std::optional<std::string> expected;
};

TEST(DataFolderPath, JoinsTheIdentifierOnce) {
  const JoinCase cases[] = {
      {"posix", "/home/u/.local/share", PathStyle::posix, "/home/u/.local/share/de.qiro.ops"},
      {"posix trailing slash", "/srv/data/", PathStyle::posix, "/srv/data/de.qiro.ops"},
      {"posix root", "/", PathStyle::posix, "/de.qiro.ops"},
      {"posix keeps a backslash as a name character", "/srv/a\\", PathStyle::posix,
       "/srv/a\\/de.qiro.ops"},
      {"windows", "C:\\Users\\u\\AppData\\Local", PathStyle::windows,
       "C:\\Users\\u\\AppData\\Local\\de.qiro.ops"},
      {"windows trailing backslash", "C:\\Local\\", PathStyle::windows, "C:\\Local\\de.qiro.ops"},
      {"windows trailing slash", "C:/Local/", PathStyle::windows, "C:/Local/de.qiro.ops"},
      {"windows UNC", "\\\\server\\share", PathStyle::windows, "\\\\server\\share\\de.qiro.ops"},
      {"unresolved posix base", "", PathStyle::posix, std::nullopt},
      {"unresolved windows base", "", PathStyle::windows, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shell::data_folder_path(c.base, "de.qiro.ops", c.style), c.expected) << c.name;
  }
}

TEST(DataFolderPath, Utf16PathsOfTheWindowsBackend) {
  EXPECT_EQ(shell::data_folder_path(u"C:\\Users\\J\u00f6rg\\AppData\\Local", u"de.qiro.ops"),
            std::u16string(u"C:\\Users\\J\u00f6rg\\AppData\\Local\\de.qiro.ops"));
  EXPECT_EQ(shell::data_folder_path(u"C:\\", u"de.qiro.ops"), std::u16string(u"C:\\de.qiro.ops"));
  EXPECT_EQ(shell::data_folder_path(u"", u"de.qiro.ops"), std::nullopt);
}

}  // namespace
