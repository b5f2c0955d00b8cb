#include "core/engine/locale_name.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

TEST(PosixLocaleToLanguageTag, Conversions) {
  struct Case {
    std::string_view locale;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"de_DE.UTF-8", "de-DE"},
      {"de_DE.utf8", "de-DE"},
      {"de_DE", "de-DE"},
      {"de", "de"},
      {"de.UTF-8", "de"},
      {"de_AT@euro", "de-AT"},
      {"de_DE.ISO-8859-15@euro", "de-DE"},
      {"de_DE@euro.UTF-8", "de-DE"},
      {"pt_BR", "pt-BR"},
      {"zh_TW.Big5", "zh-TW"},
      {"es_419.UTF-8", "es-419"},
      {"DE_de", "de-DE"},
      {"de-DE", "de-DE"},
      {"fil_PH", "fil-PH"},
      {"sr_RS@latin", "sr-Latn-RS"},
      {"sr_RS.UTF-8@latin", "sr-Latn-RS"},
      {"uz_UZ@cyrillic", "uz-Cyrl-UZ"},
      {"ks_IN@devanagari", "ks-Deva-IN"},
      {"ca_ES@valencia", "ca-ES-valencia"},
      {"ca@valencia", "ca-valencia"},
      {"sr@latin", "sr-Latn"},
      // No language: the C locale in its spellings, and what is not a locale name.
      {"C", std::nullopt},
      {"POSIX", std::nullopt},
      {"C.UTF-8", std::nullopt},
      {"C.utf8", std::nullopt},
      {"", std::nullopt},
      {"d", std::nullopt},
      {"deutsch", std::nullopt},
      {"de_DEU", std::nullopt},
      {"de_1", std::nullopt},
      {"d3_DE", std::nullopt},
      {"de_DE_x", std::nullopt},
      {"_DE", std::nullopt},
      {"de_", std::nullopt},
      {"../../etc", std::nullopt},
      {"@latin", std::nullopt},
      {"de_D\xc3\xa9", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shell::posix_locale_to_language_tag(c.locale), c.expected)
        << "locale \"" << c.locale << "\"";
  }
}

TEST(PreferredLanguages, FromTheLocaleVariables) {
  using Env = shell::LocaleEnvironment;
  using List = std::vector<std::string>;
  struct Case {
    const char* name;
    Env env;
    List expected;
  };
  const Case cases[] = {
      {"LANG alone", {.lang = "de_DE.UTF-8"}, {"de-DE"}},
      {"nothing set", {}, {"en-US"}},
      {"C", {.lang = "C"}, {"en-US"}},
      {"C.UTF-8", {.lang = "C.UTF-8"}, {"en-US"}},
      {"POSIX", {.lc_all = "POSIX"}, {"en-US"}},
      {"LC_ALL beats LC_MESSAGES and LANG",
       {.lc_all = "fr_FR.UTF-8", .lc_messages = "it_IT", .lang = "de_DE"},
       {"fr-FR"}},
      {"LC_MESSAGES beats LANG", {.lc_messages = "it_IT", .lang = "de_DE"}, {"it-IT"}},
      {"empty LC_ALL does not count", {.lc_all = "", .lang = "de_DE"}, {"de-DE"}},
      {"LANGUAGE list first, then the locale",
       {.language = "de_AT:de:en", .lang = "de_DE.UTF-8"},
       {"de-AT", "de", "en", "de-DE"}},
      {"LANGUAGE entries are not repeated",
       {.language = "de_DE:de_DE.UTF-8:de", .lang = "de_DE.UTF-8"},
       {"de-DE", "de"}},
      {"empty and bad LANGUAGE entries are skipped",
       {.language = ":fr::xx-yy-zz:", .lang = "de_DE"},
       {"fr", "de-DE"}},
      {"LANGUAGE is ignored under the C locale", {.language = "de", .lang = "C.UTF-8"}, {"en-US"}},
      {"LANGUAGE is ignored with no locale set", {.language = "de"}, {"en-US"}},
      {"C entries inside LANGUAGE are skipped",
       {.language = "C:fr", .lang = "de_DE"},
       {"fr", "de-DE"}},
      {"an unusable locale falls back", {.lang = "garbage-value"}, {"en-US"}},
      {"an unusable locale keeps usable LANGUAGE entries",
       {.language = "nl", .lang = "garbage"},
       {"nl"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shell::preferred_languages(c.env), c.expected) << c.name;
  }
}

TEST(LocaleNameFromLcidOutput, ReadsTheCountTheCallReturned) {
  const std::u16string buffer(u"de-DE\0garbage", 13);
  EXPECT_EQ(shell::locale_name_from_lcid_output(buffer, 6), std::u16string(u"de-DE"));
  EXPECT_EQ(shell::locale_name_from_lcid_output(std::u16string_view(u"de\0", 3), 3),
            std::u16string(u"de"));
  // A count without the terminating null in range still gives only the name.
  EXPECT_EQ(shell::locale_name_from_lcid_output(std::u16string_view(u"de-DE"), 5),
            std::u16string(u"de-DE"));
  // Failure, an empty name and a count past the buffer leave the engine's default.
  EXPECT_EQ(shell::locale_name_from_lcid_output(buffer, 0), std::nullopt);
  EXPECT_EQ(shell::locale_name_from_lcid_output(buffer, -1), std::nullopt);
  EXPECT_EQ(shell::locale_name_from_lcid_output(std::u16string_view(u"\0", 1), 1), std::nullopt);
  EXPECT_EQ(shell::locale_name_from_lcid_output(std::u16string_view(u"de"), 40), std::nullopt);
}

}  // namespace
