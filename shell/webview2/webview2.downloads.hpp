// Downloads on WebView2. The runtime's own flow saves without asking where, so every download
// goes through ours: DownloadStarting (ICoreWebView2_4) is deferred, the save dialog of Windows
// opens (modal to the web view's window) in the folder and with the name the download-offer
// hook proposes, and the choice becomes the download's result path; cancelling the dialog
// cancels the download. The dialog asks before it returns a file that exists, so an existing
// file is replaced only when the user said so there. The runtime's download bubble stays out
// (the download is handled), which also keeps its "open file" buttons away from files a page
// sent. The download's end (its StateChanged: completed or interrupted) is told in a notice the
// download-ended hook words.
#pragma once

#include <windows.h>

#include <expected>
#include <memory>
#include <optional>
#include <vector>

#include "backend/webview_hooks.hpp"
#include "core/error.hpp"
#include "webview2/webview2.com.hpp"
#include "webview2/webview2.com_ptr.hpp"
#include "webview2/webview2.subscription.hpp"
#include "webview2/webview2.ui_queue.hpp"

namespace shell::webview2 {

class DownloadSaver {
 public:
  // Nothing (and no error) when the runtime lacks ICoreWebView2_4. `hooks` and `queue` must
  // outlive the saver; `window` owns the dialogs.
  // `languages` are the user's, for the dialog's and the notices' words.
  static std::expected<std::unique_ptr<DownloadSaver>, Error> start(
      ICoreWebView2* webview, HWND window, const backend::DownloadHooks& hooks, UiQueue& queue,
      std::vector<std::string> languages);
  // Downloads still waiting for the dialog are cancelled; the others go on without a notice.
  ~DownloadSaver();
  DownloadSaver(const DownloadSaver&) = delete;
  DownloadSaver& operator=(const DownloadSaver&) = delete;

 private:
  struct Download;

  DownloadSaver(ComPtr<ICoreWebView2_4> webview, HWND window, const backend::DownloadHooks& hooks,
                UiQueue& queue, std::vector<std::string> languages);
  HRESULT on_starting(ICoreWebView2DownloadStartingEventArgs* args);
  void ask(const std::weak_ptr<Download>& download);
  void follow(const std::shared_ptr<Download>& download);
  void ended(const std::weak_ptr<Download>& download);
  std::optional<DownloadNotice> notice_of(DownloadEnd end) const;
  void forget(Download* download);

  ComPtr<ICoreWebView2_4> webview_;
  HWND window_;
  const backend::DownloadHooks& hooks_;
  UiQueue& queue_;
  std::vector<std::string> languages_;
  Subscription starting_;
  std::vector<std::shared_ptr<Download>> downloads_;
};

}  // namespace shell::webview2
