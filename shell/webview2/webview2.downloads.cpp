#include "webview2/webview2.downloads.hpp"

#include <optional>
#include <string>
#include <utility>

#include "core/downloads/folder_button.hpp"
#include "core/downloads/from_webview2.hpp"
#include "webview2/webview2.com_object.hpp"
#include "webview2/webview2.web_view_setup.hpp"
#include "win32/win32.notice.hpp"
#include "win32/win32.save_dialog.hpp"
#include "win32/windows.known_folder.hpp"
#include "win32/windows.show_in_folder.hpp"
#include "win32/windows.user_languages.hpp"
#include "win32/windows.wide_text.hpp"

namespace shell::webview2 {
namespace {

using StartingHandler = Callback<ICoreWebView2DownloadStartingEventHandler,
                                 IID_ICoreWebView2DownloadStartingEventHandler, ICoreWebView2*,
                                 ICoreWebView2DownloadStartingEventArgs*>;
using StateHandler =
    Callback<ICoreWebView2StateChangedEventHandler, IID_ICoreWebView2StateChangedEventHandler,
             ICoreWebView2DownloadOperation*, IUnknown*>;

std::wstring wide(const std::string& text) {
  return win32::to_wide(text).value_or(L"");
}

std::string utf8(const std::wstring& text) {
  return win32::from_wide_lossy(text);
}

DWORD attributes_of(const std::string& path) {
  return GetFileAttributesW(wide(path).c_str());
}

bool is_folder(const std::string& folder) {
  const DWORD attributes = attributes_of(folder);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::string joined(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder.back() == '\\' || folder.back() == '/')
    return folder + name;
  return folder + "\\" + name;
}

// Anything of that name, a folder or a link too: the name is not free.
bool taken(const std::string& folder, const std::string& name) {
  return attributes_of(joined(folder, name)) != INVALID_FILE_ATTRIBUTES ||
         GetLastError() != ERROR_FILE_NOT_FOUND;
}

// The user's download folder, then the home folder; a folder the system cannot name stays
// empty.
std::vector<std::string> start_folders() {
  std::vector<std::string> folders;
  for (auto folder : {win32::downloads_folder(), win32::profile_folder()})
    folders.push_back(folder ? utf8(*folder) : std::string());
  return folders;
}

// The folder and the name of a path.
std::pair<std::string, std::string> split_path(const std::wstring& path) {
  const std::size_t separator = path.find_last_of(L"\\/");
  if (separator == std::wstring::npos)
    return {std::string(), utf8(path)};
  return {utf8(path.substr(0, separator)), utf8(path.substr(separator + 1))};
}

}  // namespace

// One download. Until the user has chosen, the event's args and deferral; then the operation,
// followed until it ends.
struct DownloadSaver::Download {
  DownloadSaver* saver = nullptr;  // the owner, alive as long as the download
  ComPtr<ICoreWebView2DownloadStartingEventArgs> args;
  ComPtr<ICoreWebView2Deferral> deferral;
  ComPtr<ICoreWebView2DownloadOperation> operation;
  std::string suggested;  // the runtime's own path, whose name the page gave
  Subscription state;     // the operation's StateChanged, once the user has chosen

  // Gives the runtime its answer: cancelled, or the path the user chose.
  void decide(const std::optional<std::wstring>& path) {
    if (!args)
      return;
    if (path) {
      args->put_ResultFilePath(path->c_str());
      args->put_Handled(TRUE);
    } else {
      args->put_Cancel(TRUE);
    }
    if (deferral)
      deferral->Complete();
    deferral.reset();
    args.reset();
  }

