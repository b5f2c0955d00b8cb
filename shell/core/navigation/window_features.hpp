// What a page's request for a new window says about that window (window.open's features), and
// the client window it gets when the navigation policy opens it as a pop-up.
#pragma once

#include <optional>
#include <string>

#include "core/window/window_spec.hpp"

namespace shell {

// The features as the engine reports them; a feature the page did not give keeps its default.
struct WindowFeatures {
  std::optional<LogicalSize> size;  // the inner size the page asked for
  bool position = false;            // the page asked for a place on the screen
  bool menubar = true;
  bool toolbar = true;
  bool locationbar = true;
  bool statusbar = true;
  bool scrollbars = true;
  bool resizable = true;
};

// Whether the features ask for a pop-up rather than a tab, as the HTML standard reads them: a
// size or place, or any of the browser's bars or abilities turned off (location bar and toolbar
// count only together).
bool asks_for_popup(const WindowFeatures& features);

// The inner size of a pop-up: the page's size, kept within what a window on a screen can use,
// or a default fit for a sign-in page when the page gave none.
LogicalSize popup_inner_size(const WindowFeatures& features);

// The client window that a new window of the page becomes.
struct PopupWindow {
  bool popup_features = false;  // for the navigation policy (NavigationRequest::popup_features)
  std::string title;
  LogicalSize inner_size;
};

}  // namespace shell
