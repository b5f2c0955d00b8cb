#include "linux.user_languages.hpp"

#include <cstdlib>
#include <optional>

#include "core/engine/locale_name.hpp"

namespace shell::gtk {
namespace {

std::optional<std::string> environment_value(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr)
    return std::nullopt;
  return std::string(value);
}

}  // namespace

std::vector<std::string> user_language_tags() {
  return preferred_languages(LocaleEnvironment{
      .language = environment_value("LANGUAGE"),
      .lc_all = environment_value("LC_ALL"),
      .lc_messages = environment_value("LC_MESSAGES"),
      .lang = environment_value("LANG"),
  });
}

}  // namespace shell::gtk
