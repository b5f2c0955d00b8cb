// The windows of the pages' pop-ups: view windows (win32.view_window) of their own class, owned
// by the window of the page that opened them (so Windows closes them with it and keeps them above
// it), sized from the pop-up's logical inner size at the owner's DPI, and filled by the engine.
// Their end is told to the engine, which made them.
#pragma once

#include <windows.h>

#include <expected>
#include <functional>
#include <memory>

#include "core/error.hpp"
#include "win32/win32.engine_interface.hpp"

namespace shell::win32 {

// A hidden pop-up window titled and sized by `spec`, with the client's icons (which stay the
// caller's).
std::expected<std::unique_ptr<HostWindow>, Error> create_popup_window(const HostWindowSpec& spec,
                                                                      HICON icon_big,
                                                                      HICON icon_small,
                                                                      std::function<void()> closed);

}  // namespace shell::win32
