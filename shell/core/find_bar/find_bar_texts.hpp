// The find bar's words in the user's language: where it stands ("2 of 7", "Not found") and
// what its buttons do.
#pragma once

#include <string>

#include "core/find_bar/find_position.hpp"
#include "core/ui_language/ui_language.hpp"

namespace shell {

// "2 of 7" for the current match of seven, "Not found" once the engine found nothing for the
// text (or counted no match), and empty while there is no text or nothing counted yet.
std::string find_status_text(const FindPosition& position, UiLanguage language);

struct FindButtonTexts {
  std::string previous;
  std::string next;
};
FindButtonTexts find_button_texts(UiLanguage language);

}  // namespace shell
