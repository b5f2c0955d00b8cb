#include "webkit.browser_keys.hpp"

#include <jsc/jsc.h>

#include <string>

#include "core/keys/key_codes.hpp"
#include "webkit.user_content.hpp"

namespace shell::gtk {
namespace {

constexpr char world[] = "qiro-ops-keys";
constexpr char handler_name[] = "qiroOpsKeys";

// Listens in the capture phase, so it sees every keydown of its frame, and looks at the event
// once its dispatch is over: by then every listener of the page has had it, and
// defaultPrevented is final. Synthetic events (dispatchEvent) are not the user's.
constexpr char script[] = R"js((() => {
  const post = (message) => window.webkit.messageHandlers.qiroOpsKeys.postMessage(message);
  addEventListener('keydown', (event) => {
    if (!event.isTrusted || (event.key !== 'ArrowLeft' && event.key !== 'ArrowRight') ||
        !(event.altKey || event.ctrlKey || event.metaKey))
      return;
    setTimeout(() => {
      if (!event.defaultPrevented)
        post({key: event.key, alt: event.altKey, control: event.ctrlKey,
              shift: event.shiftKey, meta: event.metaKey});
    }, 0);
  }, true);
})();)js";

using Unhandled = std::function<void(Key, const Modifiers&)>;

bool flag(JSCValue* message, const char* name) {
  JSCValue* value = jsc_value_object_get_property(message, name);
  const bool set = value != nullptr && jsc_value_is_boolean(value) && jsc_value_to_boolean(value);
  g_clear_object(&value);
  return set;
}

Key key_of(JSCValue* message) {
  JSCValue* value = jsc_value_object_get_property(message, "key");
  Key key = Key::other;
  if (value != nullptr && jsc_value_is_string(value)) {
    char* text = jsc_value_to_string(value);
    key = key_from_dom_key(text);
    g_free(text);
  }
  g_clear_object(&value);
  return key;
}

void on_message(WebKitUserContentManager* /*manager*/, JSCValue* message, gpointer data) {
  if (message == nullptr || !jsc_value_is_object(message))
    return;
  const Key key = key_of(message);
  if (key == Key::other)
    return;
  (*static_cast<Unhandled*>(data))(key, Modifiers{.control = flag(message, "control"),
                                                  .shift = flag(message, "shift"),
                                                  .alt = flag(message, "alt"),
                                                  .super = flag(message, "meta")});
}

}  // namespace

void report_unhandled_arrow_keys(WebKitWebView* view, GObject* owner, Unhandled unhandled) {
  WebKitUserContentManager* manager = webkit_web_view_get_user_content_manager(view);
  const std::string signal = std::string("script-message-received::") + handler_name;
  // A report that arrives after `owner` has gone is not delivered.
  GClosure* closure =
      g_cclosure_new(G_CALLBACK(on_message), new Unhandled(std::move(unhandled)),
                     [](gpointer data, GClosure*) { delete static_cast<Unhandled*>(data); });
  g_object_watch_closure(owner, closure);
  g_signal_connect_closure(manager, signal.c_str(), closure, FALSE);
  webkit_user_content_manager_register_script_message_handler(manager, handler_name, world);
  add_user_script(manager, script, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES, world);
}

}  // namespace shell::gtk
