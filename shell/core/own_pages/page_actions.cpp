#include "core/own_pages/page_actions.hpp"

#include "url/url.hpp"

namespace shell {

std::string_view page_action_url(PageAction action) {
  switch (action) {
    case PageAction::try_again:
      return "https://qiro-ops.invalid/try-again";
    case PageAction::reload:
      return "https://qiro-ops.invalid/reload";
  }
  return "https://qiro-ops.invalid/reload";
}

std::optional<PageAction> page_action_of(std::string_view address) {
  auto parsed = url::parse(address);
  if (!parsed || parsed->scheme != "https" || !parsed->host ||
      parsed->host->serialized != kPageActionHost || parsed->port || !parsed->username.empty() ||
      !parsed->password.empty())
    return std::nullopt;
  const std::string path = parsed->pathname();
  if (path == "/try-again")
    return PageAction::try_again;
  if (path == "/reload")
    return PageAction::reload;
  return std::nullopt;
}

PageActionVerdict decide_page_action(std::string_view address, bool showing_own_page) {
  using Kind = PageActionVerdict::Kind;
  if (auto action = page_action_of(address))
    return showing_own_page ? PageActionVerdict{Kind::perform, action}
                            : PageActionVerdict{Kind::cancel, std::nullopt};
  // Any other address on the action host is cancelled too: it can only be a page's invention.
  auto parsed = url::parse(address);
  if (parsed && parsed->host && parsed->host->serialized == kPageActionHost)
    return {Kind::cancel, std::nullopt};
  return {};
}

}  // namespace shell
