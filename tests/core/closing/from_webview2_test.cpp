// WebView2's documented kinds of script dialog, and nothing for any other value.
#include "core/closing/from_webview2.hpp"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(WebView2ScriptDialogKinds, EachDocumentedValueAndNoOther) {
  const struct {
    int value;
    std::optional<ScriptDialogKind> kind;
  } cases[] = {
      {0, ScriptDialogKind::alert},
      {1, ScriptDialogKind::confirm},
      {2, ScriptDialogKind::prompt},
      {3, ScriptDialogKind::leave_page},
      {4, std::nullopt},
      {-1, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(script_dialog_kind_of_webview2(c.value), c.kind) << c.value;
  }
}

}  // namespace
}  // namespace shell
