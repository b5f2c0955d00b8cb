// The signals by which the system or a terminal ends a session: SIGTERM (a session or service
// manager), SIGINT (Ctrl+C) and SIGHUP (the terminal went away). Each ends the client the way
// closing its windows does, so the engine shuts down in order and writes what it holds.
//
// They often reach the whole process group, and the engine's processes share the client's:
// left to their default action they would die before writing what pages stored last. So the
// three signals are blocked from the process's first instruction on. Every thread and every
// process the engine starts inherits that mask, so the engine's processes never see them and
// end when the client ends them. The client reads them from a signal descriptor on its main
// loop. (Programs started through GLib, such as the user's browser, start with an empty mask.)
#pragma once

#include <glib.h>

#include <functional>

namespace shell::gtk {

class EndSignals {
 public:
  // `on_end` runs on the main context's thread for each arrival of one of the signals, from
  // the first time the main context is iterated. Without a signal descriptor nothing arrives,
  // and the signals stay blocked: the client then ends by closing its window only.
  explicit EndSignals(std::function<void()> on_end);
  ~EndSignals();
  EndSignals(const EndSignals&) = delete;
  EndSignals& operator=(const EndSignals&) = delete;

 private:
  static gboolean on_readable(gint fd, GIOCondition condition, gpointer self);

  std::function<void()> on_end_;
  int fd_ = -1;
  guint source_ = 0;
};

}  // namespace shell::gtk
