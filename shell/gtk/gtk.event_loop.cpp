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
  // A signal that came before is still pending and arrives on the loop's first round.
  end_signals_.emplace([this] { end_session(); });
  g_main_loop_run(loop_);
  end_signals_.reset();
  events_.reset();
}

void GtkPlatform::end_session() {
  // The windows go without asking their pages first: at the end of a session nobody is there
  // to answer a page's question. Destroying the last one ends the loop; the engine's processes
  // then end in order while the platform goes.
  const std::vector<NativeWindow> open = windows_;
  for (const NativeWindow& each : open)
    gtk_window_destroy(each.window);
  if (open.empty())
    quit_loop();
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
