// The local content table: the client's own pages, stored Brotli-compressed in the program and
// served from the local origin. The table is built into the executable by tools/embed-content,
// never changes and is shared by every thread that answers a request.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace shell {

struct ContentEntry {
  std::string_view key;                      // a rooted path such as "/index.html"
  std::span<const std::uint8_t> compressed;  // Brotli stream (RFC 7932)
  std::size_t expanded_size = 0;             // what the stream expands to; a capacity hint only
  // Hashes of this page's inline scripts and styles, for a content security policy.
  std::span<const std::string_view> script_hashes;
  std::span<const std::string_view> style_hashes;
};

struct LocalContentTable {
  std::span<const ContentEntry> entries;
  // Hashes that hold for all pages.
  std::span<const std::string_view> script_hashes;
  std::span<const std::string_view> style_hashes;
};

// The entry stored under exactly this key (case-sensitive), if any.
const ContentEntry* find_entry(const LocalContentTable& table, std::string_view key);

// Expands one stored stream. Nothing is cached: every call decodes into a buffer of its own, so
// calls from many threads at once share nothing but the read-only input.
std::optional<std::string> expand_brotli(std::span<const std::uint8_t> compressed,
                                         std::size_t size_hint = 0);

// The expanded bytes of the entry under `key`. An entry whose bytes do not expand counts as
// absent, exactly like a missing key.
std::optional<std::string> lookup_content(const LocalContentTable& table, std::string_view key);

}  // namespace shell