  ~Download() { decide(std::nullopt); }
};

DownloadSaver::DownloadSaver(ComPtr<ICoreWebView2_4> webview, HWND window,
                             const backend::DownloadHooks& hooks, UiQueue& queue,
                             std::vector<std::string> languages)
    : webview_(std::move(webview)),
      window_(window),
      hooks_(hooks),
      queue_(queue),
      languages_(std::move(languages)) {}

std::expected<std::unique_ptr<DownloadSaver>, Error> DownloadSaver::start(
    ICoreWebView2* webview, HWND window, const backend::DownloadHooks& hooks, UiQueue& queue,
    std::vector<std::string> languages) {
  auto newer = ComPtr<ICoreWebView2>::share(webview).query<ICoreWebView2_4>(IID_ICoreWebView2_4);
  if (!newer)
    return nullptr;
  std::unique_ptr<DownloadSaver> saver(
      new DownloadSaver(std::move(newer), window, hooks, queue, std::move(languages)));
  DownloadSaver* self = saver.get();
  auto handler = ComPtr<StartingHandler>::adopt(
      new StartingHandler([self](ICoreWebView2*, ICoreWebView2DownloadStartingEventArgs* args) {
        return self->on_starting(args);
      }));
  auto subscription =
      Subscription::add(saver->webview_.get(), &ICoreWebView2_4::add_DownloadStarting,
                        &ICoreWebView2_4::remove_DownloadStarting, handler);
  if (!subscription)
    return std::unexpected(step_failed("following the downloads", subscription.error()));
  saver->starting_ = std::move(*subscription);
  return saver;
}

DownloadSaver::~DownloadSaver() {
  starting_ = Subscription();
  // Each goes on its own: a download's end may run the client's code.
  while (!downloads_.empty()) {
    auto gone = std::move(downloads_.back());
    downloads_.pop_back();
  }
}

HRESULT DownloadSaver::on_starting(ICoreWebView2DownloadStartingEventArgs* args) {
  if (args == nullptr)
    return E_INVALIDARG;
  auto download = std::make_shared<Download>();
  download->saver = this;
  download->args = ComPtr<ICoreWebView2DownloadStartingEventArgs>::share(args);
  CoTaskString path;
  if (SUCCEEDED(args->get_DownloadOperation(download->operation.put())) && download->operation)
    download->operation->get_ResultFilePath(path.put());
  if (path.value().empty())
    args->get_ResultFilePath(path.put());
  download->suggested = utf8(path.value());
  downloads_.push_back(download);
  // The dialog runs its own loop, which must not run inside the runtime's handler: the
  // deferral holds the download until it has an answer.
  if (FAILED(args->GetDeferral(download->deferral.put()))) {
    download->deferral.reset();
    ask(std::weak_ptr<Download>(download));
    return S_OK;
  }
  queue_.post([weak = std::weak_ptr<Download>(download)] {
    // Not held while the dialog is open, so that the web view's end can take it away.
    DownloadSaver* saver = nullptr;
    if (auto waiting = weak.lock())
      saver = waiting->saver;
    if (saver != nullptr)
      saver->ask(weak);
  });
  return S_OK;
}

// Runs on the UI thread outside the runtime's handlers. The saver may go while the dialog is open
// (with the web view's window): after it, `this` counts only while the download is still there.
void DownloadSaver::ask(const std::weak_ptr<Download>& weak) {
  std::string suggested;
  if (auto download = weak.lock())
    suggested = download->suggested;
  else
    return;
  if (!hooks_.download_offer) {
    // Nowhere to ask where: nothing is saved.
    if (auto download = weak.lock())
      forget(download.get());
    return;
  }
  const SaveProposal proposal = hooks_.download_offer(
      DownloadOffer{suggested, start_folders(), is_folder, taken, languages_});
  HWND owner = window_;
  const auto chosen = win32::ask_save_path(owner, wide(proposal.folder), wide(proposal.name),
                                           wide(proposal.dialog.title), wide(proposal.dialog.save));
  // The web view may have gone while the dialog was open.
  auto download = weak.lock();
  if (!download)
    return;
  if (!chosen) {
    download->decide(std::nullopt);
    const std::string reason = chosen.error().description;
    const auto notice =
        notice_of(DownloadEnd{DownloadOutcome::failed, proposal.name, proposal.folder, reason});
    forget(download.get());
    if (notice)
      win32::show_notice(owner, *notice);
    return;
  }
  if (!*chosen) {
    download->decide(std::nullopt);
    forget(download.get());
    return;
  }
  download->decide(*chosen);
  follow(download);
}

void DownloadSaver::follow(const std::shared_ptr<Download>& download) {
  if (!download->operation) {
    forget(download.get());
    return;
  }
  auto handler = ComPtr<StateHandler>::adopt(new StateHandler(
      [this, weak = std::weak_ptr<Download>(download)](ICoreWebView2DownloadOperation*, IUnknown*) {
        // Told after the runtime's handler returns: a notice runs a loop of its own. The
        // handler goes with the download, and so with the saver, before either is gone.
        queue_.post([weak] {
          if (auto done = weak.lock())
            done->saver->ended(done);
        });
        return S_OK;
      }));
  auto subscription = Subscription::add(
      download->operation.get(), &ICoreWebView2DownloadOperation::add_StateChanged,
      &ICoreWebView2DownloadOperation::remove_StateChanged, handler);
  if (!subscription) {
    forget(download.get());
    return;
  }
  download->state = std::move(*subscription);
}

void DownloadSaver::ended(const std::weak_ptr<Download>& weak) {
  auto download = weak.lock();
  if (!download)
    return;
  COREWEBVIEW2_DOWNLOAD_STATE state = COREWEBVIEW2_DOWNLOAD_STATE_IN_PROGRESS;
  if (FAILED(download->operation->get_State(&state)) ||
      state == COREWEBVIEW2_DOWNLOAD_STATE_IN_PROGRESS)
    return;
  CoTaskString path;
  download->operation->get_ResultFilePath(path.put());
  const auto [folder, name] = split_path(path.value());
  DownloadEnd end{DownloadOutcome::saved, name, folder, {}};
  std::string reason;
  if (state == COREWEBVIEW2_DOWNLOAD_STATE_INTERRUPTED) {
    COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON why = COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON_NONE;
    download->operation->get_InterruptReason(&why);
    reason = webview2_interruption_text(static_cast<int>(why), choose_ui_language(languages_));
    end.outcome = download_outcome_of_webview2_interruption(static_cast<int>(why));
    end.reason = reason;
  }
  const auto notice = notice_of(end);
  const auto folder_button =
      folder_button_label(end, choose_ui_language(win32::user_ui_locale_name().value_or("")));
  const std::wstring file = path.value();
  HWND owner = window_;
  forget(download.get());
  if (!notice)
    return;
  if (!folder_button) {
    win32::show_notice(owner, *notice);
    return;
  }
  // This runs after the runtime's handler, as the notice must; the shell's browser may take a
  // while to come up, and the saver may be gone by now, so nothing of it is used.
  if (win32::show_notice_with_action(owner, *notice, *folder_button))
    win32::show_in_folder(file);
}

std::optional<DownloadNotice> DownloadSaver::notice_of(DownloadEnd end) const {
  end.languages = languages_;
  return hooks_.download_ended ? hooks_.download_ended(end) : std::nullopt;
}

void DownloadSaver::forget(Download* download) {
  for (auto each = downloads_.begin(); each != downloads_.end(); ++each) {
    if (each->get() == download) {
      auto gone = std::move(*each);
      downloads_.erase(each);
      return;
    }
  }
}

}  // namespace shell::webview2
