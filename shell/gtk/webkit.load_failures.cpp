#include "webkit.load_failures.hpp"

#include <chrono>
#include <string>

#include "core/load_failures/address_tries.hpp"
#include "core/load_failures/cancelled_loads.hpp"
#include "core/load_failures/certificate_problems.hpp"
#include "core/load_failures/from_webkit.hpp"
#include "webkit.own_pages.hpp"
#include "webkit.webview.hpp"

namespace shell::gtk {
namespace {

// The bits certificate_problems_of_tls_flags reads.
static_assert(G_TLS_CERTIFICATE_UNKNOWN_CA == 1 && G_TLS_CERTIFICATE_BAD_IDENTITY == 2 &&
              G_TLS_CERTIFICATE_NOT_ACTIVATED == 4 && G_TLS_CERTIFICATE_EXPIRED == 8 &&
              G_TLS_CERTIFICATE_REVOKED == 16 && G_TLS_CERTIFICATE_INSECURE == 32);

void stop_timer(ViewState& recovery) {
  if (recovery.retry_timer != 0) {
    g_source_remove(recovery.retry_timer);
    recovery.retry_timer = 0;
  }
}

gboolean on_retry_timer(gpointer data) {
  auto* recovery = static_cast<ViewState*>(data);
  recovery->retry_timer = 0;
  try_failed_address_again(*recovery);
  return G_SOURCE_REMOVE;
}

void show_failure(ViewState& recovery, const LoadFailure& failure) {
  const backend::FailureStep step =
      recovery.hooks.failures.load_failed(recovery.retries, failure, recovery.languages);
  if (!step.show_page)
    return;
  stop_timer(recovery);
  recovery.failed_address = failure.address;
  load_own_page(recovery, OwnPage::failure, step.page, failure.address);
  if (step.next_try) {
    recovery.retry_timer = g_timeout_add_seconds(static_cast<guint>(step.next_try->count()),
                                                 on_retry_timer, &recovery);
  }
}

bool network_available() {
  return g_network_monitor_get_network_available(g_network_monitor_get_default()) != FALSE;
}

gboolean on_load_failed(WebKitWebView* /*view*/, WebKitLoadEvent /*event*/, gchar* uri,
                        GError* error, gpointer data) {
  auto& recovery = *static_cast<ViewState*>(data);
  if (show_page_due(recovery, uri == nullptr ? "" : uri))
    return TRUE;
  const char* domain = g_quark_to_string(error->domain);
  const std::string_view domain_name = domain == nullptr ? "" : domain;
  LoadFailureKind kind = load_failure_kind_of_gerror(domain_name, error->code, network_available());
  if (kind == LoadFailureKind::cancelled) {
    kind = kind_of_cancelled_load(
        {is_network_cancellation(domain_name, error->code), recovery.installation_page_shown,
         recovery.loading != OwnPage::none, recovery.loads_asked != recovery.loads_asked_at_start});
  }
  show_failure(recovery, LoadFailure{kind, uri == nullptr ? "" : uri,
                                     engine_code_of_gerror(domain_name, error->code)});
  // Whatever the kind, the engine shows nothing of its own: a failure has the client's page
  // and a load stopped on purpose has none.
  return TRUE;
}

std::string take_string(gchar* value) {
  std::string out = value != nullptr ? value : "";
  g_free(value);
  return out;
}

UntrustedCertificate certificate_details(GTlsCertificate* certificate, GTlsCertificateFlags flags) {
  UntrustedCertificate details;
  details.problems = certificate_problems_of_tls_flags(static_cast<unsigned>(flags));
  if (certificate == nullptr)
    return details;
  gchar* issuer = nullptr;
  gchar* subject = nullptr;
  GByteArray* der = nullptr;
  GPtrArray* names = nullptr;
  GDateTime* not_after = nullptr;
  g_object_get(certificate, "issuer-name", &issuer, "subject-name", &subject, "certificate", &der,
               "dns-names", &names, "not-valid-after", &not_after, nullptr);
  details.issuer = take_string(issuer);
  details.subject = take_string(subject);
  if (der != nullptr) {
    details.der.assign(der->data, der->data + der->len);
    g_byte_array_unref(der);
  }
  if (names != nullptr) {
    for (guint i = 0; i < names->len; ++i) {
      gsize size = 0;
      const auto* bytes = static_cast<const char*>(
          g_bytes_get_data(static_cast<GBytes*>(g_ptr_array_index(names, i)), &size));
      if (bytes != nullptr && size > 0)
        details.names.emplace_back(bytes, size);
    }
    g_ptr_array_unref(names);
  }
  if (not_after != nullptr) {
    details.not_after =
        std::chrono::sys_seconds{std::chrono::seconds{g_date_time_to_unix(not_after)}};
    g_date_time_unref(not_after);
  }
  return details;
}

gboolean on_tls_errors(WebKitWebView* /*view*/, gchar* uri, GTlsCertificate* certificate,
                       GTlsCertificateFlags flags, gpointer data) {
  show_failure(*static_cast<ViewState*>(data),
               LoadFailure{LoadFailureKind::certificate_untrusted, uri == nullptr ? "" : uri,
                           engine_code_of_certificate_flags(static_cast<int>(flags)),
                           certificate_details(certificate, flags)});
  // Handled: the load ends here, and no way around the certificate is offered.
  return TRUE;
}

void on_network_changed(GNetworkMonitor* /*monitor*/, gboolean available, gpointer data) {
  auto* recovery = static_cast<ViewState*>(data);
  if (recovery->shown != OwnPage::failure && recovery->loading != OwnPage::failure)
    return;
  if (recovery->hooks.failures.network_changed(recovery->retries, available != FALSE))
    try_failed_address_again(*recovery);
}

}  // namespace

void watch_load_failures(ViewState& recovery) {
  g_signal_connect(recovery.view, "load-failed", G_CALLBACK(on_load_failed), &recovery);
  g_signal_connect(recovery.view, "load-failed-with-tls-errors", G_CALLBACK(on_tls_errors),
                   &recovery);
  recovery.network_handler = g_signal_connect(g_network_monitor_get_default(), "network-changed",
                                              G_CALLBACK(on_network_changed), &recovery);
}

void try_failed_address_again(ViewState& recovery) {
  stop_timer(recovery);
  if (recovery.failed_address.empty())
    return;
  note_load_asked(recovery.view);
  const std::string shown = view_uri(recovery.view);
  const AddressTry how =
      how_to_try_address({recovery.shown == OwnPage::failure, recovery.loading != OwnPage::none,
                          shown, recovery.failed_address});
  if (how == AddressTry::go_to_shown_entry)
    go_to_current_entry(recovery.view);
  else
    webkit_web_view_load_uri(recovery.view, recovery.failed_address.c_str());
}

void forget_failure(ViewState& recovery) {
  stop_timer(recovery);
  if (!recovery.failed_address.empty())
    recovery.hooks.failures.load_succeeded(recovery.retries);
  recovery.failed_address.clear();
}

void stop_load_failures(ViewState& recovery) {
  stop_timer(recovery);
  if (recovery.network_handler != 0) {
    g_signal_handler_disconnect(g_network_monitor_get_default(), recovery.network_handler);
    recovery.network_handler = 0;
  }
}

}  // namespace shell::gtk
