#include "core/load_failures/address_tries.hpp"

namespace shell {

AddressTry how_to_try_address(const AddressTryFacts& facts) {
  const bool stands_in_entry = facts.failure_page_shown && !facts.own_page_loading &&
                               !facts.failed_address.empty() &&
                               facts.shown_address == facts.failed_address;
  return stands_in_entry ? AddressTry::go_to_shown_entry : AddressTry::load_address;
}

}  // namespace shell
