#include "core/page_requests/request_name.hpp"

namespace shell {

bool is_group_request(std::string_view name) {
  return name.starts_with(group_request_prefix);
}

std::string group_request_name(std::string_view group, std::string_view operation) {
  std::string name;
  name.reserve(group_request_prefix.size() + group.size() + 1 + operation.size());
  name += group_request_prefix;
  name += group;
  name += '.';
  name += operation;
  return name;
}

}  // namespace shell
