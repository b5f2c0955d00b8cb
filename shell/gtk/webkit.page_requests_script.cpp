#include "webkit.page_requests_script.hpp"

#include <string>

#include "core/page_requests/request_refusal.hpp"

namespace shell::gtk {
namespace {

// What the page world uses is taken once, before any page script runs, so that a page that
// later replaces MessageChannel, Promise or its own postMessage only spoils its own requests.
// Only the function itself is added to the page: no other global, no object with the host's API.
// A message that cannot be copied at all still gets its answer from the host, by an envelope
// that says so instead of carrying it.
constexpr std::string_view request_function_template = R"js((() => {
  "use strict";
  const top = window.top;
  const post = top.postMessage;
  const apply = Reflect.apply;
  const Channel = MessageChannel;
  const PromiseType = Promise;
  const ErrorType = Error;
  const fallback = "Invalid request: the message cannot be copied to the host";
  function qiroOpsRequest(message) {
    return new PromiseType((resolve, reject) => {
      let channel = null;
      try {
        channel = new Channel();
        const port = channel.port1;
        port.onmessage = (event) => {
          port.close();
          const answer = event.data;
          reject(new ErrorType(answer !== null && typeof answer === "object" &&
                                       typeof answer.refusal === "string"
                                   ? answer.refusal
                                   : "Invalid answer from the host"));
        };
        try {
          apply(post, top, [{ type: "qiro-ops-request", request: message }, "*",
                            [channel.port2]]);
        } catch (error) {
          apply(post, top, [{ type: "qiro-ops-request", uncopyable: true }, "*",
                            [channel.port2]]);
        }
      } catch (error) {
        if (channel !== null) channel.port1.close();
        reject(new ErrorType(fallback));
      }
    });
  }
  Object.defineProperty(window, "qiroOpsRequest",
                        { value: qiroOpsRequest, writable: false, enumerable: false,
                          configurable: false });
})();
)js";

// Runs before any page script of the top document and listens in the capture phase, so it sees
// every request first; it stops every envelope of the channel there, so no page listener gets
// hold of a frame's request or its port. Which frame sent a request is read from the event
// (event.source and event.origin, set by the engine), never from the message.
//
// The host gets the request's JSON form as text, never the page's value itself: the text holds
// only what JSON shows (no buffers, maps or blobs, nothing the value inherits from a prototype
// the page controls), and the host reads it as it reads the other engine's web messages. One
// whose JSON form is longer than the limit in UTF-16 code units (so longer still in UTF-8
// bytes, where the host measures) is not sent at all: the host is told so. A page's flood of
// huge messages thus stays in the page's own process.
constexpr std::string_view relay_template = R"js((() => {
  "use strict";
  const handler = window.webkit.messageHandlers.qiroOpsHost;
  const limit = @LIMIT@;
  window.addEventListener("message", (event) => {
    const data = event.data;
    if (data === null || typeof data !== "object" || data.type !== "qiro-ops-request") {
      return;
    }
    event.stopImmediatePropagation();
    // Without exactly one port there is nobody to answer: such an envelope did not come from
    // the request function and is dropped.
    if (event.ports.length !== 1) {
      return;
    }
    const port = event.ports[0];
    const answer = (text) => {
      port.postMessage({ refusal: String(text) });
      port.close();
    };
    const envelope = { frame: { top: event.source === window, origin: String(event.origin),
                                url: String(window.location.href) } };
    if (data.uncopyable === true) {
      envelope.uncopyable = true;
    } else {
      let json;
      try {
        json = JSON.stringify(data.request);
      } catch (error) {
        envelope.unreadable = true;
      }
      if (typeof json === "string" && json.length > limit) {
        envelope.oversize = true;
      } else if (typeof json === "string") {
        envelope.request = json;
      }
    }
    let sent;
    try {
      sent = handler.postMessage(envelope);
    } catch (error) {
      answer("Invalid request: the message cannot be read");
      return;
    }
    sent.then(answer, (error) => answer(error && error.message));
  }, true);
})();
)js";

std::string with_limit(std::string_view source) {
  std::string script{source};
  constexpr std::string_view placeholder = "@LIMIT@";
  if (auto at = script.find(placeholder); at != std::string::npos) {
    script.replace(at, placeholder.size(), std::to_string(max_request_bytes));
  }
  return script;
}

}  // namespace

std::string request_function_script() {
  return std::string{request_function_template};
}

std::string request_relay_script() {
  return with_limit(relay_template);
}

}  // namespace shell::gtk
