#include "core/ui_language/ui_language.hpp"

#include "text/ascii.hpp"

namespace shell {

std::optional<UiLanguage> ui_language_of_tag(std::string_view tag) {
  const std::string_view primary = tag.substr(0, tag.find_first_of("-_"));
  if (text::ascii_iequal(primary, "de"))
    return UiLanguage::german;
  if (text::ascii_iequal(primary, "en"))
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
