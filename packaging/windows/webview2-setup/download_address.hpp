// Which addresses the bootstrapper may be downloaded from. The signature check decides whether
// downloaded code runs; this decides where we connect at all: HTTPS anywhere, plain HTTP only to
// this machine's loopback addresses (a test server), never with credentials in the address.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace qiro::webview2_setup {

// An address split the way an HTTP client connects to it.
struct DownloadTarget {
  bool secure = true;
  std::string host;  // a domain, an IPv4 address or an IPv6 address without brackets
  std::uint16_t port = 443;
  std::string path_and_query;  // what the request line asks for, e.g. "/fwlink/p/?LinkId=1"

  friend bool operator==(const DownloadTarget&, const DownloadTarget&) = default;
};

// The target of `address`, or why it is refused.
std::expected<DownloadTarget, std::string> download_target(std::string_view address);

// Where a redirect from `current` leads: its Location header read against `current`. A redirect
// from HTTPS to plain HTTP is refused; the address it gives must pass download_target too.
std::expected<std::string, std::string> follow_redirect(std::string_view current,
                                                        std::string_view location);

// Redirects followed at most for one download.
inline constexpr int kMaxRedirects = 8;

// Microsoft's bootstrapper is about 2 MB; anything far larger is not it.
inline constexpr std::uint64_t kMaxDownloadBytes = 64ull << 20;

// What is done with an answer whose headers are in.
enum class AnswerUse {
  follow,  // a redirect: its Location header leads on
  save,    // the bootstrapper itself: its body is saved
};

// How an answer with this status (nothing when it cannot be read) and announced length is
// used, or why it is refused: redirects are followed, only 200 is saved, and never more than
// kMaxDownloadBytes.
std::expected<AnswerUse, std::string> judge_answer(std::optional<std::uint32_t> status,
                                                   std::optional<std::uint64_t> content_length);

// Refuses a download once `bytes` of it are more than any bootstrapper.
std::expected<void, std::string> judge_size(std::uint64_t bytes);

}  // namespace qiro::webview2_setup
