/*
 * Holds a message both as wide text for handing out and as UTF-8 for parsing.
 */
#include "web_message.hpp"

#include "com_strings.hpp"
#include "text/json.hpp"

namespace fake_webview2 {

// The wide copy is made before the text is moved away, because members are initialised in their
// declared order.
WebMessageReceivedEventArgs::WebMessageReceivedEventArgs(std::string source, std::string json)
    : source_(to_wide(source)), json_(to_wide(json)), json_utf8_(std::move(json)) {}

HRESULT WebMessageReceivedEventArgs::get_Source(LPWSTR* source) {
  return hand_out(source_, source);
}

HRESULT WebMessageReceivedEventArgs::get_WebMessageAsJson(LPWSTR* json) {
  return hand_out(json_, json);
}

HRESULT WebMessageReceivedEventArgs::TryGetWebMessageAsString(LPWSTR* text) {
  if (text == nullptr) {
    return E_POINTER;
  }
  *text = nullptr;
  // The message "hi" in quotes gives hi, while 5 or {} gives E_INVALIDARG.
  const auto parsed = text::parse_json(json_utf8_);
  if (!parsed || parsed->as_string() == nullptr) {
    return E_INVALIDARG;
  }
  return hand_out(to_wide(*parsed->as_string()), text);
}

}  // namespace fake_webview2
