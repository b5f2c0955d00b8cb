#include "webview2/webview2.context_menu.hpp"

#include <string_view>
#include <utility>
#include <vector>

#include "webview2/webview2.com_object.hpp"
#include "webview2/webview2.web_view_setup.hpp"

namespace shell::webview2 {
namespace {

using RequestedHandler = Callback<ICoreWebView2ContextMenuRequestedEventHandler,
                                  IID_ICoreWebView2ContextMenuRequestedEventHandler, ICoreWebView2*,
                                  ICoreWebView2ContextMenuRequestedEventArgs*>;

// The runtime names its items after their English labels in lower camel case ("Save link as"
// is "saveLinkAs"). Names not listed are items we do not know, which the hook leaves out.
constexpr std::pair<std::wstring_view, MenuEntry> kNames[] = {
    {L"back", MenuEntry::history},
    {L"forward", MenuEntry::history},
    {L"reload", MenuEntry::history},
    {L"stop", MenuEntry::history},
    {L"undo", MenuEntry::editing},
    {L"redo", MenuEntry::editing},
    {L"cut", MenuEntry::editing},
    {L"paste", MenuEntry::editing},
    {L"pasteAndMatchStyle", MenuEntry::editing},
    {L"delete", MenuEntry::editing},
    {L"selectAll", MenuEntry::editing},
    {L"emoji", MenuEntry::editing},
    {L"spellCheck", MenuEntry::editing},
    {L"addToDictionary", MenuEntry::editing},
    {L"copy", MenuEntry::copy},
    {L"copyLinkLocation", MenuEntry::copy},
    {L"copyLinkText", MenuEntry::copy},
    {L"copyImage", MenuEntry::copy},
    {L"copyImageLocation", MenuEntry::copy},
    {L"copyVideoLocation", MenuEntry::copy},
    {L"copyAudioLocation", MenuEntry::copy},
    // These start downloads, which go through the save dialog (webview2.downloads.cpp).
    {L"saveLinkAs", MenuEntry::save_linked},
    {L"saveImageAs", MenuEntry::save_linked},
    {L"saveVideoAs", MenuEntry::save_linked},
    {L"saveAudioAs", MenuEntry::save_linked},
    {L"saveMediaAs", MenuEntry::save_linked},
    {L"openLinkInNewWindow", MenuEntry::open_in_new_window},
    {L"openImageInNewWindow", MenuEntry::open_in_new_window},
    {L"openVideoInNewWindow", MenuEntry::open_in_new_window},
    {L"openAudioInNewWindow", MenuEntry::open_in_new_window},
    {L"loop", MenuEntry::media_control},
    {L"showAllControls", MenuEntry::media_control},
    {L"showControls", MenuEntry::media_control},
    {L"play", MenuEntry::media_control},
    {L"pause", MenuEntry::media_control},
    {L"mute", MenuEntry::media_control},
    {L"inspectElement", MenuEntry::inspect},
};

MenuEntry entry_of(ICoreWebView2ContextMenuItem* item) {
  COREWEBVIEW2_CONTEXT_MENU_ITEM_KIND kind = COREWEBVIEW2_CONTEXT_MENU_ITEM_KIND_COMMAND;
  if (SUCCEEDED(item->get_Kind(&kind)) && kind == COREWEBVIEW2_CONTEXT_MENU_ITEM_KIND_SEPARATOR)
    return MenuEntry::separator;
  CoTaskString name;
  if (FAILED(item->get_Name(name.put())))
    return MenuEntry::unknown;
  const std::wstring text = name.value();
  for (const auto& [known, entry] : kNames) {
    if (text == known)
      return entry;
  }
  return MenuEntry::unknown;
}

// Removes what the hook does not show from `items` and from the submenus it keeps.
void filter(ICoreWebView2ContextMenuItemCollection* items, const backend::ContextMenuHook& hook) {
  UINT32 count = 0;
  if (FAILED(items->get_Count(&count)))
    return;
  std::vector<ComPtr<ICoreWebView2ContextMenuItem>> all(count);
  std::vector<MenuEntry> entries(count, MenuEntry::unknown);
  for (UINT32 i = 0; i < count; ++i) {
    if (SUCCEEDED(items->GetValueAtIndex(i, all[i].put())) && all[i])
      entries[i] = entry_of(all[i].get());
  }
  const std::vector<bool> shown = hook(entries);
  // From the end, so the indexes still to come stay where they are.
  for (UINT32 i = count; i-- > 0;) {
    if (i >= shown.size() || !shown[i]) {
      items->RemoveValueAtIndex(i);
      continue;
    }
    ComPtr<ICoreWebView2ContextMenuItemCollection> children;
    if (all[i] && SUCCEEDED(all[i]->get_Children(children.put())) && children)
      filter(children.get(), hook);
  }
}

}  // namespace

ContextMenuFilter::ContextMenuFilter(ComPtr<ICoreWebView2_11> webview,
                                     const backend::ContextMenuHook& hook)
    : webview_(std::move(webview)), hook_(hook) {}

std::expected<std::unique_ptr<ContextMenuFilter>, Error> ContextMenuFilter::start(
    ICoreWebView2* webview, const backend::ContextMenuHook& hook) {
  auto newer = ComPtr<ICoreWebView2>::share(webview).query<ICoreWebView2_11>(IID_ICoreWebView2_11);
  if (!newer || !hook)
    return nullptr;
  std::unique_ptr<ContextMenuFilter> menus(new ContextMenuFilter(std::move(newer), hook));
  ContextMenuFilter* self = menus.get();
  auto handler = ComPtr<RequestedHandler>::adopt(new RequestedHandler(
      [self](ICoreWebView2*, ICoreWebView2ContextMenuRequestedEventArgs* args) {
        return self->on_requested(args);
      }));
  auto subscription =
      Subscription::add(menus->webview_.get(), &ICoreWebView2_11::add_ContextMenuRequested,
                        &ICoreWebView2_11::remove_ContextMenuRequested, handler);
  if (!subscription)
    return std::unexpected(step_failed("following the context menus", subscription.error()));
  menus->requested_ = std::move(*subscription);
  return menus;
}

ContextMenuFilter::~ContextMenuFilter() = default;

HRESULT ContextMenuFilter::on_requested(ICoreWebView2ContextMenuRequestedEventArgs* args) {
  ComPtr<ICoreWebView2ContextMenuItemCollection> items;
  if (args == nullptr || FAILED(args->get_MenuItems(items.put())) || !items)
    return S_OK;
  // Not handled: the runtime shows what is left.
  filter(items.get(), hook_);
  return S_OK;
}

}  // namespace shell::webview2
