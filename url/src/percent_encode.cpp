#include "percent_encode.hpp"

#include <cstddef>

namespace url::detail {

void append_percent_encoded(std::string& out, std::string_view bytes, const EncodeSet& set) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::size_t run = 0;  // start of the pending run of bytes that stay as they are
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (!set.contains(b))
      continue;
    out.append(bytes.data() + run, i - run);
    const char encoded[3] = {'%', hex[b >> 4], hex[b & 0x0F]};
    out.append(encoded, 3);
    run = i + 1;
  }
  out.append(bytes.data() + run, bytes.size() - run);
}

}  // namespace url::detail
