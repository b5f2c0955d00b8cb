// One download: the args of its DownloadStarting event and its DownloadOperation. The client's
// answer (cancelled, the result path, handled) is read once its deferral is completed; the play
// loop then moves the operation through the states the step lists and writes the file where
// the client said, as the runtime does once a download is complete.
#pragma once

#include <string>

#include "com_object.hpp"
#include "event_deferral.hpp"
#include "event_handlers.hpp"
#include "webview2/webview2.com.hpp"

namespace fake_webview2 {

using namespace shell::webview2;

// The download as the client sees it. It does no transfer of its own: its state moves only when
// change_state is called from outside, and the client's Cancel does not move it.
class DownloadOperation final
    : public ComObject<DownloadOperation, ICoreWebView2DownloadOperation> {
 public:
  static constexpr const char* kName = "DownloadOperation";
  static constexpr const IID* kInterfaces[] = {&IID_ICoreWebView2DownloadOperation};

  // `path` is the proposed result path, which the client may replace while it handles
  // DownloadStarting.
  DownloadOperation(std::wstring uri, std::wstring path)
      : uri_(std::move(uri)), path_(std::move(path)) {}

  HRESULT STDMETHODCALLTYPE
  add_BytesReceivedChanged(ICoreWebView2BytesReceivedChangedEventHandler* handler,
                           EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_BytesReceivedChanged(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE
  add_EstimatedEndTimeChanged(ICoreWebView2EstimatedEndTimeChangedEventHandler* handler,
                              EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_EstimatedEndTimeChanged(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE add_StateChanged(ICoreWebView2StateChangedEventHandler* handler,
                                             EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_StateChanged(EventRegistrationToken token) override;
  HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) override;
  HRESULT STDMETHODCALLTYPE get_ContentDisposition(LPWSTR* content_disposition) override;
  HRESULT STDMETHODCALLTYPE get_MimeType(LPWSTR* mime_type) override;
  HRESULT STDMETHODCALLTYPE get_TotalBytesToReceive(INT64* total_bytes_to_receive) override;
  HRESULT STDMETHODCALLTYPE get_BytesReceived(INT64* bytes_received) override;
  HRESULT STDMETHODCALLTYPE get_EstimatedEndTime(LPWSTR* estimated_end_time) override;
  HRESULT STDMETHODCALLTYPE get_ResultFilePath(LPWSTR* result_file_path) override;
  HRESULT STDMETHODCALLTYPE get_State(COREWEBVIEW2_DOWNLOAD_STATE* download_state) override;
  HRESULT STDMETHODCALLTYPE
  get_InterruptReason(COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON* interrupt_reason) override;
  HRESULT STDMETHODCALLTYPE Cancel() override;
  HRESULT STDMETHODCALLTYPE Pause() override;
  HRESULT STDMETHODCALLTYPE Resume() override;
  HRESULT STDMETHODCALLTYPE get_CanResume(BOOL* can_resume) override;

  // Refers to the member itself, so a later set_path changes the text behind it. Copy it to keep
  // the old value.
  const std::wstring& path() const { return path_; }
  // Raises no event and leaves no trace that the path was changed; the event args note that in
  // their own flag.
  void set_path(std::wstring path) { path_ = std::move(path); }
  // Sets the state (and the reason, for an interruption) and raises StateChanged.
  void change_state(COREWEBVIEW2_DOWNLOAD_STATE state,
                    COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON reason);

 private:
  std::wstring uri_;
  std::wstring path_;
  // A new download is in progress from the start, so the first change_state is normally a move
  // away from this value.
  COREWEBVIEW2_DOWNLOAD_STATE state_ = COREWEBVIEW2_DOWNLOAD_STATE_IN_PROGRESS;
  // Overwritten by every change_state, so a caller has to pass NONE again for a state that is not
  // an interruption.
  COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON reason_ = COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON_NONE;
  // Holds the handlers of all three events, told apart by name. Of these, this class raises only
  // StateChanged.
  EventHandlers events_{"DownloadOperation"};
};

// Collects the client's answer to DownloadStarting. The cancel and handled flags live here, while
// a chosen path goes straight to the operation. Deferrable supplies get_deferral, which
// GetDeferral uses to let the client answer later.
class DownloadStartingEventArgs final
    : public ComObject<DownloadStartingEventArgs, ICoreWebView2DownloadStartingEventArgs>,
      public Deferrable {
 public:
  static constexpr const char* kName = "DownloadStartingEventArgs";
  static constexpr const IID* kInterfaces[] = {&IID_ICoreWebView2DownloadStartingEventArgs};

  // `operation` must not be null, because both result path methods dereference it without a check.
  explicit DownloadStartingEventArgs(DownloadOperation* operation) : operation_(operation) {}

  HRESULT STDMETHODCALLTYPE
  get_DownloadOperation(ICoreWebView2DownloadOperation** download_operation) override;
  HRESULT STDMETHODCALLTYPE get_Cancel(BOOL* cancel) override;
  HRESULT STDMETHODCALLTYPE put_Cancel(BOOL cancel) override;
  HRESULT STDMETHODCALLTYPE get_ResultFilePath(LPWSTR* result_file_path) override;
  HRESULT STDMETHODCALLTYPE put_ResultFilePath(LPCWSTR result_file_path) override;
  HRESULT STDMETHODCALLTYPE get_Handled(BOOL* handled) override;
  HRESULT STDMETHODCALLTYPE put_Handled(BOOL handled) override;
  HRESULT STDMETHODCALLTYPE GetDeferral(ICoreWebView2Deferral** deferral) override;

  // The three answers are independent: a client can cancel and also have set a path, so a reader
  // has to decide which one counts first.
  bool cancelled() const { return cancel_; }
  bool handled() const { return handled_; }
  bool path_set() const { return path_set_; }

 private:
  // The same operation that get_DownloadOperation hands out, so StateChanged handlers added during
  // the event are there for later state changes.
  Ref<DownloadOperation> operation_;
  bool cancel_ = false;
  bool handled_ = false;
  // Tells a path the client chose from the proposed one, which comparing the paths could not do if
  // the client set the same text. Once true it stays true.
  bool path_set_ = false;
};

}  // namespace fake_webview2
