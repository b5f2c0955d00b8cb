// The event loop: a GLib main loop on the calling thread. It blocks in poll() whenever no
// source is ready, so an idle client uses no processor time.
#include "gtk.platform.hpp"

namespace shell::gtk {

void GtkPlatform::run_loop(backend::LoopEvents events) {
  events_ = std::move(events);
  if (loop_ == nullptr)
    loop_ = g_main_loop_new(nullptr, FALSE);
  // The start callback runs from inside the loop, as its first piece of work.
  g_idle_add_full(G_PRIORITY_HIGH_IDLE, on_loop_started, this, nullptr);
  g_main_loop_run(loop_);
  events_.reset();
}

void GtkPlatform::quit_loop() {
  if (loop_ != nullptr)
    g_main_loop_quit(loop_);
}

gboolean GtkPlatform::on_loop_started(gpointer self_pointer) {
  auto* self = static_cast<GtkPlatform*>(self_pointer);
  if (self->events_ && self->events_->started) {
    auto started = std::move(self->events_->started);
    started();
  }
  return G_SOURCE_REMOVE;
}

}  // namespace shell::gtk
