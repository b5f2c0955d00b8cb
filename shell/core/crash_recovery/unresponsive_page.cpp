#include "core/crash_recovery/unresponsive_page.hpp"

namespace shell {

UnresponsiveStep UnresponsivePage::reported(SteadyTime now) {
  if (!since_ || now - last_ > kUnresponsiveReportGap) {
    since_ = now;
    offered_ = false;
  }
  if (now > last_)
    last_ = now;
  if (offered_ || now - *since_ < kUnresponsiveBeforeNotice)
    return UnresponsiveStep::wait;
  offered_ = true;
  return UnresponsiveStep::offer_reload;
}

void UnresponsivePage::answered() {
  since_.reset();
  offered_ = false;
}

UnresponsiveNotice unresponsive_notice(UiLanguage language) {
  if (language == UiLanguage::german)
    return {.title = "Die Seite reagiert nicht",
            .text = "Sie k\u00f6nnen warten, bis sie wieder reagiert, oder sie neu laden.",
            .reload_label = "Neu laden",
            .wait_label = "Warten"};
  return {.title = "The page is not responding",
          .text = "You can wait for it to respond or reload it.",
          .reload_label = "Reload",
          .wait_label = "Wait"};
}

}  // namespace shell
