#include "api/webview_hooks.hpp"

#include <string>

#include "core/local_origin/window_origin.hpp"

namespace shell {

backend::WebViewHooks make_webview_hooks(const AppContext& context, const WindowSpec& spec,
                                         std::string_view local_origin) {
  backend::WebViewHooks hooks;
  // Every answer carries the origin of the address the web view starts on.
  hooks.local_request = [table = &context.local_content,
                         origin = window_origin(spec.external_url)](std::string_view url) {
    return answer_local_request(*table, url, origin);
  };
  // A window has one web view, which goes by the window's label.
  hooks.page_request = [grant = &context.permissions.grant, label = spec.label,
                        local = std::string(local_origin)](const backend::PageRequest& request) {
    if (const auto* fault = std::get_if<MessageFault>(&request.name))
      return refuse_message(*fault);
    const RequestCaller caller{classify_request_origin(local, request.web_view_url, request.frame),
                               label, label};
    return judge_request(*grant, std::get<std::string>(request.name), caller);
  };
  return hooks;
}

}  // namespace shell
