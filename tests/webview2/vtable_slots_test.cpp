#include "vtable_slots.hpp"

#include <gtest/gtest.h>

namespace shell::webview2 {
namespace {

TEST(WebView2Declarations, EveryMethodSitsInTheSlotTheSdkGivesIt) {
  for (const MethodSlot& row : sdk_method_slots()) {
    EXPECT_EQ(row.declared_slot, row.sdk_slot) << row.interface_name << "::" << row.method;
  }
}

TEST(WebView2Declarations, NoInterfaceDeclaresSlotsBeyondTheSdks) {
  for (const SlotCount& row : sdk_slot_counts()) {
    EXPECT_EQ(row.declared_slots, row.sdk_slots) << row.interface_name;
  }
}

}  // namespace
}  // namespace shell::webview2
