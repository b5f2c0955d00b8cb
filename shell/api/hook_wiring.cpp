#include "api/hook_wiring.hpp"

#include <string>

#include "api/failure_hooks.hpp"
#include "api/key_hooks.hpp"
#include "api/permission_hooks.hpp"
#include "core/local_origin/window_origin.hpp"
#include "core/navigation/handoff_address.hpp"

namespace shell {

backend::WebViewHooks make_webview_hooks(const AppContext& context, const WindowSpec& spec,
                                         std::string_view local_origin) {
  backend::WebViewHooks hooks;
  // Every answer carries the origin of the address the web view starts on.
  hooks.page_requests.local_request =
      [table = &context.local_content, origin = window_origin(spec.external_url)](
          std::string_view url) { return answer_local_request(*table, url, origin); };
  // A window has one web view, which goes by the window's label.
  hooks.page_requests.page_request =
      [grant = &context.permissions.grant, label = spec.label,
       local = std::string(local_origin)](const backend::PageRequest& request) {
        if (const auto* fault = std::get_if<MessageFault>(&request.name))
          return refuse_message(*fault);
        const RequestCaller caller{
            classify_request_origin(local, request.web_view_url, request.frame), label, label};
        return judge_request(*grant, std::get<std::string>(request.name), caller);
      };
  // The window shows the installation at the address it starts on.
  hooks.navigation.decide = [installation = spec.external_url,
                             local = std::string(local_origin)](const NavigationRequest& request) {
    return decide_navigation(installation, local, request);
  };
  hooks.navigation.handoff_address = [](std::string_view url) { return handoff_address(url); };
  hooks.navigation.scope_bar = [installation = spec.external_url, local = std::string(local_origin),
                                title = spec.title](std::string_view document,
                                                    std::span<const std::string> languages) {
    return scope_bar(installation, local, document, title, choose_ui_language(languages));
  };
  // A pop-up carries the title of the window it belongs to.
  hooks.navigation.new_window = [title = spec.title](const WindowFeatures& features) {
    return PopupWindow{asks_for_popup(features), title, popup_inner_size(features)};
  };
  hooks.context_menu = [](std::span<const MenuEntry> entries) {
    return shown_menu_entries(entries);
  };
  hooks.downloads.download_offer = [](const DownloadOffer& offer) {
    SaveProposal proposal = propose_save(offer);
    proposal.dialog = save_dialog_texts(choose_ui_language(offer.languages));
    return proposal;
  };
  hooks.downloads.download_ended = [](const DownloadEnd& end) {
    return notice_for(end, choose_ui_language(end.languages));
  };
  hooks.failures = make_failure_hooks();
  hooks.keys = make_key_hooks(spec);
  hooks.permissions = make_permission_hooks(spec);
  return hooks;
}

}  // namespace shell
