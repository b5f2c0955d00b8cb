#include "webkit.local_origin.hpp"

#include <gio/gio.h>
#include <libsoup/soup.h>

#include <string>

#include "core/local_origin/local_address.hpp"
#include "core/local_origin/local_origin.hpp"
#include "webkit.view_state.hpp"

namespace shell::gtk {
namespace {

using LocalRequestHook = std::function<LocalAnswer(std::string_view)>;

// One request in flight. The worker thread reads `hook` and `url` and writes `answer`; the main
// thread reads `answer` only after the task has returned. The hook is a copy of the view's, so
// the worker shares nothing with the main thread but the immutable content it refers to.
struct Job {
  LocalRequestHook hook;
  std::string url;
  LocalAnswer answer;
};

// The view's own hook, in its state.
const LocalRequestHook* hook_of(WebKitWebView* view) {
  const ViewState* state = view_state(view);
  return state != nullptr ? &state->hooks.page_requests.local_request : nullptr;
}

void answer_in_worker(GTask* task, gpointer /*source*/, gpointer task_data,
                      GCancellable* /*cancellable*/) {
  auto* job = static_cast<Job*>(task_data);
  job->answer = job->hook(job->url);
  g_task_return_boolean(task, TRUE);
}

// Runs on the main thread: WebKit's request and response objects belong to it.
void finish_on_main(GObject* source, GAsyncResult* result, gpointer /*user_data*/) {
  auto* request = WEBKIT_URI_SCHEME_REQUEST(source);
  auto* job = static_cast<Job*>(g_task_get_task_data(G_TASK(result)));
  LocalAnswer& answer = job->answer;

  // The bytes move into GLib's buffer, which the stream owns from here on.
  auto* body = new std::string(std::move(answer.body));
  GBytes* bytes = g_bytes_new_with_free_func(
      body->data(), body->size(), [](gpointer p) { delete static_cast<std::string*>(p); }, body);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
  g_object_unref(stream);
  g_bytes_unref(bytes);

  webkit_uri_scheme_response_set_status(response, static_cast<guint>(answer.status),
                                        soup_status_get_phrase(static_cast<guint>(answer.status)));
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  for (const HttpHeader& header : answer.headers) {
    soup_message_headers_append(headers, header.name.c_str(), header.value.c_str());
    // The type the engine uses for the document; scripts see the header list only.
    if (g_ascii_strcasecmp(header.name.c_str(), "Content-Type") == 0) {
      webkit_uri_scheme_response_set_content_type(response, header.value.c_str());
    }
  }
  webkit_uri_scheme_response_set_http_headers(response, headers);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
}

// Called by the engine on the main thread for every request of the scheme, whatever the page
// may later do with the answer.
void on_request(WebKitURISchemeRequest* request, gpointer /*user_data*/) {
  const LocalRequestHook* hook = hook_of(webkit_uri_scheme_request_get_web_view(request));
  if (hook == nullptr || !*hook) {
    // Only views the shell prepared exist, and each has its hook; anything else gets no answer.
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND,
                                        "this web view does not serve the local origin");
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  if (!is_local_origin_address(uri)) {
    GError* error =
        g_error_new(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "%s: %.*s", uri,
                    static_cast<int>(not_local_origin_text.size()), not_local_origin_text.data());
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  auto* job = new Job{*hook, uri, {}};
  GTask* task = g_task_new(request, nullptr, finish_on_main, nullptr);
  g_task_set_task_data(task, job, [](gpointer p) { delete static_cast<Job*>(p); });
  g_task_run_in_thread(task, answer_in_worker);
  g_object_unref(task);
}

}  // namespace

void register_local_origin(WebKitWebContext* context) {
  const std::string scheme(local_scheme);
  webkit_web_context_register_uri_scheme(context, scheme.c_str(), on_request, nullptr, nullptr);
  // On Windows the local origin is http://<label>.localhost, a secure context because its
  // host is localhost, so pages of an https installation may fetch from it. The scheme gets
  // the same standing here; reading an answer still takes Access-Control-Allow-Origin.
  webkit_security_manager_register_uri_scheme_as_secure(
      webkit_web_context_get_security_manager(context), scheme.c_str());
}

}  // namespace shell::gtk
