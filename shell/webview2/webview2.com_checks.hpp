// What the generated checks of our COM declarations compare with. The build writes them from
// the SDK's facts in webview2.facts.json (tools/webview2_facts/emit_checks.py) into
// webview2.com_facts_check.cpp, so a declaration whose IID or base differs from the SDK's stops
// the build.
#pragma once

#include <guiddef.h>

#include <type_traits>

namespace shell::webview2::checks {

// GUID's operator== of the Windows headers is not constexpr.
constexpr bool same_iid(const IID& a, const IID& b) {
  if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) {
    return false;
  }
  for (int i = 0; i < 8; ++i) {
    if (a.Data4[i] != b.Data4[i]) {
      return false;
    }
  }
  return true;
}

template <class... Types>
struct TypeList {};

// GCC's __direct_bases lists a class's direct base classes. A COM interface has exactly one,
// and its vtable continues that one's.
template <class Interface>
struct DirectBases {
  using type = TypeList<__direct_bases(Interface)...>;
};

template <class Interface, class Base>
inline constexpr bool derives_only_from =
    std::is_same_v<typename DirectBases<Interface>::type, TypeList<Base>>;

}  // namespace shell::webview2::checks
