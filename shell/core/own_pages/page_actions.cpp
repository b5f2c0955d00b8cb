#include "core/own_pages/page_actions.hpp"

#include "url/url.hpp"

namespace shell {

std::string_view page_action_url(PageAction action) {
  switch (action) {
    case PageAction::try_again:
      return "qiro-ops-action:try-again";
    case PageAction::reload:
      return "qiro-ops-action:reload";
  }
  return "qiro-ops-action:reload";
}

std::optional<PageAction> page_action_of(std::string_view address) {
  auto parsed = url::parse(address);
  if (!parsed || parsed->scheme != kPageActionScheme || !parsed->has_opaque_path())
    return std::nullopt;
  if (*parsed->opaque_path == "try-again")
    return PageAction::try_again;
  if (*parsed->opaque_path == "reload")
    return PageAction::reload;
  return std::nullopt;
}

bool is_page_action_address(std::string_view address) {
  auto parsed = url::parse(address);
  return parsed && (parsed->scheme == kPageActionScheme ||
                    (parsed->host && parsed->host->serialized == kPageActionHost));
}

PageActionVerdict decide_page_action(std::string_view address, bool showing_own_page) {
  using Kind = PageActionVerdict::Kind;
  if (auto action = page_action_of(address))
    return showing_own_page ? PageActionVerdict{Kind::perform, action}
                            : PageActionVerdict{Kind::cancel, std::nullopt};
  // Any other address of the scheme or on the old host is cancelled too: it can only be a
  // page's invention.
  if (is_page_action_address(address))
    return {Kind::cancel, std::nullopt};
  return {};
}

}  // namespace shell
