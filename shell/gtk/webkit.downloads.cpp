#include "webkit.downloads.hpp"

#include <fcntl.h>
#include <glib/gstdio.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/downloads/folder_button.hpp"
#include "gtk.notice.hpp"
#include "linux.file_manager.hpp"
#include "webkit.view_state.hpp"
#include "webkit.webview.hpp"

namespace shell::gtk {
namespace {

constexpr char job_key[] = "qiro-download";

// One download, from its start to its end; it lives as long as the engine's download object.
struct DownloadJob {
  std::function<SaveProposal(const DownloadOffer&)> offer;
  std::function<std::optional<DownloadNotice>(const DownloadEnd&)> ended;
  std::vector<std::string> languages;  // the user's, those of the view's own pages
  WebKitDownload* download = nullptr;  // the owner of this job
  GtkWindow* parent = nullptr;         // weak: cleared when the window goes
  GtkFileChooserNative* chooser = nullptr;
  std::string folder;  // proposed, then chosen
  std::string name;
  std::string partial;   // the file the engine writes into, once there is one
  bool replace = false;  // the user chose an existing file in the dialog and confirmed
  bool over = false;     // failed, cancelled or placed; nothing more to do
  ~DownloadJob();
};

void close_chooser(DownloadJob& job) {
  if (job.chooser == nullptr)
    return;
  GtkFileChooserNative* chooser = job.chooser;
  job.chooser = nullptr;
  g_signal_handlers_disconnect_by_data(chooser, &job);
  gtk_native_dialog_destroy(GTK_NATIVE_DIALOG(chooser));
  g_object_unref(chooser);
}

DownloadJob::~DownloadJob() {
  close_chooser(*this);
  if (parent != nullptr)
    g_object_remove_weak_pointer(G_OBJECT(parent), reinterpret_cast<gpointer*>(&parent));
}

DownloadJob* job_of(WebKitDownload* download) {
  return static_cast<DownloadJob*>(g_object_get_data(G_OBJECT(download), job_key));
}

bool is_folder(const std::string& folder) {
  return g_file_test(folder.c_str(), G_FILE_TEST_IS_DIR);
}

std::string path_in(const std::string& folder, const std::string& name) {
  char* path = g_build_filename(folder.c_str(), name.c_str(), nullptr);
  std::string joined = path;
  g_free(path);
  return joined;
}

bool taken(const std::string& folder, const std::string& name) {
  const std::string path = path_in(folder, name);
  // A dangling link counts as taken too: the name is not free.
  return g_file_test(path.c_str(), G_FILE_TEST_EXISTS) ||
         g_file_test(path.c_str(), G_FILE_TEST_IS_SYMLINK);
}

// A saved file's notice offers to show it in its folder.
std::optional<NoticeAction> folder_action(const DownloadJob& job, const DownloadEnd& end) {
  const auto label = folder_button_label(end, choose_ui_language(job.languages));
  if (!label)
    return std::nullopt;
  return NoticeAction{
      *label, [path = path_in(job.folder, job.name)] { show_in_file_manager(path, nullptr); }};
}

void tell(DownloadJob& job, DownloadEnd end) {
  if (job.parent == nullptr || !job.ended)
    return;
  end.file_name = job.name;
  end.folder = job.folder;
  end.languages = job.languages;
  if (auto notice = job.ended(end))
    show_notice(job.parent, *notice, folder_action(job, end));
}

void tell(DownloadJob& job, DownloadOutcome outcome, std::string_view reason = {}) {
  tell(job, DownloadEnd{.outcome = outcome, .reason = reason});
}

// Ends the download with a failure of ours (before the engine wrote anything).
void give_up(DownloadJob& job, DownloadEnd end) {
  job.over = true;
  end.outcome = DownloadOutcome::failed;
  tell(job, end);
  webkit_download_cancel(job.download);
}

// The user chose the file: the engine writes into a new, empty partial file of ours beside it
// (made here, so nobody else's file can be in its place), which it may overwrite.
void start_writing(DownloadJob& job, GFile* file) {
  char* path = g_file_get_path(file);
  if (path == nullptr) {
    give_up(job, DownloadEnd{.not_a_local_place = true});
    return;
  }
  char* folder = g_path_get_dirname(path);
  char* name = g_path_get_basename(path);
  job.folder = folder;
  job.name = name;
  g_free(folder);
  g_free(name);
  // GTK's save dialog asks before it returns a file that exists: this one the user replaces.
  job.replace = g_file_test(path, G_FILE_TEST_EXISTS);
  g_free(path);

  std::string partial = path_in(job.folder, job.name + ".XXXXXX.part");
  const int fd = g_mkstemp_full(partial.data(), O_RDWR | O_CLOEXEC, 0666);
  if (fd < 0) {
    give_up(job, DownloadEnd{.reason = std::strerror(errno)});
    return;
  }
  close(fd);
  job.partial = partial;
  webkit_download_set_allow_overwrite(job.download, TRUE);
  webkit_download_set_destination(job.download, job.partial.c_str());
}

void on_chooser_response(GtkNativeDialog* dialog, int response, gpointer data) {
  auto& job = *static_cast<DownloadJob*>(data);
  GFile* file = response == GTK_RESPONSE_ACCEPT
                    ? gtk_file_chooser_get_file(GTK_FILE_CHOOSER(dialog))
                    : nullptr;
  close_chooser(job);
  if (file == nullptr) {
    // Cancelled in the dialog: the engine reports the end as cancelled, which is not told.
    webkit_download_cancel(job.download);
    return;
  }
  start_writing(job, file);
  g_object_unref(file);
}

// The engine asks where to save: the dialog answers, later. Returning TRUE holds the download
// until then.
gboolean on_decide_destination(WebKitDownload* download, gchar* suggested, gpointer /*data*/) {
  DownloadJob* job = job_of(download);
  if (job == nullptr || job->over)
    return TRUE;
  const char* downloads = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
  const SaveProposal proposal =
      job->offer(DownloadOffer{suggested != nullptr ? suggested : "",
                               {downloads != nullptr ? downloads : "", g_get_home_dir()},
                               is_folder,
                               taken,
                               job->languages});
  job->folder = proposal.folder;
  job->name = proposal.name;

  job->chooser = gtk_file_chooser_native_new(
      proposal.dialog.title.c_str(), job->parent, GTK_FILE_CHOOSER_ACTION_SAVE,
      proposal.dialog.save.c_str(), proposal.dialog.cancel.c_str());
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(job->chooser);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(job->chooser), TRUE);
  if (!proposal.folder.empty()) {
    GFile* folder = g_file_new_for_path(proposal.folder.c_str());
    gtk_file_chooser_set_current_folder(chooser, folder, nullptr);
    g_object_unref(folder);
  }
  gtk_file_chooser_set_current_name(chooser, proposal.name.c_str());
  g_signal_connect(job->chooser, "response", G_CALLBACK(on_chooser_response), job);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(job->chooser));
  return TRUE;
}

