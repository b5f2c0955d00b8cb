// The user's languages as the locale variables give them.
#pragma once

#include <string>
#include <vector>

namespace shell::gtk {

// BCP 47 tags, most preferred first, in gettext's order of the locale variables (see
// core/engine/locale_name.hpp); never empty.
std::vector<std::string> user_language_tags();

}  // namespace shell::gtk
