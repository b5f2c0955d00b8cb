#include "webview2/webview2.page_script.hpp"

#include <string_view>

#include "core/page_requests/request_refusal.hpp"

namespace shell::webview2 {
namespace {

// WebView2 has no script world of its own for us: this runs in the page's world, and a page may
// read and replace everything here after it ran. What the script takes from the page's world is
// taken once, before any page script runs, so a page that later replaces JSON, Map, Promise or
// chrome.webview only spoils its own requests. None of it decides anything: the host tells the
// sender by what the engine says about it, measures and reads the request itself, and answers
// only the frame that asked.
//
// The request is sent as its JSON form, as text: the host reads nothing else of the page's
// value. A message that cannot be copied (a function, say) or has no JSON form (a BigInt) is
// not sent; the envelope says so instead, and so it does for one whose JSON form is longer than
// the limit in UTF-16 code units (and so longer still in the UTF-8 bytes the host counts).
constexpr std::string_view request_function_template = R"js((() => {
  "use strict";
  const webview = window.chrome && window.chrome.webview;
  if (!webview) return;
  const apply = Reflect.apply;
  const post = webview.postMessage;
  const listen = webview.addEventListener;
  const stringify = JSON.stringify;
  const clone = typeof structuredClone === "function" ? structuredClone : null;
  const PromiseType = Promise;
  const ErrorType = Error;
  const MapType = Map;
  const mapGet = Map.prototype.get;
  const mapSet = Map.prototype.set;
  const mapDelete = Map.prototype.delete;
  const limit = @LIMIT@;
  const pending = new MapType();
  let next = 0;
  apply(listen, webview, ["message", (event) => {
    const data = event.data;
    if (data === null || typeof data !== "object" || data.type !== "qiro-ops-reply") return;
    const settle = apply(mapGet, pending, [data.id]);
    if (settle === undefined) return;
    apply(mapDelete, pending, [data.id]);
    settle(typeof data.text === "string" ? data.text : "Invalid answer from the host");
  }]);
  function qiroOpsRequest(message) {
    return new PromiseType((resolve, reject) => {
      const id = ++next;
      const envelope = { type: "qiro-ops-request", id };
      try {
        if (clone !== null) clone(message);
      } catch (error) {
        envelope.fault = "uncopyable";
      }
      if (envelope.fault === undefined) {
        let json;
        try {
          json = stringify(message);
        } catch (error) {
          envelope.fault = "unreadable";
        }
        if (envelope.fault === undefined) {
          // undefined has no JSON form and is no object: it goes as null.
          if (typeof json !== "string") json = "null";
          if (json.length > limit) envelope.fault = "oversize";
          else envelope.request = json;
        }
      }
      apply(mapSet, pending, [id, (text) => reject(new ErrorType(text))]);
      try {
        apply(post, webview, [envelope]);
      } catch (error) {
        apply(mapDelete, pending, [id]);
        reject(new ErrorType("Invalid request: the message cannot be copied to the host"));
      }
    });
  }
  Object.defineProperty(window, "qiroOpsRequest",
                        { value: qiroOpsRequest, writable: false, enumerable: false,
                          configurable: false });
})();
)js";

}  // namespace

std::string request_function_script() {
  std::string script{request_function_template};
  constexpr std::string_view placeholder = "@LIMIT@";
  if (auto at = script.find(placeholder); at != std::string::npos)
    script.replace(at, placeholder.size(), std::to_string(max_request_bytes));
  return script;
}

}  // namespace shell::webview2
