#include "webview2/webview2.kept_zoom.hpp"

#include <filesystem>
#include <fstream>

#include "webview2/webview2.com_object.hpp"
#include "win32/windows.error_text.hpp"
#include "win32/windows.wide_text.hpp"

namespace shell::webview2 {
namespace {

using ZoomHandler =
    Callback<ICoreWebView2ZoomFactorChangedEventHandler,
             IID_ICoreWebView2ZoomFactorChangedEventHandler, ICoreWebView2Controller*, IUnknown*>;

// More than the core reads: a larger file is not ours, and is not read into memory whole.
constexpr std::size_t kReadAtMost = 64 * 1024 + 1;

// The file's content, or empty when there is none (or it cannot be read: nothing is kept then).
std::string read_kept(const std::wstring& file) {
  std::ifstream in(std::filesystem::path(file), std::ios::binary);
  std::string content(kReadAtMost, '\0');
  in.read(content.data(), static_cast<std::streamsize>(content.size()));
  content.resize(in ? content.size() : static_cast<std::size_t>(in.gcount()));
  return content;
}

// Written beside the file and moved over it: a crash leaves the old file or the new one.
void write_kept(const std::wstring& file, const std::string& content) {
  const std::wstring beside = file + L"." + std::to_wstring(GetCurrentProcessId()) + L".new";
  {
    std::ofstream out(std::filesystem::path(beside), std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    out.flush();
    if (!out) {
      DeleteFileW(beside.c_str());
      return;
    }
  }
  if (!MoveFileExW(beside.c_str(), file.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    DeleteFileW(beside.c_str());
}

}  // namespace

ZoomKeeper::ZoomKeeper(ICoreWebView2* webview, std::wstring file, const backend::KeyHooks& hooks)
    : webview_(webview), file_(std::move(file)), hooks_(hooks) {}

std::expected<std::unique_ptr<ZoomKeeper>, Error> ZoomKeeper::start(
    ICoreWebView2Controller* controller, ICoreWebView2* webview, std::wstring file,
    const backend::KeyHooks& hooks) {
  if (file.empty() || !hooks.kept_zoom || !hooks.keep_zoom)
    return nullptr;
  std::unique_ptr<ZoomKeeper> keeper(new ZoomKeeper(webview, std::move(file), hooks));
  // Set before the handler is there: a factor set through the property raises no event anyway.
  if (const auto kept = hooks.kept_zoom(read_kept(keeper->file_)))
    controller->put_ZoomFactor(*kept);
  ZoomKeeper* self = keeper.get();
  auto handler = ComPtr<ZoomHandler>::adopt(
      new ZoomHandler([self](ICoreWebView2Controller* sender, IUnknown*) {
        self->changed(sender);
        return S_OK;
      }));
  auto subscription =
      Subscription::add(controller, &ICoreWebView2Controller::add_ZoomFactorChanged,
                        &ICoreWebView2Controller::remove_ZoomFactorChanged, handler);
  if (!subscription)
    return std::unexpected(
        Error{ErrorKind::runtime,
              "cannot follow the web view's zoom: " + win32::hresult_text(subscription.error())});
  keeper->subscription_ = std::move(*subscription);
  return keeper;
}

// The runtime also brings back a zoom of its own for another site on the way (a sign-in
// provider's page): the hook keeps only what was chosen on the installation's own pages.
void ZoomKeeper::changed(ICoreWebView2Controller* controller) {
  double factor = 0;
  CoTaskString source;
  if (controller == nullptr || FAILED(controller->get_ZoomFactor(&factor)) ||
      FAILED(webview_->get_Source(source.put())))
    return;
  const auto content =
      hooks_.keep_zoom(read_kept(file_), win32::from_wide_lossy(source.value()), factor);
  if (content)
    write_kept(file_, *content);
}

}  // namespace shell::webview2
