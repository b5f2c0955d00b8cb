// The page the web view shows when its content process has ended more often than the crash
// policy reloads it: the page stopped working, the user's stored data is kept, and a button
// reloads it.
#pragma once

#include <string>
#include <string_view>

#include "core/ui_language/ui_language.hpp"

namespace shell {

// The complete document; `address` is the address that was shown when the process ended.
std::string crash_page(std::string_view address, UiLanguage language);

}  // namespace shell
