#include "webkit.page_requests.hpp"

#include <jsc/jsc.h>

#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "core/page_requests/request_json.hpp"
#include "webkit.page_requests_script.hpp"
#include "webkit.user_content.hpp"
#include "webkit.webview.hpp"

namespace shell::gtk {
namespace {

struct Bridge {
  std::function<Refusal(const backend::PageRequest&)> hook;
  // Weak: cleared when the view goes. A request that arrives after that is classified with no
  // address at all, which makes it remote.
  WebKitWebView* view = nullptr;
};

void free_bridge(gpointer data, GClosure* /*closure*/) {
  auto* bridge = static_cast<Bridge*>(data);
  if (bridge->view != nullptr) {
    g_object_remove_weak_pointer(G_OBJECT(bridge->view),
                                 reinterpret_cast<gpointer*>(&bridge->view));
  }
  delete bridge;
}

struct JsValue {
  JSCValue* value = nullptr;
  explicit JsValue(JSCValue* owned) : value(owned) {}
  JsValue(const JsValue&) = delete;
  JsValue& operator=(const JsValue&) = delete;
  ~JsValue() { g_clear_object(&value); }
};

JsValue property(JSCValue* object, const char* name) {
  return JsValue{jsc_value_object_get_property(object, name)};
}

// A string value's UTF-8 bytes, NUL bytes included.
std::string string_bytes(JSCValue* value) {
  GBytes* bytes = jsc_value_to_string_as_bytes(value);
  if (bytes == nullptr) {
    return {};
  }
  gsize size = 0;
  const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
  std::string text(data == nullptr ? "" : data, size);
  g_bytes_unref(bytes);
  return text;
}

bool is_plain_object(JSCValue* value) {
  return value != nullptr && jsc_value_is_object(value) && !jsc_value_is_array(value) &&
         !jsc_value_is_function(value);
}

std::optional<std::string> string_property(JSCValue* object, const char* name) {
  JsValue value = property(object, name);
  if (value.value == nullptr || !jsc_value_is_string(value.value)) {
    return std::nullopt;
  }
  return string_bytes(value.value);
}

bool flag_set(JSCValue* object, const char* name) {
  JsValue value = property(object, name);
  return value.value != nullptr && jsc_value_is_boolean(value.value) &&
         jsc_value_to_boolean(value.value);
}

// What the relay says about the sending frame. The relay is our own script in a world that
// pages cannot reach; if its report is missing, the request is unreadable.
std::optional<FrameReport> frame_report(JSCValue* envelope) {
  JsValue frame = property(envelope, "frame");
  if (!is_plain_object(frame.value)) {
    return std::nullopt;
  }
  JsValue top = property(frame.value, "top");
  auto origin = string_property(frame.value, "origin");
  auto url = string_property(frame.value, "url");
  if (top.value == nullptr || !jsc_value_is_boolean(top.value) || !origin || !url) {
    return std::nullopt;
  }
  return FrameReport{jsc_value_to_boolean(top.value) != FALSE, std::move(*origin), std::move(*url)};
}

// The request's name, or what is wrong with the message. The relay sends the request's JSON
// form; a value it could not write as JSON (undefined, a function) left none, and such a
// message is no object.
std::variant<std::string, MessageFault> request_name(JSCValue* envelope) {
  JsValue request = property(envelope, "request");
  if (request.value == nullptr || !jsc_value_is_string(request.value)) {
    return MessageFault::not_object;
  }
  return read_request_json(string_bytes(request.value));
}

Refusal answer(const Bridge& bridge, JSCValue* envelope) {
  if (!is_plain_object(envelope)) {
    return refuse_message(MessageFault::unreadable);
  }
  auto report = frame_report(envelope);
  if (!report) {
    return refuse_message(MessageFault::unreadable);
  }
  // The relay says so, by a flag named for the fault, when it has not sent the message itself.
  for (std::string_view name : message_fault_names) {
    if (flag_set(envelope, std::string(name).c_str())) {
      return refuse_message(message_fault_named(name).value_or(MessageFault::unreadable));
    }
  }
  return bridge.hook(
      backend::PageRequest{std::move(*report), view_uri(bridge.view), request_name(envelope)});
}

gboolean on_request(WebKitUserContentManager* /*manager*/, JSCValue* envelope,
                    WebKitScriptMessageReply* reply, gpointer data) {
  Refusal refusal = answer(*static_cast<Bridge*>(data), envelope);
  // The text goes back as a string value rather than as an error message: an error message is
  // a C string and would end at the first NUL byte of a name.
  GBytes* bytes = g_bytes_new(refusal.text.data(), refusal.text.size());
  JSCValue* text = jsc_value_new_string_from_bytes(jsc_value_get_context(envelope), bytes);
  g_bytes_unref(bytes);
  webkit_script_message_reply_return_value(reply, text);
  g_object_unref(text);
  return TRUE;
}

}  // namespace

void attach_page_requests(WebKitWebView* view,
                          std::function<Refusal(const backend::PageRequest&)> hook) {
  WebKitUserContentManager* manager = webkit_web_view_get_user_content_manager(view);
  const std::string world{permission_world};
  const std::string handler{permission_handler};

  auto* bridge = new Bridge{std::move(hook), view};
  g_object_add_weak_pointer(G_OBJECT(view), reinterpret_cast<gpointer*>(&bridge->view));
  const std::string signal = "script-message-with-reply-received::" + handler;
  g_signal_connect_data(manager, signal.c_str(), G_CALLBACK(on_request), bridge, free_bridge,
                        GConnectFlags{});
  webkit_user_content_manager_register_script_message_handler_with_reply(manager, handler.c_str(),
                                                                         world.c_str());

  add_user_script(manager, request_function_script().c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                  nullptr);
  add_user_script(manager, request_relay_script().c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                  world.c_str());
}

}  // namespace shell::gtk
