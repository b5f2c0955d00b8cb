#include "win32/windows.user_languages.hpp"

#include <windows.h>

#include "core/engine/locale_name.hpp"
#include "win32/windows.error_text.hpp"
#include "win32/windows.wide_text.hpp"

namespace shell::win32 {

std::expected<std::string, Error> user_ui_locale_name() {
  const LANGID language = GetUserDefaultUILanguage();
  wchar_t name[32] = {};
  const int length =
      LCIDToLocaleName(MAKELCID(language, SORT_DEFAULT), name, 32, LOCALE_ALLOW_NEUTRAL_NAMES);
  if (length <= 0) {
    return std::unexpected(Error{ErrorKind::invalid_input, "no locale name for language " +
                                                               std::to_string(language) + ": " +
                                                               os_error_text(GetLastError())});
  }
  // The length counts the terminating NUL.
  auto text = from_wide(std::wstring_view(name, static_cast<std::size_t>(length - 1)));
  if (!text) {
    return std::unexpected(Error{ErrorKind::invalid_input, "the locale name is not Unicode"});
  }
  return *text;
}

}  // namespace shell::win32
