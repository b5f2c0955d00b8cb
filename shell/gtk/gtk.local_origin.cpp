#include "gtk.local_origin.hpp"

#include <gio/gio.h>
#include <libsoup/soup.h>

#include <string>

#include "core/local_origin/local_answer.hpp"
#include "core/local_origin/local_origin.hpp"

namespace shell::gtk {
namespace {

constexpr char window_origin_key[] = "qiro-window-origin";

// One request in flight. The worker thread reads `table`, `url` and `origin` and writes
// `answer`; the main thread reads `answer` only after the task has returned.
struct Job {
  LocalContentTable table;
  std::string url;
  std::string origin;
  LocalAnswer answer;
};

// A request from a view that was not prepared by the shell (none should exist) gets the
// opaque origin, which no page can match.
std::string origin_of(WebKitWebView* view) {
  const auto* origin =
      view != nullptr
          ? static_cast<const char*>(g_object_get_data(G_OBJECT(view), window_origin_key))
          : nullptr;
  return origin != nullptr ? origin : "null";
}

void answer_in_worker(GTask* task, gpointer /*source*/, gpointer task_data,
                      GCancellable* /*cancellable*/) {
  auto* job = static_cast<Job*>(task_data);
  job->answer = answer_local_request(job->table, job->url, job->origin);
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
// may later do with the answer. Everything it needs is copied so that the worker shares
// nothing with the main thread but the immutable table.
void on_request(WebKitURISchemeRequest* request, gpointer user_data) {
  auto* job = new Job{*static_cast<const LocalContentTable*>(user_data),
                      webkit_uri_scheme_request_get_uri(request),
                      origin_of(webkit_uri_scheme_request_get_web_view(request)),
                      {}};
  GTask* task = g_task_new(request, nullptr, finish_on_main, nullptr);
  g_task_set_task_data(task, job, [](gpointer p) { delete static_cast<Job*>(p); });
  g_task_run_in_thread(task, answer_in_worker);
  g_object_unref(task);
}

}  // namespace

void register_local_origin(WebKitWebContext* context, const LocalContentTable& table) {
  const std::string scheme(local_scheme);
  webkit_web_context_register_uri_scheme(
      context, scheme.c_str(), on_request, new LocalContentTable(table),
      [](gpointer p) { delete static_cast<LocalContentTable*>(p); });
  // On Windows the local origin is http://<label>.localhost, a secure context because its
  // host is localhost, so pages of an https installation may fetch from it. The scheme gets
  // the same standing here; reading an answer still takes Access-Control-Allow-Origin.
  webkit_security_manager_register_uri_scheme_as_secure(
      webkit_web_context_get_security_manager(context), scheme.c_str());
}

void set_window_origin(WebKitWebView* view, std::string_view origin) {
  g_object_set_data_full(G_OBJECT(view), window_origin_key, g_strndup(origin.data(), origin.size()),
                         g_free);
}

}  // namespace shell::gtk
