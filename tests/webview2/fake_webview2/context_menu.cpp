/*
 * Builds a menu tree from parsed JSON, serves it to the client through COM and turns it into text
 * for the log. from_json creates one collection per menu level and calls itself for submenus. The
 * event args hand out the collection they hold, so items the client removes are also gone from a
 * later describe. The client's other answers, the selected command and the handled flag, stay in
 * the args.
 */
#include "context_menu.hpp"

#include "com_strings.hpp"
#include "json_lines_log.hpp"

namespace fake_webview2 {

ContextMenuItem::ContextMenuItem(std::wstring name, COREWEBVIEW2_CONTEXT_MENU_ITEM_KIND kind,
                                 INT32 command, Ref<ContextMenuItemCollection> children)
    : name_(std::move(name)), kind_(kind), command_(command), children_(std::move(children)) {}

HRESULT ContextMenuItem::get_Name(LPWSTR* value) {
  return hand_out(name_, value);
}
HRESULT ContextMenuItem::get_Label(LPWSTR* value) {
  return hand_out(name_, value);
}
HRESULT ContextMenuItem::get_CommandId(INT32* value) {
  if (value == nullptr) {
    return E_POINTER;
  }
  *value = command_;
  return S_OK;
}
HRESULT ContextMenuItem::get_ShortcutKeyDescription(LPWSTR* value) {
  return hand_out(L"", value);
}
// Succeeds with a null stream, so a caller has to test the pointer as well as the HRESULT.
HRESULT ContextMenuItem::get_Icon(IStream** value) {
  if (value == nullptr) {
    return E_POINTER;
  }
  *value = nullptr;
  return S_OK;
}
HRESULT ContextMenuItem::get_Kind(COREWEBVIEW2_CONTEXT_MENU_ITEM_KIND* value) {
  if (value == nullptr) {
    return E_POINTER;
  }
  *value = kind_;
  return S_OK;
}
HRESULT ContextMenuItem::put_IsEnabled(BOOL) {
  return unsupported("ICoreWebView2ContextMenuItem::put_IsEnabled");
}
HRESULT ContextMenuItem::get_IsEnabled(BOOL* value) {
  if (value == nullptr) {
    return E_POINTER;
  }
  *value = TRUE;
  return S_OK;
}
HRESULT ContextMenuItem::put_IsChecked(BOOL) {
  return unsupported("ICoreWebView2ContextMenuItem::put_IsChecked");
}
HRESULT ContextMenuItem::get_IsChecked(BOOL* value) {
  if (value == nullptr) {
    return E_POINTER;
  }
  *value = FALSE;
  return S_OK;
}
HRESULT ContextMenuItem::get_Children(ICoreWebView2ContextMenuItemCollection** value) {
  return children_.hand_out(value);
}
HRESULT ContextMenuItem::add_CustomItemSelected(IUnknown*, EventRegistrationToken*) {
  return unsupported("ICoreWebView2ContextMenuItem::add_CustomItemSelected");
}
HRESULT ContextMenuItem::remove_CustomItemSelected(EventRegistrationToken) {
  return unsupported("ICoreWebView2ContextMenuItem::remove_CustomItemSelected");
}

// A submenu "spellCheck" holding "add" and "ignore" gives "spellCheck:add,ignore". Deeper levels
// get no brackets: a submenu "a" holding submenu "b" (with item "c") and then "d" gives "a:b:c,d".
std::string ContextMenuItem::describe() const {
  std::string text = to_utf8(name_);
  // Tests for a collection, not for items in it, so a submenu the client has emptied still shows
  // its colon.
  if (children_) {
    text += ":";
    bool first = true;
    for (const std::string& child : children_->describe()) {
      text += (first ? "" : ",") + child;
      first = false;
    }
  }
  return text;
}

// Command ids count from 1 within each collection, and the recursive call starts a count of its
// own. For [["copy"], ["spellCheck", [["add"]]]] "copy" gets 1, "spellCheck" 2 and "add" 1.
Ref<ContextMenuItemCollection> ContextMenuItemCollection::from_json(const text::JsonArray& items) {
  auto collection = make<ContextMenuItemCollection>();
  INT32 command = 1;
  for (const text::JsonValue& item : items) {
    const auto* parts = std::get_if<text::JsonArray>(&item.data);
    // Entries that are not an array starting with a string are skipped and use up no id. The order
    // of the tests matters: the pointer and the size must be known good before element 0 is read.
    if (parts == nullptr || parts->empty() || (*parts)[0].as_string() == nullptr) {
      continue;
    }
    const std::string& name = *(*parts)[0].as_string();
    Ref<ContextMenuItemCollection> children;
    auto kind = COREWEBVIEW2_CONTEXT_MENU_ITEM_KIND_COMMAND;
    // Tested before the second element, so a separator never gets children.
    if (name == "separator") {
      kind = COREWEBVIEW2_CONTEXT_MENU_ITEM_KIND_SEPARATOR;
    } else if (parts->size() > 1) {
      // A second element that is not an array is ignored and the item stays a plain command.
      if (const auto* sub = std::get_if<text::JsonArray>(&(*parts)[1].data)) {
        kind = COREWEBVIEW2_CONTEXT_MENU_ITEM_KIND_SUBMENU;
        children = from_json(*sub);
      }
    }
    collection->items_.push_back(make<ContextMenuItem>(to_wide(name), kind, command++, children));
  }
  return collection;
}

HRESULT ContextMenuItemCollection::get_Count(UINT32* value) {
  if (value == nullptr) {
    return E_POINTER;
  }
  *value = static_cast<UINT32>(items_.size());
  return S_OK;
}
HRESULT ContextMenuItemCollection::GetValueAtIndex(UINT32 index,
                                                   ICoreWebView2ContextMenuItem** value) {
  if (index >= items_.size()) {
    return E_INVALIDARG;
  }
  return items_[index].hand_out(value);
}
HRESULT ContextMenuItemCollection::RemoveValueAtIndex(UINT32 index) {
  if (index >= items_.size()) {
    return E_INVALIDARG;
  }
  // Later items move down by one: after index 0 goes, the old index 1 is the new 0. A client
  // removing several by index should start from the end. Command ids stay with their items.
  items_.erase(items_.begin() + index);
  return S_OK;
}
HRESULT ContextMenuItemCollection::InsertValueAtIndex(UINT32, ICoreWebView2ContextMenuItem*) {
  return unsupported("ICoreWebView2ContextMenuItemCollection::InsertValueAtIndex");
}

std::vector<std::string> ContextMenuItemCollection::describe() const {
  std::vector<std::string> names;
  for (const auto& item : items_) {
    names.push_back(item->describe());
  }
  return names;
}

HRESULT ContextMenuRequestedEventArgs::get_MenuItems(
    ICoreWebView2ContextMenuItemCollection** value) {
  return items_.hand_out(value);
}
HRESULT ContextMenuRequestedEventArgs::get_ContextMenuTarget(ICoreWebView2ContextMenuTarget**) {
  return unsupported("ICoreWebView2ContextMenuRequestedEventArgs::get_ContextMenuTarget");
}
HRESULT ContextMenuRequestedEventArgs::get_Location(POINT* value) {
  if (value == nullptr) {
    return E_POINTER;
  }
  *value = POINT{10, 10};
  return S_OK;
}
// Any value is stored; it is not compared with the ids of the items.
HRESULT ContextMenuRequestedEventArgs::put_SelectedCommandId(INT32 value) {
  selected_ = value;
  return S_OK;
}
HRESULT ContextMenuRequestedEventArgs::get_SelectedCommandId(INT32* value) {
  if (value == nullptr) {
    return E_POINTER;
  }
  *value = selected_;
  return S_OK;
}
HRESULT ContextMenuRequestedEventArgs::put_Handled(BOOL value) {
  // Any nonzero BOOL counts as true and reads back as exactly TRUE.
  handled_ = value != FALSE;
  return S_OK;
}
HRESULT ContextMenuRequestedEventArgs::get_Handled(BOOL* value) {
  if (value == nullptr) {
    return E_POINTER;
  }
  *value = handled_ ? TRUE : FALSE;
  return S_OK;
}
HRESULT ContextMenuRequestedEventArgs::GetDeferral(ICoreWebView2Deferral**) {
  return unsupported("ICoreWebView2ContextMenuRequestedEventArgs::GetDeferral");
}

}  // namespace fake_webview2
