// The args of one WebMessageReceived event, of the top document or of a frame: where the
// message came from and the JSON text the page posted.
#pragma once

#include <string>

#include "com_object.hpp"
#include "webview2/webview2.com.hpp"

namespace fake_webview2 {

using namespace shell::webview2;

class WebMessageReceivedEventArgs final
    : public ComObject<WebMessageReceivedEventArgs, ICoreWebView2WebMessageReceivedEventArgs> {
 public:
  static constexpr const char* kName = "WebMessageReceivedEventArgs";
  static constexpr const IID* kInterfaces[] = {&IID_ICoreWebView2WebMessageReceivedEventArgs};

  // `json` is the message's JSON text exactly as the page's postMessage produced it.
  WebMessageReceivedEventArgs(std::string source, std::string json);

  HRESULT STDMETHODCALLTYPE get_Source(LPWSTR* source) override;
  HRESULT STDMETHODCALLTYPE get_WebMessageAsJson(LPWSTR* json) override;
  // The string itself when the message is a JSON string, else E_INVALIDARG.
  HRESULT STDMETHODCALLTYPE TryGetWebMessageAsString(LPWSTR* text) override;

 private:
  std::wstring source_;
  std::wstring json_;
  std::string json_utf8_;
};

}  // namespace fake_webview2
