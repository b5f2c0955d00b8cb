// Whatever bytes the variable holds, reading and resolving them ends in one clear outcome:
// a parsed address or an invalid-input error with one of the parser's descriptions. The same
// bytes as a version text either parse to a version that prints back as the text, or fail.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/app/semver.hpp"
#include "startup_constants.hpp"
#include "startup_step.hpp"
#include "text/utf8.hpp"

namespace {

bool is_parser_description(std::string_view text) {
  for (url::Failure failure :
       {url::Failure::relative_without_base, url::Failure::relative_with_opaque_base,
        url::Failure::empty_host, url::Failure::invalid_port, url::Failure::invalid_ipv4,
        url::Failure::invalid_ipv6, url::Failure::invalid_domain_character,
        url::Failure::invalid_international_domain, url::Failure::too_long}) {
    if (text == url::describe(failure))
      return true;
  }
  return false;
}

void require(bool condition) {
  if (!condition)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const shell::EnvReading reading = shell::classify_env_bytes(bytes);
  const auto* present = std::get_if<shell::EnvPresent>(&reading);
  require((present != nullptr) == text::is_valid_utf8(bytes));
  if (present != nullptr)
    require(present->value == bytes);

  auto address = qiro::resolve_address(reading);
  if (address) {
    // What the window gets parses again to the same record.
    auto again = url::parse(address->href());
    require(again && again->href() == address->href());
  } else {
    require(present != nullptr);  // the default always parses
    require(address.error().kind == shell::ErrorKind::invalid_input);
    require(is_parser_description(address.error().description));
  }

  auto version = shell::parse_semver(bytes);
  if (version)
    require(shell::to_string(*version) == bytes);
  return 0;
}
