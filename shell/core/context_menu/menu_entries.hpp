// Which entries of the web view's context menu the user gets. An entry either does what it says
// through the client's own roads (the navigation policy, the download flow) or is not shown.
#pragma once

#include <span>
#include <vector>

namespace shell {

// What an entry of the engine's menu does, whichever engine offers it.
enum class MenuEntry {
  separator,
  open_link,           // follow a link in the window: a navigation, judged by the policy
  open_in_new_window,  // a link, image, frame or media element in a new window
  save_linked,         // download what a link, image or media element points at
  copy,                // the selection, a link's or an image's address, the image
  history,             // back, forward, stop, reload
  editing,             // cut, paste, delete, select all, spelling, input methods, emoji, fonts
  media_control,       // play, pause, mute, loop, controls, full screen
  inspect,             // the engine's developer tools
  unknown,             // anything else
};

// For each entry, whether it is shown. New windows are not offered (a window of the client is
// for the page's own pop-ups; a link the user wants elsewhere opens in the browser by the
// policy), nor developer tools, nor what the client does not know. Separators are kept only
// between two shown entries, one at a time.
std::vector<bool> shown_menu_entries(std::span<const MenuEntry> entries);

}  // namespace shell
