#include "broken_rule.hpp"

namespace fake_webview2 {

Record rule_broken(std::string_view rule) {
  Record record("rule_broken");
  record.text("rule", rule);
  return record;
}

}  // namespace fake_webview2
