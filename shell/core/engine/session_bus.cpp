#include "core/engine/session_bus.hpp"

#include "text/utf8.hpp"

namespace shell {

SessionBusChoice choose_session_bus(std::optional<std::string_view> given,
                                    std::optional<std::string_view> connect_error) {
  if (!given || !connect_error || *given == no_session_bus_address)
    return {};
  std::string notice = "The session bus at \"";
  notice += text::utf8_lossy(*given);
  notice += "\" cannot be reached (";
  notice += *connect_error;
  notice +=
      "): starting without it. Notifications and other services of the desktop are not "
      "available in this run.";
  return {std::string(no_session_bus_address), std::move(notice)};
}

}  // namespace shell
