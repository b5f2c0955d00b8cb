// A stand-in for the web engine, linked into a test build of the client in place of the
// WebView2 glue. It records, one "key value" line at a time, what the Windows backend asked of
// it and what the window it was given looks like from inside; the file is named by
// QIRO_STAND_IN_RECORD. With QIRO_STAND_IN_CLOSE set it asks its window to close once it has
// navigated, as a user closing the window would.
#include <windows.h>

#include <cstdio>
#include <string>

#include "win32/win32.engine_interface.hpp"
#include "win32/windows.wide_text.hpp"

namespace shell::win32 {
namespace {

std::wstring variable(const wchar_t* name) {
  wchar_t buffer[1024] = {};
  const DWORD length = GetEnvironmentVariableW(name, buffer, 1024);
  return length > 0 && length < 1024 ? std::wstring(buffer, length) : std::wstring();
}

void record(const std::string& line) {
  const std::wstring path = variable(L"QIRO_STAND_IN_RECORD");
  if (path.empty()) {
    return;
  }
  if (FILE* file = _wfopen(path.c_str(), L"ab")) {
    std::fputs((line + "\n").c_str(), file);
    std::fclose(file);
  }
}

std::string text(const std::wstring& value) {
  return from_wide_lossy(value);
}

class StandInEngine final : public Engine {
 public:
  std::expected<void, Error> create(HWND parent, const EngineOptions& options,
                                    backend::WebViewHooks hooks) override {
    parent_ = parent;
    record("runtime_folder " + text(options.runtime_folder));
    record("user_data_folder " + text(options.user_data_folder));
    record("browser_arguments " + text(options.additional_browser_arguments));
    record("language " + text(options.language));
    wchar_t title[256] = {};
    GetWindowTextW(parent, title, 256);
    record("title " + text(title));
    record(std::string("visible ") + (IsWindowVisible(parent) ? "1" : "0"));
    RECT client{};
    GetClientRect(parent, &client);
    record("client " + std::to_string(client.right) + " " + std::to_string(client.bottom));
    MINMAXINFO limits{};
    SendMessageW(parent, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    RECT frame{};
    GetWindowRect(parent, &frame);
    // The minimum frame less the frame's own border gives the minimum client area.
    const LONG border_x = (frame.right - frame.left) - client.right;
    const LONG border_y = (frame.bottom - frame.top) - client.bottom;
    record("min_client " + std::to_string(limits.ptMinTrackSize.x - border_x) + " " +
           std::to_string(limits.ptMinTrackSize.y - border_y));
    const auto big = SendMessageW(parent, WM_GETICON, ICON_BIG, 0);
    record(std::string("icon ") + (big != 0 ? "1" : "0"));
    if (hooks.page_requests.local_request) {
      const LocalAnswer answer = hooks.page_requests.local_request("http://qiro.localhost/");
      std::string type;
      for (const HttpHeader& header : answer.headers) {
        if (header.name == "Content-Type") {
          type = header.value;
        }
      }
      record("local_answer " + std::to_string(answer.status) + " " + type);
    }
    if (hooks.page_requests.page_request) {
      backend::PageRequest request;
      request.frame = FrameReport{true, "https://a.example", "https://a.example/"};
      request.web_view_url = "https://a.example/";
      request.name = std::string("plugin:shell|open");
      record("page_refusal " + hooks.page_requests.page_request(request).text);
    }
    return {};
  }

  std::expected<void, Error> navigate(std::string_view url) override {
    record("navigate " + std::string(url));
    if (!variable(L"QIRO_STAND_IN_CLOSE").empty()) {
      PostMessageW(parent_, WM_CLOSE, 0, 0);
    }
    return {};
  }

  void resize(const RECT& bounds) override {
    record("resize " + std::to_string(bounds.right - bounds.left) + " " +
           std::to_string(bounds.bottom - bounds.top));
  }
  // The window's later life (minimising, focus, moves) is not what this engine records.
  void set_visible(bool) override {}
  void focus() override {}
  void parent_moved() override {}
  // No page to ask: the window may close at once.
  void close_requested() override { PostMessageW(parent_, kCloseAllowed, 0, 0); }
  // Made once, never again.
  bool hold_close() override { return false; }

 private:
  HWND parent_ = nullptr;
};

}  // namespace

std::unique_ptr<Engine> make_engine() {
  return std::make_unique<StandInEngine>();
}

}  // namespace shell::win32
