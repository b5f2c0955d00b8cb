// The crashed page: the page stopped working, stored data is kept, one button reloads it.
#include "core/own_pages/crash_page.hpp"

#include <gtest/gtest.h>

#include "page_checks.hpp"

namespace shell {
namespace {

bool has(std::string_view page, std::string_view part) {
  return page.find(part) != std::string_view::npos;
}

TEST(CrashPage, BothLanguagesSayWhatHappenedAndOfferAReload) {
  const struct {
    UiLanguage language;
    std::string_view lang;
    std::string_view title;
    std::string_view text;
    std::string_view button;
  } cases[] = {
      {UiLanguage::english, "en", "<title>QIRO ops \u2013 The page stopped working</title>",
       "The page https://ops.example.org/board stopped working several times",
       ">Reload the page</a>"},
      {UiLanguage::german, "de", "<title>QIRO ops \u2013 Die Seite funktioniert nicht mehr</title>",
       "Die Seite https://ops.example.org/board ist innerhalb weniger Minuten mehrmals",
       ">Seite neu laden</a>"},
  };
  for (const auto& c : cases) {
    const std::string page = crash_page("https://ops.example.org/board", c.language);
    page_checks::expect_own_page(page, c.lang);
    EXPECT_TRUE(has(page, c.title)) << page;
    EXPECT_TRUE(has(page, c.text)) << page;
    EXPECT_TRUE(has(page, c.button)) << page;
    EXPECT_EQ(page_checks::links_of(page), std::vector<std::string>{"qiro-ops-action:reload"});
  }
}

TEST(CrashPage, TheAddressIsText) {
  const std::string page = crash_page(
      "https://ops.example.org/#<script>fetch('//evil.example')</script>", UiLanguage::english);
  page_checks::expect_own_page(page, "en");
  EXPECT_FALSE(has(page, "<script"));
  EXPECT_TRUE(has(page, "#&lt;script&gt;fetch(&#39;//evil.example&#39;)&lt;/script&gt;"));
  EXPECT_EQ(page_checks::links_of(page), std::vector<std::string>{"qiro-ops-action:reload"});
}

}  // namespace
}  // namespace shell
