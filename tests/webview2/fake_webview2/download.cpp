/*
 * Answers the client's questions about a download and stores its decisions. The event args and the
 * operation share one result path: setting it on the args writes it into the operation, so both
 * getters return the new one. State and interrupt reason change together in change_state, which
 * then tells the client. Size, progress, MIME type and disposition are fixed answers.
 */
#include "download.hpp"

#include "com_strings.hpp"
#include "json_lines_log.hpp"

namespace fake_webview2 {
namespace {

// Plain values go through here, strings through hand_out. Calls that pass a literal name T
// themselves, since an INT64 pointer and the int -1 would deduce two different types.
template <typename T>
HRESULT give(T* out, T value) {
  if (out == nullptr) {
    return E_POINTER;
  }
  *out = value;
  return S_OK;
}

}  // namespace

HRESULT DownloadOperation::add_BytesReceivedChanged(
    ICoreWebView2BytesReceivedChangedEventHandler* handler, EventRegistrationToken* token) {
  return events_.add("BytesReceivedChanged", handler, token);
}
HRESULT DownloadOperation::remove_BytesReceivedChanged(EventRegistrationToken token) {
  return events_.remove(token);
}
HRESULT DownloadOperation::add_EstimatedEndTimeChanged(
    ICoreWebView2EstimatedEndTimeChangedEventHandler* handler, EventRegistrationToken* token) {
  return events_.add("EstimatedEndTimeChanged", handler, token);
}
HRESULT DownloadOperation::remove_EstimatedEndTimeChanged(EventRegistrationToken token) {
  return events_.remove(token);
}
// change_state looks handlers up by this same name and casts them to this interface, so both
// places must change together.
HRESULT DownloadOperation::add_StateChanged(ICoreWebView2StateChangedEventHandler* handler,
                                            EventRegistrationToken* token) {
  return events_.add("StateChanged", handler, token);
}
HRESULT DownloadOperation::remove_StateChanged(EventRegistrationToken token) {
  return events_.remove(token);
}
HRESULT DownloadOperation::get_Uri(LPWSTR* uri) {
  return hand_out(uri_, uri);
}
HRESULT DownloadOperation::get_ContentDisposition(LPWSTR* content_disposition) {
  return hand_out(L"attachment", content_disposition);
}
HRESULT DownloadOperation::get_MimeType(LPWSTR* mime_type) {
  return hand_out(L"application/octet-stream", mime_type);
}
HRESULT DownloadOperation::get_TotalBytesToReceive(INT64* total_bytes_to_receive) {
  // -1 is how the API reports an unknown size.
  return give<INT64>(total_bytes_to_receive, -1);
}
HRESULT DownloadOperation::get_BytesReceived(INT64* bytes_received) {
  // Stays 0 in every state, including a completed one.
  return give<INT64>(bytes_received, 0);
}
HRESULT DownloadOperation::get_EstimatedEndTime(LPWSTR* estimated_end_time) {
  return hand_out(L"", estimated_end_time);
}
HRESULT DownloadOperation::get_ResultFilePath(LPWSTR* result_file_path) {
  return hand_out(path_, result_file_path);
}
HRESULT DownloadOperation::get_State(COREWEBVIEW2_DOWNLOAD_STATE* download_state) {
  return give(download_state, state_);
}
HRESULT DownloadOperation::get_InterruptReason(
    COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON* interrupt_reason) {
  return give(interrupt_reason, reason_);
}
// Only logs the request. The state stays as it is and StateChanged is not raised until
// change_state is called.
HRESULT DownloadOperation::Cancel() {
  Record("download_cancel").write();
  return S_OK;
}
HRESULT DownloadOperation::Pause() {
  return unsupported("ICoreWebView2DownloadOperation::Pause");
}
HRESULT DownloadOperation::Resume() {
  return unsupported("ICoreWebView2DownloadOperation::Resume");
}
// Matches Resume, which is not supported here.
HRESULT DownloadOperation::get_CanResume(BOOL* can_resume) {
  return give<BOOL>(can_resume, FALSE);
}

// Both fields are set before the handlers run, so a handler that calls get_State or
// get_InterruptReason gets the new values. There is no comparison with the old state: passing the
// same state twice raises the event twice.
void DownloadOperation::change_state(COREWEBVIEW2_DOWNLOAD_STATE state,
                                     COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON reason) {
  state_ = state;
  reason_ = reason;
  for (const auto& handler : events_.of("StateChanged")) {
    // There are no event args, so the handler learns the new state from the sender.
    static_cast<ICoreWebView2StateChangedEventHandler*>(handler.get())->Invoke(this, nullptr);
  }
}

HRESULT DownloadStartingEventArgs::get_DownloadOperation(
    ICoreWebView2DownloadOperation** download_operation) {
  return operation_.hand_out(download_operation);
}
HRESULT DownloadStartingEventArgs::get_Cancel(BOOL* cancel) {
  return give<BOOL>(cancel, cancel_ ? TRUE : FALSE);
}
HRESULT DownloadStartingEventArgs::put_Cancel(BOOL cancel) {
  cancel_ = cancel != FALSE;
  return S_OK;
}
// Until the client sets a path, this is the one the operation was built with.
HRESULT DownloadStartingEventArgs::get_ResultFilePath(LPWSTR* result_file_path) {
  return hand_out(operation_->path(), result_file_path);
}
HRESULT DownloadStartingEventArgs::put_ResultFilePath(LPCWSTR result_file_path) {
  // Refused before anything changes, since a std::wstring cannot be built from a null pointer.
  if (result_file_path == nullptr) {
    return E_INVALIDARG;
  }
  operation_->set_path(result_file_path);
  // Set even when the new path equals the old one.
  path_set_ = true;
  return S_OK;
}
HRESULT DownloadStartingEventArgs::get_Handled(BOOL* handled) {
  return give<BOOL>(handled, handled_ ? TRUE : FALSE);
}
HRESULT DownloadStartingEventArgs::put_Handled(BOOL handled) {
  handled_ = handled != FALSE;
  return S_OK;
}
HRESULT DownloadStartingEventArgs::GetDeferral(ICoreWebView2Deferral** deferral) {
  return get_deferral(deferral, "DownloadStarting");
}

}  // namespace fake_webview2
