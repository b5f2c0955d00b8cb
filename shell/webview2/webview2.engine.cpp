// The engine of the client's own build. Driving WebView2 itself (loading the runtime's
// EmbeddedBrowserWebView.dll from the folder our loader found, creating the environment and
// controller, the resource filter for the local origin and web messages) is not written yet;
// until it is, creating a web view fails with a clear error instead of showing nothing.
#include "win32/win32.engine.hpp"

namespace shell::win32 {
namespace {

class WebView2Engine final : public Engine {
 public:
  std::expected<void, Error> create(HWND, const EngineOptions&, backend::WebViewHooks) override {
    return std::unexpected(
        Error{ErrorKind::runtime, "this build cannot drive the WebView2 runtime yet"});
  }
  std::expected<void, Error> navigate(std::string_view) override {
    return std::unexpected(Error{ErrorKind::runtime, "no web view was created"});
  }
  void resize(const RECT&) override {}
};

}  // namespace

std::unique_ptr<Engine> make_engine() {
  return std::make_unique<WebView2Engine>();
}

}  // namespace shell::win32
