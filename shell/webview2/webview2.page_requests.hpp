// Page requests on WebView2: documents post envelopes with window.chrome.webview.postMessage
// (see webview2.page_script.cpp), the runtime raises WebMessageReceived on the UI thread, for
// the top document on the web view and for a frame on that frame, and the answer goes back to
// the sender alone by PostWebMessageAsJson on the same object. Which document sent a request is
// taken from the engine (which object raised the event, and its source), never from the message.
#pragma once

#include <expected>
#include <functional>
#include <memory>
#include <vector>

#include "backend/webview_hooks.hpp"
#include "core/error.hpp"
#include "webview2/webview2.com.hpp"
#include "webview2/webview2.com_ptr.hpp"
#include "webview2/webview2.subscription.hpp"

namespace shell::webview2 {

class PageRequestBridge {
 public:
  using Hook = std::function<Refusal(const backend::PageRequest&)>;

  // Starts answering the web view's documents, and each frame's as the runtime reports it
  // (runtimes without frame events answer the top document only).
  static std::expected<std::unique_ptr<PageRequestBridge>, Error> start(ICoreWebView2* webview,
                                                                        Hook hook);
  ~PageRequestBridge();
  PageRequestBridge(const PageRequestBridge&) = delete;
  PageRequestBridge& operator=(const PageRequestBridge&) = delete;

 private:
  // Its handlers go in reverse order: the messages first.
  struct Frame {
    ComPtr<ICoreWebView2Frame2> frame;
    Subscription destroyed;
    Subscription message;
  };

  PageRequestBridge(ICoreWebView2* webview, Hook hook);
  HRESULT on_top_message(ICoreWebView2WebMessageReceivedEventArgs* args);
  HRESULT on_frame_created(ICoreWebView2FrameCreatedEventArgs* args);
  HRESULT on_frame_message(ICoreWebView2Frame2* frame,
                           ICoreWebView2WebMessageReceivedEventArgs* args);
  void forget_frame(ICoreWebView2Frame* frame);

  ComPtr<ICoreWebView2> webview_;
  ComPtr<ICoreWebView2_4> webview4_;
  Hook hook_;
  // Members go in reverse order: the frames' handlers first, then the new frames', then the
  // top document's.
  Subscription message_;
  Subscription frame_created_;
  std::vector<Frame> frames_;
};

}  // namespace shell::webview2
