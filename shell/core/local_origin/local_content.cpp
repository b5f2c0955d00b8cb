#include "core/local_origin/local_content.hpp"

#include <brotli/decode.h>

#include <algorithm>
#include <memory>

namespace shell {

namespace {

struct DecoderDeleter {
  void operator()(BrotliDecoderState* state) const { BrotliDecoderDestroyInstance(state); }
};

// Stored pages are small; this only bounds the first allocation when no hint is given or
// the hint is implausible.
constexpr std::size_t first_chunk = 4096;
constexpr std::size_t max_hint = std::size_t{64} << 20;

}  // namespace

const ContentEntry* find_entry(const LocalContentTable& table, std::string_view key) {
  for (const ContentEntry& entry : table.entries) {
    if (entry.key == key) {
      return &entry;
    }
  }
  return nullptr;
}

std::optional<std::string> expand_brotli(std::span<const std::uint8_t> compressed,
                                         std::size_t size_hint) {
  std::unique_ptr<BrotliDecoderState, DecoderDeleter> state(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr));
  if (!state) {
    return std::nullopt;
  }
  std::string out;
  // One byte more than the hint lets a correct stream finish in a single call.
  out.resize(size_hint > 0 && size_hint < max_hint ? size_hint + 1 : first_chunk);
  std::size_t available_in = compressed.size();
  const std::uint8_t* next_in = compressed.data();
  std::size_t written = 0;
  for (;;) {
    std::size_t available_out = out.size() - written;
    auto* next_out = reinterpret_cast<std::uint8_t*>(out.data()) + written;
    const BrotliDecoderResult result = BrotliDecoderDecompressStream(
        state.get(), &available_in, &next_in, &available_out, &next_out, nullptr);
    written = out.size() - available_out;
    switch (result) {
      case BROTLI_DECODER_RESULT_SUCCESS:
        // Bytes after the end of the stream mean the entry is not what the tool wrote.
        if (available_in != 0) {
          return std::nullopt;
        }
        out.resize(written);
        return out;
      case BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT:
        out.resize(std::max(out.size() * 2, first_chunk));
        break;
      case BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT:  // the stream is cut short
      case BROTLI_DECODER_RESULT_ERROR:
      default:
        return std::nullopt;
    }
  }
}

std::optional<std::string> lookup_content(const LocalContentTable& table, std::string_view key) {
  const ContentEntry* entry = find_entry(table, key);
  if (entry == nullptr) {
    return std::nullopt;
  }
  return expand_brotli(entry->compressed, entry->expanded_size);
}

}  // namespace shell