// Moves the complete partial file to `name` in the chosen folder without replacing anything.
// Returns 0 or the error.
int place_without_replacing(const std::string& partial, const std::string& target) {
  if (renameat2(AT_FDCWD, partial.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
    return 0;
  if (errno != EINVAL && errno != ENOSYS)
    return errno;
  // A file system without that kind of rename: a new link fails just as surely on a taken name.
  if (link(partial.c_str(), target.c_str()) != 0)
    return errno;
  g_unlink(partial.c_str());
  return 0;
}

void on_finished(WebKitDownload* download, gpointer /*data*/) {
  DownloadJob* job = job_of(download);
  if (job == nullptr || job->over || job->partial.empty())
    return;
  job->over = true;
  int error = 0;
  if (job->replace) {
    error =
        g_rename(job->partial.c_str(), path_in(job->folder, job->name).c_str()) == 0 ? 0 : errno;
  } else {
    error = place_without_replacing(job->partial, path_in(job->folder, job->name));
    // The name was taken while the download ran: the download goes beside it.
    if (error == EEXIST) {
      job->name = job->offer(DownloadOffer{job->name, {job->folder}, is_folder, taken}).name;
      error = place_without_replacing(job->partial, path_in(job->folder, job->name));
    }
  }
  if (error == 0) {
    tell(*job, DownloadOutcome::saved);
    return;
  }
  // The complete file stays under its partial name, which the notice gives.
  tell(*job, DownloadEnd{.outcome = DownloadOutcome::failed,
                         .reason = std::strerror(error),
                         .kept_as = job->partial});
}

void on_failed(WebKitDownload* download, GError* error, gpointer /*data*/) {
  DownloadJob* job = job_of(download);
  if (job == nullptr)
    return;
  close_chooser(*job);
  // The partial file is ours; the engine may have removed it already.
  if (!job->partial.empty())
    g_unlink(job->partial.c_str());
  if (job->over)
    return;
  job->over = true;
  const bool cancelled =
      g_error_matches(error, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER);
  tell(*job, cancelled ? DownloadOutcome::cancelled : DownloadOutcome::failed,
       error != nullptr ? error->message : "");
}

// The window of the download's view is going: its dialog goes with it and the download stops.
void on_parent_destroyed(GtkWidget* /*window*/, gpointer download) {
  DownloadJob* job = job_of(WEBKIT_DOWNLOAD(download));
  if (job == nullptr)
    return;
  close_chooser(*job);
  if (!job->over) {
    job->over = true;
    webkit_download_cancel(job->download);
  }
}

void on_download_started(WebKitNetworkSession* /*session*/, WebKitDownload* download,
                         gpointer /*data*/) {
  WebKitWebView* view = webkit_download_get_web_view(download);
  const backend::WebViewHooks* hooks = webview_hooks(view);
  GtkWindow* window = window_of_view(view);
  if (hooks == nullptr || !hooks->downloads.download_offer || !hooks->downloads.download_ended ||
      window == nullptr) {
    // Nobody to ask where it goes: it goes nowhere.
    webkit_download_cancel(download);
    return;
  }
  auto* job = new DownloadJob;
  job->offer = hooks->downloads.download_offer;
  job->ended = hooks->downloads.download_ended;
  if (const ViewState* state = view_state(view))
    job->languages = state->languages;
  job->download = download;
  job->parent = window;
  g_object_add_weak_pointer(G_OBJECT(job->parent), reinterpret_cast<gpointer*>(&job->parent));
  g_object_set_data_full(G_OBJECT(download), job_key, job,
                         [](gpointer p) { delete static_cast<DownloadJob*>(p); });
  g_signal_connect(download, "decide-destination", G_CALLBACK(on_decide_destination), nullptr);
  g_signal_connect(download, "finished", G_CALLBACK(on_finished), nullptr);
  g_signal_connect(download, "failed", G_CALLBACK(on_failed), nullptr);
  // Connected for as long as the download exists.
  g_signal_connect_object(job->parent, "destroy", G_CALLBACK(on_parent_destroyed), download,
                          GConnectFlags{});
}

}  // namespace

void watch_downloads(WebKitNetworkSession* session) {
  g_signal_connect(session, "download-started", G_CALLBACK(on_download_started), nullptr);
}

}  // namespace shell::gtk
