#include "win32/win32.unresponsive_notice.hpp"

#include "win32/win32.task_dialog.hpp"

namespace shell::win32 {

// Wait is focused, so Enter loses nothing.
bool ask_reload_unresponsive(HWND owner, const UnresponsiveNotice& notice) {
  return ask_yes_or_no(owner, notice.title, notice.text, notice.reload_label, notice.wait_label);
}

}  // namespace shell::win32
