#include "download_address.hpp"

#include <url/url.hpp>

namespace qiro::webview2_setup {
namespace {

bool is_loopback(const url::Host& host) {
  switch (host.kind) {
    case url::HostKind::ipv4:
      return host.serialized.starts_with("127.");
    case url::HostKind::ipv6:
      return host.serialized == "[::1]";
    case url::HostKind::domain:
      return host.serialized == "localhost";
    case url::HostKind::opaque:
    case url::HostKind::empty:
      return false;
  }
  return false;
}

bool is_redirect(std::uint32_t status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

std::expected<DownloadTarget, std::string> download_target(std::string_view address) {
  const auto parsed = url::parse(address);
  if (!parsed) {
    return std::unexpected("the address does not parse: " +
                           std::string(url::describe(parsed.error())));
  }
  const bool secure = parsed->scheme == "https";
  if (!secure && parsed->scheme != "http") {
    return std::unexpected("only https addresses can be downloaded from, not " +
                           parsed->protocol());
  }
  if (!parsed->host || parsed->host->kind == url::HostKind::empty) {
    return std::unexpected(std::string("the address has no host"));
  }
  if (!secure && !is_loopback(*parsed->host)) {
    return std::unexpected("plain http is only allowed to this machine, not to " +
                           parsed->host->serialized);
  }
  if (!parsed->username.empty() || !parsed->password.empty()) {
    return std::unexpected(std::string("the address must not carry a user name or password"));
  }
  DownloadTarget target;
  target.secure = secure;
  target.host = parsed->hostname();
  if (parsed->host->kind == url::HostKind::ipv6) {
    target.host = target.host.substr(1, target.host.size() - 2);
  }
  target.port = parsed->port.value_or(secure ? 443 : 80);
  target.path_and_query = parsed->pathname() + parsed->search();
  return target;
}

std::expected<std::string, std::string> follow_redirect(std::string_view current,
                                                        std::string_view location) {
  const auto base = url::parse(current);
  if (!base) {
    return std::unexpected(std::string("the address does not parse"));
  }
  const auto next = url::parse(location, &*base);
  if (!next) {
    return std::unexpected("the server redirected to an address that does not parse: " +
                           std::string(url::describe(next.error())));
  }
  if (base->scheme == "https" && next->scheme != "https") {
    return std::unexpected("the server redirected from https to " + next->protocol());
  }
  return next->href();
}

std::expected<AnswerUse, std::string> judge_answer(std::optional<std::uint32_t> status,
                                                   std::optional<std::uint64_t> content_length) {
  if (status && is_redirect(*status)) {
    return AnswerUse::follow;
  }
  if (status != 200) {
    return std::unexpected("the server answered with status " +
                           (status ? std::to_string(*status) : std::string("unknown")));
  }
  if (content_length) {
    if (auto fits = judge_size(*content_length); !fits) {
      return std::unexpected(std::move(fits.error()));
    }
  }
  return AnswerUse::save;
}

std::expected<void, std::string> judge_size(std::uint64_t bytes) {
  if (bytes > kMaxDownloadBytes) {
    return std::unexpected(std::string("the download is larger than any bootstrapper"));
  }
  return {};
}

}  // namespace qiro::webview2_setup
