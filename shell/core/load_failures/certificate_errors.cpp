#include "core/load_failures/certificate_errors.hpp"

#include <string>
#include <utility>

#include "url/url.hpp"

namespace shell {
namespace {

// The address as the URL parser writes it, without its fragment; nothing when it does not parse.
std::optional<std::string> document_address(std::string_view address) {
  auto parsed = url::parse(address);
  if (!parsed)
    return std::nullopt;
  parsed->fragment.reset();
  return parsed->href();
}

}  // namespace

std::optional<std::uint64_t> navigation_of_certificate_error(
    std::string_view request_address, std::span<const NavigationUnderway> underway) {
  const auto request = document_address(request_address);
  if (!request)
    return std::nullopt;
  std::optional<std::uint64_t> found;
  for (const NavigationUnderway& navigation : underway) {
    if (found && navigation.id < *found)
      continue;
    if (document_address(navigation.address) == request)
      found = navigation.id;
  }
  return found;
}

LoadFailure with_recorded_certificate(LoadFailure failure,
                                      std::optional<UntrustedCertificate> recorded) {
  if (recorded)
    failure.kind = LoadFailureKind::certificate_untrusted;
  failure.certificate = std::move(recorded);
  return failure;
}

}  // namespace shell
