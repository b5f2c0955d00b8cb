// Readable failure messages for answers of the local origin.
#pragma once

#include <gtest/gtest.h>
#include "core/local_origin/local_answer.hpp"

#include <ostream>

namespace shell {

inline void PrintTo(const LocalAnswer& answer, std::ostream* os) {
  *os << answer.status;
  for (const HttpHeader& header : answer.headers) {
    *os << " [" << header.name << ": " << header.value << "]";
  }
  const std::string_view body = answer.body;
  *os << " body(" << body.size() << ")=" << testing::PrintToString(std::string(body.substr(0, 80)));
}

}  // namespace shell
