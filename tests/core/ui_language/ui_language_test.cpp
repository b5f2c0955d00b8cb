// The language of the client's own texts: German or English, from the user's language tags.
#include "core/ui_language/ui_language.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace shell {
namespace {

TEST(UiLanguage, OneTagIsReadByItsPrimarySubtag) {
  const struct {
    std::string_view tag;
    std::optional<UiLanguage> language;
  } cases[] = {
      {"de", UiLanguage::german},
      {"de-DE", UiLanguage::german},
      {"DE-ch", UiLanguage::german},
      {"de_AT", UiLanguage::german},
      {"de-Latn-DE-1996", UiLanguage::german},
      {"en", UiLanguage::english},
      {"en-US", UiLanguage::english},
      {"EN-gb", UiLanguage::english},
      // Other languages, and words that merely begin with a known subtag.
      {"fr-FR", std::nullopt},
      {"gsw-CH", std::nullopt},
      {"den", std::nullopt},
      {"english", std::nullopt},
      {"d", std::nullopt},
      {"", std::nullopt},
      {"-de", std::nullopt},
      {"*", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ui_language_of_tag(c.tag), c.language) << c.tag;
}

TEST(UiLanguage, TheFirstTagTheClientSpeaksWinsAndEnglishIsTheFallback) {
  const struct {
    std::vector<std::string> tags;
    UiLanguage language;
  } cases[] = {
      {{"de-DE"}, UiLanguage::german},
      {{"fr-FR", "de-DE", "en-US"}, UiLanguage::german},
      {{"en-GB", "de-DE"}, UiLanguage::english},
      {{"fr-FR", "it-IT"}, UiLanguage::english},
      {{}, UiLanguage::english},
      {{"", "de"}, UiLanguage::german},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(choose_ui_language(c.tags), c.language) << ::testing::PrintToString(c.tags);
  }
  EXPECT_EQ(choose_ui_language(std::string_view("de-CH")), UiLanguage::german);
  EXPECT_EQ(choose_ui_language(std::string_view("pl")), UiLanguage::english);
  EXPECT_EQ(language_tag(UiLanguage::german), "de");
  EXPECT_EQ(language_tag(UiLanguage::english), "en");
}

}  // namespace
}  // namespace shell
