#include "core/ui_language/ui_language.hpp"

namespace shell {
namespace {

char to_lower(char c) {
  return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool same_subtag(std::string_view subtag, std::string_view lower_name) {
  if (subtag.size() != lower_name.size())
    return false;
  for (std::size_t i = 0; i < subtag.size(); ++i) {
    if (to_lower(subtag[i]) != lower_name[i])
      return false;
  }
  return true;
}

}  // namespace

std::optional<UiLanguage> ui_language_of_tag(std::string_view tag) {
  const std::string_view primary = tag.substr(0, tag.find_first_of("-_"));
  if (same_subtag(primary, "de"))
    return UiLanguage::german;
  if (same_subtag(primary, "en"))
    return UiLanguage::english;
  return std::nullopt;
}

UiLanguage choose_ui_language(std::span<const std::string> tags) {
  for (const std::string& tag : tags) {
    if (auto language = ui_language_of_tag(tag))
      return *language;
  }
  return UiLanguage::english;
}

UiLanguage choose_ui_language(std::string_view tag) {
  return ui_language_of_tag(tag).value_or(UiLanguage::english);
}

std::string_view language_tag(UiLanguage language) {
  return language == UiLanguage::german ? "de" : "en";
}

}  // namespace shell
