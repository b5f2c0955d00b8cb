// A try of a failed address goes to the entry its failure page stands in, and only then.
#include "core/load_failures/address_tries.hpp"

#include <gtest/gtest.h>

namespace shell {
namespace {

constexpr std::string_view kAddress = "https://ops.example.org/board";

TEST(AddressTries, TheShownFailurePageOfTheAddressIsItsEntry) {
  const struct {
    const char* what;
    AddressTryFacts facts;
    AddressTry expected;
  } cases[] = {
      {"its failure page on screen",
       {true, false, kAddress, kAddress},
       AddressTry::go_to_shown_entry},
      // The failure page is still on its way: the entry on screen is the page before it.
      {"its failure page not yet shown",
       {false, true, "https://ops.example.org/", kAddress},
       AddressTry::load_address},
      {"a new failure page on its way over it",
       {true, true, kAddress, kAddress},
       AddressTry::load_address},
      // The user went back from it to another page that failed too, not yet shown.
      {"the failure page of another address",
       {true, false, "https://ops.example.org/", kAddress},
       AddressTry::load_address},
      {"a page of the installation on screen",
       {false, false, kAddress, kAddress},
       AddressTry::load_address},
      {"no address to try", {true, false, "", ""}, AddressTry::load_address},
  };
  for (const auto& c : cases)
    EXPECT_EQ(how_to_try_address(c.facts), c.expected) << c.what;
}

}  // namespace
}  // namespace shell
