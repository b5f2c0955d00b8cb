#include "core/engine/locale_name.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

#include "text/ascii.hpp"

namespace shell {
namespace {

bool is_alpha(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

bool all_of(std::string_view text, bool (*predicate)(char)) {
  return std::all_of(text.begin(), text.end(), predicate);
}

std::string lowered(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), text::ascii_lower);
  return out;
}

bool is_c_locale(std::string_view locale) {
  return locale == "C" || locale == "POSIX" || locale.starts_with("C.") || locale.starts_with("C@");
}

// Locale modifiers that name a script or a variant in BCP 47 terms; any other modifier (such as
// "euro") changes no language and is dropped.
struct ModifierMapping {
  std::string_view modifier;
  std::string_view script;   // inserted after the language
  std::string_view variant;  // appended after the region
};
constexpr std::array<ModifierMapping, 4> modifier_mappings{{
    {"latin", "Latn", ""},
    {"cyrillic", "Cyrl", ""},
    {"devanagari", "Deva", ""},
    {"valencia", "", "valencia"},
}};

}  // namespace

std::optional<std::string> posix_locale_to_language_tag(std::string_view locale) {
  if (locale.empty() || is_c_locale(locale)) {
    return std::nullopt;
  }
  std::string_view modifier;
  if (const auto at = locale.find('@'); at != std::string_view::npos) {
    modifier = locale.substr(at + 1);
    locale = locale.substr(0, at);
  }
  if (const auto dot = modifier.find('.'); dot != std::string_view::npos) {
    modifier = modifier.substr(0, dot);  // a codeset written after the modifier
  }
  if (const auto dot = locale.find('.'); dot != std::string_view::npos) {
    locale = locale.substr(0, dot);
  }

  std::string_view language = locale;
  std::string_view region;
  const auto sep = locale.find_first_of("_-");
  if (sep != std::string_view::npos) {
    language = locale.substr(0, sep);
    region = locale.substr(sep + 1);
  }
  if (language.size() < 2 || language.size() > 3 || !all_of(language, is_alpha)) {
    return std::nullopt;
  }
  const bool alpha_region = region.size() == 2 && all_of(region, is_alpha);
  const bool numeric_region = region.size() == 3 && all_of(region, is_digit);
  if (sep != std::string_view::npos && !alpha_region && !numeric_region) {
    return std::nullopt;
  }

  std::string tag = lowered(language);
  const std::string modifier_key = lowered(modifier);
  const auto mapping =
      std::find_if(modifier_mappings.begin(), modifier_mappings.end(),
                   [&](const ModifierMapping& m) { return m.modifier == modifier_key; });
  const bool mapped = mapping != modifier_mappings.end();
  if (mapped && !mapping->script.empty()) {
    tag.push_back('-');
    tag.append(mapping->script);
  }
  if (!region.empty()) {
    tag.push_back('-');
    std::transform(region.begin(), region.end(), std::back_inserter(tag), text::ascii_upper);
  }
  if (mapped && !mapping->variant.empty()) {
    tag.push_back('-');
    tag.append(mapping->variant);
  }
  return tag;
}

std::vector<std::string> preferred_languages(const LocaleEnvironment& environment) {
  std::string_view messages_locale;
  for (const auto* value : {&environment.lc_all, &environment.lc_messages, &environment.lang}) {
    if (*value && !(*value)->empty()) {
      messages_locale = **value;
      break;
    }
  }

  std::vector<std::string> tags;
  const auto add = [&tags](std::string_view name) {
    auto tag = posix_locale_to_language_tag(name);
    if (tag && std::find(tags.begin(), tags.end(), *tag) == tags.end()) {
      tags.push_back(std::move(*tag));
    }
  };
  // An unset locale of messages is the C locale, under which gettext ignores LANGUAGE.
  if (!messages_locale.empty() && !is_c_locale(messages_locale) && environment.language) {
    std::string_view list = *environment.language;
    while (!list.empty()) {
      const auto colon = list.find(':');
      add(list.substr(0, colon));
      list = colon == std::string_view::npos ? std::string_view{} : list.substr(colon + 1);
    }
  }
  add(messages_locale);
  if (tags.empty()) {
    tags.emplace_back(fallback_language_tag);
  }
  return tags;
}

std::optional<std::u16string> locale_name_from_lcid_output(std::u16string_view buffer,
                                                           int returned) {
  if (returned <= 0 || static_cast<std::size_t>(returned) > buffer.size()) {
    return std::nullopt;
  }
  std::u16string_view name = buffer.substr(0, static_cast<std::size_t>(returned));
  if (const auto nul = name.find(u'\0'); nul != std::u16string_view::npos) {
    name = name.substr(0, nul);
  }
  if (name.empty()) {
    return std::nullopt;
  }
  return std::u16string(name);
}

}  // namespace shell
