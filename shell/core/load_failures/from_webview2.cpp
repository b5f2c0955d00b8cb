/*
 * Turns a WebView2 status number into a failure kind and into the text that names it. Both
 * functions look the number up in one constant table through entry_of, and both have an answer for
 * a number the table lacks. The network state changes the kind only, not the text.
 */
#include "core/load_failures/from_webview2.hpp"

#include <array>
#include <string_view>

namespace shell {
namespace {

struct StatusEntry {
  std::string_view name;
  LoadFailureKind online;
  // Status 6 is other online and no_network offline; status 5, without the flag, is
  // certificate_untrusted either way.
  bool offline_means_no_network;
};

using Kind = LoadFailureKind;

// By value: index i is status i.
constexpr std::array<StatusEntry, 19> kStatuses = {{
    {"UNKNOWN", Kind::other, false},
    {"CERTIFICATE_COMMON_NAME_IS_INCORRECT", Kind::certificate_untrusted, false},
    {"CERTIFICATE_EXPIRED", Kind::certificate_untrusted, false},
    {"CLIENT_CERTIFICATE_CONTAINS_ERRORS", Kind::other, false},
    {"CERTIFICATE_REVOKED", Kind::certificate_untrusted, false},
    {"CERTIFICATE_IS_INVALID", Kind::certificate_untrusted, false},
    {"SERVER_UNREACHABLE", Kind::other, true},
    {"TIMEOUT", Kind::timed_out, true},
    {"ERROR_HTTP_INVALID_SERVER_RESPONSE", Kind::other, false},
    {"CONNECTION_ABORTED", Kind::other, false},
    {"CONNECTION_RESET", Kind::other, false},
    {"DISCONNECTED", Kind::no_network, true},
    {"CANNOT_CONNECT", Kind::connection_refused, true},
    {"HOST_NAME_NOT_RESOLVED", Kind::name_not_resolved, true},
    {"OPERATION_CANCELED", Kind::cancelled, false},
    {"REDIRECT_FAILED", Kind::other, false},
    {"UNEXPECTED_ERROR", Kind::other, false},
    {"VALID_AUTHENTICATION_CREDENTIALS_REQUIRED", Kind::cancelled, false},
    {"VALID_PROXY_AUTHENTICATION_REQUIRED", Kind::cancelled, false},
}};

const StatusEntry* entry_of(int status) {
  // The table holds 19 entries, so 18 is the last number found and 19 gives null, which callers
  // have to test.
  if (status < 0 || static_cast<std::size_t>(status) >= kStatuses.size())
    return nullptr;
  return &kStatuses[static_cast<std::size_t>(status)];
}

}  // namespace

LoadFailureKind load_failure_kind_of_web_error(int status, bool network_available) {
  const StatusEntry* entry = entry_of(status);
  if (entry == nullptr)
    return LoadFailureKind::other;
  if (!network_available && entry->offline_means_no_network)
    return LoadFailureKind::no_network;
  return entry->online;
}

std::string engine_code_of_web_error(int status) {
  std::string code = "COREWEBVIEW2_WEB_ERROR_STATUS";
  // The underscore goes with the name, so a number without an entry leaves no stray one at the
  // end.
  if (const StatusEntry* entry = entry_of(status)) {
    code.push_back('_');
    code.append(entry->name);
  }
  code.append(" (");
  code.append(std::to_string(status));
  code.push_back(')');
  return code;
}

}  // namespace shell
