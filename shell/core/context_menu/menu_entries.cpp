#include "core/context_menu/menu_entries.hpp"

#include <cstddef>

namespace shell {
namespace {

bool works(MenuEntry entry) {
  switch (entry) {
    case MenuEntry::open_link:
    case MenuEntry::save_linked:
    case MenuEntry::copy:
    case MenuEntry::history:
    case MenuEntry::editing:
    case MenuEntry::media_control:
      return true;
    case MenuEntry::separator:
    case MenuEntry::open_in_new_window:
    case MenuEntry::inspect:
    case MenuEntry::unknown:
      return false;
  }
  return false;
}

}  // namespace

std::vector<bool> shown_menu_entries(std::span<const MenuEntry> entries) {
  std::vector<bool> shown(entries.size(), false);
  // The separator waiting for the next shown entry, if one was seen after the last shown one.
  std::ptrdiff_t pending = -1;
  bool any_shown = false;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i] == MenuEntry::separator) {
      if (any_shown && pending < 0)
        pending = static_cast<std::ptrdiff_t>(i);
      continue;
    }
    if (!works(entries[i]))
      continue;
    if (pending >= 0)
      shown[static_cast<std::size_t>(pending)] = true;
    pending = -1;
    shown[i] = true;
    any_shown = true;
  }
  return shown;
}

}  // namespace shell
