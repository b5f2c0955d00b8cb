// The locale name of the user's default user-interface language, for the engine's own texts.
#pragma once

#include <expected>
#include <string>

#include "core/error.hpp"

namespace shell::win32 {

// GetUserDefaultUILanguage turned into a name such as "de-DE" (or a neutral "de" where
// Windows gives one).
std::expected<std::string, Error> user_ui_locale_name();

}  // namespace shell::win32
