// The user's user-interface language as the web engine wants it: BCP 47 language tags such as
// "de-DE", most preferred first.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// The tag used when the environment names no language, as in the C and POSIX locales.
inline constexpr std::string_view fallback_language_tag = "en-US";

// One POSIX locale name, language[_territory][.codeset][@modifier], as a BCP 47 tag: "de_DE.UTF-8"
// gives "de-DE", "sr_RS@latin" gives "sr-Latn-RS", "ca_ES@valencia" gives "ca-ES-valencia".
// nullopt for the C and POSIX locales and for anything that is not a locale name.
std::optional<std::string> posix_locale_to_language_tag(std::string_view locale);

// The locale variables that decide the language of messages, exactly as the environment holds
// them (nullopt when unset).
struct LocaleEnvironment {
  std::optional<std::string> language = std::nullopt;  // LANGUAGE: a colon-separated priority list
  std::optional<std::string> lc_all = std::nullopt;
  std::optional<std::string> lc_messages = std::nullopt;
  std::optional<std::string> lang = std::nullopt;
};

// The preferred languages, as gettext picks the language of messages: the locale of messages
// is the first non-empty of LC_ALL, LC_MESSAGES and LANG; unless that is the C locale, the
// entries of LANGUAGE come first, then that locale itself. Never empty: without any usable
// name the list is the fallback tag alone.
std::vector<std::string> preferred_languages(const LocaleEnvironment& environment);

// The locale name that LCIDToLocaleName wrote into `buffer`, given the count it returned (the
// length including the terminating null, 0 on failure). nullopt when the call failed or gave
// an empty name, which leaves the engine's own default language.
std::optional<std::u16string> locale_name_from_lcid_output(std::u16string_view buffer,
                                                           int returned);

}  // namespace shell
