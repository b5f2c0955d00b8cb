#include "linux.end_signals.hpp"

#include <glib-unix.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace shell::gtk {
namespace {

sigset_t end_signals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGHUP);
  return set;
}

// Runs while the program is still loading, before main() and before any thread exists, so no
// thread is left that would take one of the signals with its default action. It must run even
// before the shared libraries' initializers: the engine's JavaScript library starts a thread of
// its own while it loads. The executable's pre-initialization array is the one place that runs
// that early; this file is linked into the executable, never into a shared library.
void block_end_signals(int /*argc*/, char** /*argv*/, char** /*envp*/) {
  const sigset_t set = end_signals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}
[[gnu::section(".preinit_array"),
  gnu::used]] void (*const block_end_signals_early)(int, char**, char**) = block_end_signals;

}  // namespace

EndSignals::EndSignals(std::function<void()> on_end) : on_end_(std::move(on_end)) {
  const sigset_t set = end_signals();
  fd_ = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
  if (fd_ >= 0)
    source_ = g_unix_fd_add(fd_, G_IO_IN, on_readable, this);
}

EndSignals::~EndSignals() {
  if (source_ != 0)
    g_source_remove(source_);
  if (fd_ >= 0)
    close(fd_);
}

gboolean EndSignals::on_readable(gint fd, GIOCondition /*condition*/, gpointer self_pointer) {
  auto* self = static_cast<EndSignals*>(self_pointer);
  signalfd_siginfo info;
  // Several arrivals at once are one request to end.
  bool arrived = false;
  while (read(fd, &info, sizeof info) == static_cast<ssize_t>(sizeof info))
    arrived = true;
  if (arrived && self->on_end_)
    self->on_end_();
  return G_SOURCE_CONTINUE;
}

}  // namespace shell::gtk
