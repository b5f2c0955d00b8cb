#include "core/find_bar/find_bar_texts.hpp"

namespace shell {

std::string find_status_text(const FindPosition& position, UiLanguage language) {
  const bool german = language == UiLanguage::german;
  if (!position.searching)
    return {};
  if (position.not_found || (position.matches && *position.matches == 0))
    return german ? "Nicht gefunden" : "Not found";
  const auto current = current_match(position);
  if (!current)
    return {};
  return std::to_string(*current) + (german ? " von " : " of ") + std::to_string(*position.matches);
}

FindButtonTexts find_button_texts(UiLanguage language) {
  if (language == UiLanguage::german)
    return {"Vorheriger Treffer",
            "N\xC3\xA4"
            "chster Treffer"};
  return {"Previous match", "Next match"};
}

}  // namespace shell
