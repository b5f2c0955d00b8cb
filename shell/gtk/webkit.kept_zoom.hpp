// The zoom the user chose for the installation, kept between runs in a small file of the data
// folder (core/keys/kept_zoom.hpp decides what it says).
#pragma once

#include <webkit/webkit.h>

#include <string>

#include "backend/webview_hooks.hpp"

namespace shell::gtk {

// Starts `view` at the zoom kept in `data_folder` and keeps every zoom the user chooses in it
// from then on. Without a data folder (or without the hooks) the view keeps the engine's zoom.
void keep_zoom(WebKitWebView* view, const std::string& data_folder, const backend::KeyHooks& hooks);

}  // namespace shell::gtk
