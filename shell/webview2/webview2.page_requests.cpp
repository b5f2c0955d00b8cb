#include "webview2/webview2.page_requests.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "core/page_requests/web_message.hpp"
#include "url/url.hpp"
#include "webview2/webview2.com_object.hpp"
#include "webview2/webview2.web_view_setup.hpp"
#include "win32/windows.error_text.hpp"
#include "win32/windows.wide_text.hpp"

namespace shell::webview2 {
namespace {

using TopMessageHandler = Callback<ICoreWebView2WebMessageReceivedEventHandler,
                                   IID_ICoreWebView2WebMessageReceivedEventHandler, ICoreWebView2*,
                                   ICoreWebView2WebMessageReceivedEventArgs*>;
using FrameCreatedHandler =
    Callback<ICoreWebView2FrameCreatedEventHandler, IID_ICoreWebView2FrameCreatedEventHandler,
             ICoreWebView2*, ICoreWebView2FrameCreatedEventArgs*>;
using FrameMessageHandler =
    Callback<ICoreWebView2FrameWebMessageReceivedEventHandler,
             IID_ICoreWebView2FrameWebMessageReceivedEventHandler, ICoreWebView2Frame*,
             ICoreWebView2WebMessageReceivedEventArgs*>;
using FrameDestroyedHandler =
    Callback<ICoreWebView2FrameDestroyedEventHandler, IID_ICoreWebView2FrameDestroyedEventHandler,
             ICoreWebView2Frame*, IUnknown*>;

std::string utf8(const CoTaskString& text) {
  return win32::from_wide_lossy(text.value());
}

// The serialized origin of the document at `url`, as the engine reports it; "null" for one it
// cannot name.
std::string origin_of(const std::string& url) {
  auto parsed = url::parse(url);
  return parsed ? parsed->origin() : std::string("null");
}

// The request in a web message, with the sender's document URL; nothing when the message is no
// request of ours.
struct Incoming {
  WebMessageRequest request;
  std::string source;
};

std::optional<Incoming> read_incoming(ICoreWebView2WebMessageReceivedEventArgs* args) {
  CoTaskString json;
  CoTaskString source;
  if (args == nullptr || FAILED(args->get_WebMessageAsJson(json.put())) ||
      FAILED(args->get_Source(source.put())))
    return std::nullopt;
  auto request = read_web_message(utf8(json));
  if (!request)
    return std::nullopt;
  return Incoming{std::move(*request), utf8(source)};
}

}  // namespace

PageRequestBridge::PageRequestBridge(ICoreWebView2* webview, Hook hook)
    : webview_(ComPtr<ICoreWebView2>::share(webview)), hook_(std::move(hook)) {}

std::expected<std::unique_ptr<PageRequestBridge>, Error> PageRequestBridge::start(
    ICoreWebView2* webview, Hook hook) {
  std::unique_ptr<PageRequestBridge> bridge(new PageRequestBridge(webview, std::move(hook)));
  PageRequestBridge* self = bridge.get();
  auto on_message = ComPtr<TopMessageHandler>::adopt(
      new TopMessageHandler([self](ICoreWebView2*, ICoreWebView2WebMessageReceivedEventArgs* args) {
        return self->on_top_message(args);
      }));
  auto message = Subscription::add(webview, &ICoreWebView2::add_WebMessageReceived,
                                   &ICoreWebView2::remove_WebMessageReceived, on_message);
  if (!message)
    return std::unexpected(Error{ErrorKind::runtime, "cannot receive the pages' messages: " +
                                                         win32::hresult_text(message.error())});
  bridge->message_ = std::move(*message);

  // Frame events came with a later version of the runtime than the base interfaces.
  bridge->webview4_ = bridge->webview_.query<ICoreWebView2_4>(IID_ICoreWebView2_4);
  if (bridge->webview4_) {
    auto on_frame = ComPtr<FrameCreatedHandler>::adopt(
        new FrameCreatedHandler([self](ICoreWebView2*, ICoreWebView2FrameCreatedEventArgs* args) {
          return self->on_frame_created(args);
        }));
    auto frames = Subscription::add(bridge->webview4_.get(), &ICoreWebView2_4::add_FrameCreated,
                                    &ICoreWebView2_4::remove_FrameCreated, on_frame);
    if (!frames)
      return std::unexpected(Error{ErrorKind::runtime, "cannot follow the pages' frames: " +
                                                           win32::hresult_text(frames.error())});
    bridge->frame_created_ = std::move(*frames);
  }
  return bridge;
}

PageRequestBridge::~PageRequestBridge() = default;

HRESULT PageRequestBridge::on_top_message(ICoreWebView2WebMessageReceivedEventArgs* args) {
  auto incoming = read_incoming(args);
  if (!incoming)
    return S_OK;
  const std::string view_url = view_source(webview_.get());
  // The event of the web view itself comes from its top document; its source is that
  // document's URL as the engine knows it.
  backend::PageRequest request{FrameReport{true, origin_of(incoming->source), incoming->source},
                               view_url, std::move(incoming->request.name)};
  const std::string reply = web_message_reply(incoming->request.id, hook_(request));
  const std::wstring wide = win32::to_wide(reply).value_or(L"");
  webview_->PostWebMessageAsJson(wide.c_str());
  return S_OK;
}

HRESULT PageRequestBridge::on_frame_created(ICoreWebView2FrameCreatedEventArgs* args) {
  ComPtr<ICoreWebView2Frame> frame;
  if (args == nullptr || FAILED(args->get_Frame(frame.put())) || !frame)
    return S_OK;
  // A runtime without a frame's own messages gives frames no channel to us.
  auto frame2 = frame.query<ICoreWebView2Frame2>(IID_ICoreWebView2Frame2);
  if (!frame2)
    return S_OK;
  ICoreWebView2Frame2* raw = frame2.get();
  auto on_message = ComPtr<FrameMessageHandler>::adopt(new FrameMessageHandler(
      [this, raw](ICoreWebView2Frame*, ICoreWebView2WebMessageReceivedEventArgs* message) {
        return on_frame_message(raw, message);
      }));
  auto message = Subscription::add(raw, &ICoreWebView2Frame2::add_WebMessageReceived,
                                   &ICoreWebView2Frame2::remove_WebMessageReceived, on_message);
  if (!message)
    return S_OK;
  auto on_destroyed = ComPtr<FrameDestroyedHandler>::adopt(
      new FrameDestroyedHandler([this](ICoreWebView2Frame* sender, IUnknown*) {
        forget_frame(sender);
        return S_OK;
      }));
  // The event is the base interface's.
  auto destroyed =
      Subscription::add(static_cast<ICoreWebView2Frame*>(raw), &ICoreWebView2Frame::add_Destroyed,
                        &ICoreWebView2Frame::remove_Destroyed, on_destroyed);
  if (!destroyed)
    return S_OK;
  frames_.push_back(Frame{frame2, std::move(*destroyed), std::move(*message)});
  return S_OK;
}

HRESULT PageRequestBridge::on_frame_message(ICoreWebView2Frame2* frame,
                                            ICoreWebView2WebMessageReceivedEventArgs* args) {
  auto incoming = read_incoming(args);
  if (!incoming)
    return S_OK;
  // A frame counts by its own document's origin, whatever the top document is.
  const std::string view_url = view_source(webview_.get());
  backend::PageRequest request{FrameReport{false, origin_of(incoming->source), view_url}, view_url,
                               std::move(incoming->request.name)};
  const std::string reply = web_message_reply(incoming->request.id, hook_(request));
  const std::wstring wide = win32::to_wide(reply).value_or(L"");
  frame->PostWebMessageAsJson(wide.c_str());
  return S_OK;
}

void PageRequestBridge::forget_frame(ICoreWebView2Frame* frame) {
  // The sender is the frame's base interface; compare identities through IUnknown.
  const auto identity = [](IUnknown* object) {
    ComPtr<IUnknown> unknown;
    if (object != nullptr)
      object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(unknown.put()));
    return unknown.get();
  };
  IUnknown* gone = identity(frame);
  const auto found = std::ranges::find_if(
      frames_, [&](const Frame& each) { return identity(each.frame.get()) == gone; });
  if (found == frames_.end())
    return;
  // Out of the list first, so that its handlers go in their order when it does.
  const Frame leaving = std::move(*found);
  frames_.erase(found);
}

}  // namespace shell::webview2
