// A context menu the runtime is about to show (ContextMenuRequested of ICoreWebView2_11): its
// items as the play file lists them, which the client may remove, and the args that carry them.
#pragma once

#include <string>
#include <vector>

#include "com_object.hpp"
#include "text/json.hpp"
#include "webview2/webview2.com.hpp"

namespace fake_webview2 {

using namespace shell::webview2;

// Declared ahead because an item refers to the collection of its submenu, while a collection holds
// items.
class ContextMenuItemCollection;

// One entry of the menu. Its own name, kind and id are set at construction and have no working
// setter, but the collection of a submenu can still shrink, because get_Children hands it to the
// client.
class ContextMenuItem final : public ComObject<ContextMenuItem, ICoreWebView2ContextMenuItem> {
 public:
  static constexpr const char* kName = "ContextMenuItem";
  static constexpr const IID* kInterfaces[] = {&IID_ICoreWebView2ContextMenuItem};

  // The kind is not derived from `children`, so the caller must keep the two in step, as from_json
  // does: children only for a submenu.
  ContextMenuItem(std::wstring name, COREWEBVIEW2_CONTEXT_MENU_ITEM_KIND kind, INT32 command,
                  Ref<ContextMenuItemCollection> children);

  HRESULT STDMETHODCALLTYPE get_Name(LPWSTR* value) override;
  HRESULT STDMETHODCALLTYPE get_Label(LPWSTR* value) override;
  HRESULT STDMETHODCALLTYPE get_CommandId(INT32* value) override;
  HRESULT STDMETHODCALLTYPE get_ShortcutKeyDescription(LPWSTR* value) override;
  HRESULT STDMETHODCALLTYPE get_Icon(IStream** value) override;
  HRESULT STDMETHODCALLTYPE get_Kind(COREWEBVIEW2_CONTEXT_MENU_ITEM_KIND* value) override;
  HRESULT STDMETHODCALLTYPE put_IsEnabled(BOOL value) override;
  HRESULT STDMETHODCALLTYPE get_IsEnabled(BOOL* value) override;
  HRESULT STDMETHODCALLTYPE put_IsChecked(BOOL value) override;
  HRESULT STDMETHODCALLTYPE get_IsChecked(BOOL* value) override;
  HRESULT STDMETHODCALLTYPE get_Children(ICoreWebView2ContextMenuItemCollection** value) override;
  HRESULT STDMETHODCALLTYPE add_CustomItemSelected(IUnknown* handler,
                                                   EventRegistrationToken* token) override;
  HRESULT STDMETHODCALLTYPE remove_CustomItemSelected(EventRegistrationToken token) override;

  // The item as the log shows it: its name, and its submenu's items after a colon.
  std::string describe() const;

 private:
  // Answers for both the name and the label. Kept as UTF-16 because that is what the client
  // receives; describe converts it.
  std::wstring name_;
  COREWEBVIEW2_CONTEXT_MENU_ITEM_KIND kind_;
  // Given out by from_json and unchanged when neighbours are removed, so it is no substitute for
  // the current index.
  INT32 command_;
  // Empty for commands and separators. For a submenu it is set, even when the submenu has no
  // items.
  Ref<ContextMenuItemCollection> children_;
};

// One level of a menu. The client can read and remove items, while from_json is the only code that
// adds them.
class ContextMenuItemCollection final
    : public ComObject<ContextMenuItemCollection, ICoreWebView2ContextMenuItemCollection> {
 public:
  static constexpr const char* kName = "ContextMenuItemCollection";
  static constexpr const IID* kInterfaces[] = {&IID_ICoreWebView2ContextMenuItemCollection};

  // [["copy"], ["separator"], ["spellCheck", [["addToDictionary"], ...]], ...]: a name and,
  // for a submenu, its items; "separator" is a separator.
  static Ref<ContextMenuItemCollection> from_json(const text::JsonArray& items);

  HRESULT STDMETHODCALLTYPE get_Count(UINT32* value) override;
  HRESULT STDMETHODCALLTYPE GetValueAtIndex(UINT32 index,
                                            ICoreWebView2ContextMenuItem** value) override;
  HRESULT STDMETHODCALLTYPE RemoveValueAtIndex(UINT32 index) override;
  HRESULT STDMETHODCALLTYPE InsertValueAtIndex(UINT32 index,
                                               ICoreWebView2ContextMenuItem* value) override;

  // One string per item in the current order, with a submenu folded into the string of its item.
  // Reading it after the client's handler has run shows what the client left.
  std::vector<std::string> describe() const;

 private:
  // In the order of the play file, without the entries that were skipped or removed.
  std::vector<Ref<ContextMenuItem>> items_;
};

// Carries the menu to the client's handler and brings back the answer: the edited items, the
// handled flag and the selected command.
class ContextMenuRequestedEventArgs final
    : public ComObject<ContextMenuRequestedEventArgs, ICoreWebView2ContextMenuRequestedEventArgs> {
 public:
  static constexpr const char* kName = "ContextMenuRequestedEventArgs";
  static constexpr const IID* kInterfaces[] = {&IID_ICoreWebView2ContextMenuRequestedEventArgs};

  // `items` must refer to a collection, since items() dereferences it without a check.
  explicit ContextMenuRequestedEventArgs(Ref<ContextMenuItemCollection> items)
      : items_(std::move(items)) {}

  HRESULT STDMETHODCALLTYPE get_MenuItems(ICoreWebView2ContextMenuItemCollection** value) override;
  HRESULT STDMETHODCALLTYPE get_ContextMenuTarget(ICoreWebView2ContextMenuTarget** value) override;
  HRESULT STDMETHODCALLTYPE get_Location(POINT* value) override;
  HRESULT STDMETHODCALLTYPE put_SelectedCommandId(INT32 value) override;
  HRESULT STDMETHODCALLTYPE get_SelectedCommandId(INT32* value) override;
  HRESULT STDMETHODCALLTYPE put_Handled(BOOL value) override;
  HRESULT STDMETHODCALLTYPE get_Handled(BOOL* value) override;
  HRESULT STDMETHODCALLTYPE GetDeferral(ICoreWebView2Deferral** deferral) override;

  // The reference points into the collection held by these args, so it should not be kept longer
  // than they are.
  const ContextMenuItemCollection& items() const { return *items_.get(); }
  bool handled() const { return handled_; }

 private:
  Ref<ContextMenuItemCollection> items_;
  bool handled_ = false;
  // Means that nothing is selected; it cannot match an id from from_json, as those start at 1.
  INT32 selected_ = -1;
};

}  // namespace fake_webview2
