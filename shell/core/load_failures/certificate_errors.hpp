// Which failed top-level load a server certificate error belongs to, for an engine that reports
// these errors for every request on their own (WebView2's ServerCertificateErrorDetected, which
// comes before the load's end and names neither a navigation nor what kind of request it was).
//
// The rule: an error belongs to the top-level navigation under way whose current address (the
// one it started with, or the last one it was redirected to) is the request's address. That
// request is the navigation's document; a style sheet, a script, a frame or a fetch has an
// address of its own, and so does a document that another navigation asked for. An error that
// belongs to no navigation under way is no top-level failure's, and the certificate it names is
// not shown.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/load_failures/load_failure.hpp"

namespace shell {

struct NavigationUnderway {
  std::uint64_t id = 0;
  std::string_view address;  // after its redirects so far
};

// The id of the navigation the error at `request_address` belongs to. Addresses compare as
// parsed URLs (so case in scheme and host, a default port and an empty path make no
// difference) without their fragments, which no request carries. When several navigations are
// under way at that address, the one with the highest id is the newest: the others are being
// replaced. Nothing for an address that does not parse.
std::optional<std::uint64_t> navigation_of_certificate_error(
    std::string_view request_address, std::span<const NavigationUnderway> underway);

// A failed load with the certificate recorded for its navigation. The client refuses the
// certificate of the navigation's document, which ends the navigation: whatever the engine then
// reports for the request it cancelled (a certificate status, a cancelled operation, an aborted
// connection), the load failed for that certificate. Without a record the failure stays as
// reported, and a certificate failure names no certificate.
LoadFailure with_recorded_certificate(LoadFailure failure,
                                      std::optional<UntrustedCertificate> recorded);

}  // namespace shell
