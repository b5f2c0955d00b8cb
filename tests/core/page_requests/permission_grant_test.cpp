// The lookup really consults the grant: entries that match admit (and the admitted request
// then finds no operation), entries that do not match leave the request refused.
#include <gtest/gtest.h>

#include <string>

#include "core/page_requests/permission_grant.hpp"
#include "core/page_requests/request_refusal.hpp"

namespace shell {
namespace {

const RequestCaller local_main{RequestOrigin::local(), "main", "main"};
const RequestCaller remote_ops{RequestOrigin::remote("https://ops.example.org/board"), "main",
                               "main"};

GrantEntry local_entry() {
  return {{OriginClass::local, {}}, {"main"}, {"*"}, {}};
}
GrantEntry remote_entry(std::string pattern) {
  return {{OriginClass::remote, {std::move(pattern)}}, {"*"}, {"*"}, {}};
}

TEST(PermissionGrant, EntriesAreMatchedAgainstTheCaller) {
  struct Case {
    std::string_view what;
    GrantEntry entry;
    RequestCaller caller;
    GrantLookup expected;
  };
  const Case cases[] = {
      {"local entry, local caller", local_entry(), local_main, GrantLookup::allowed},
      {"local entry, remote caller", local_entry(), remote_ops, GrantLookup::no_entry},
      {"local entry, other window",
       local_entry(),
       {RequestOrigin::local(), "main2", "main"},
       GrantLookup::no_entry},
      {"remote entry, matching URL", remote_entry("https://ops.example.org/*"), remote_ops,
       GrantLookup::allowed},
      {"remote entry, other host",
       remote_entry("https://ops.example.org/*"),
       {RequestOrigin::remote("https://ops.example.org.evil.test/"), "main", "main"},
       GrantLookup::no_entry},
      {"remote entry, local caller", remote_entry("*"), local_main, GrantLookup::no_entry},
      {"remote entry without patterns",
       {{OriginClass::remote, {}}, {"*"}, {"*"}, {}},
       remote_ops,
       GrantLookup::no_entry},
      {"no window patterns",
       {{OriginClass::local, {}}, {}, {"*"}, {}},
       local_main,
       GrantLookup::no_entry},
      {"web view pattern mismatch",
       {{OriginClass::local, {}}, {"*"}, {"side"}, {}},
       local_main,
       GrantLookup::no_entry},
      {"missing scope",
       {{OriginClass::local, {}}, {"*"}, {"*"}, {"no-such-scope"}},
       local_main,
       GrantLookup::no_entry},
      {"present scope",
       {{OriginClass::local, {}}, {"*"}, {"*"}, {"files"}},
       local_main,
       GrantLookup::allowed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Grant grant;
    grant.scopes["files"] = Scope{{"$HOME/*"}, {}};
    grant.allowed["shell:windows.title"] = {c.entry};
    EXPECT_EQ(look_up_grant(grant, "shell:windows.title", c.caller), c.expected);
    EXPECT_EQ(look_up_grant(grant, "shell:windows.set_title", c.caller), GrantLookup::no_entry);

    Refusal refusal = judge_request(grant, "shell:windows.title", c.caller);
    if (c.expected == GrantLookup::allowed) {
      EXPECT_EQ(refusal,
                (Refusal{RefusalKind::not_found, "Command shell:windows.title not found"}));
    } else {
      EXPECT_EQ(refusal, (Refusal{RefusalKind::not_allowed,
                                  "Command shell:windows.title not allowed by ACL"}));
    }
  }
}

TEST(PermissionGrant, ADenialWinsEvenWithABrokenScope) {
  Grant grant;
  grant.allowed["shell:windows.title"] = {local_entry()};
  EXPECT_EQ(look_up_grant(grant, "shell:windows.title", local_main), GrantLookup::allowed);
  grant.denied["shell:windows.title"] = {
      {{OriginClass::local, {}}, {"*"}, {"*"}, {"no-such-scope"}}};
  EXPECT_EQ(look_up_grant(grant, "shell:windows.title", local_main), GrantLookup::denied);
  EXPECT_EQ(judge_request(grant, "shell:windows.title", local_main).kind, RefusalKind::not_allowed);
  // The denial names the local class only; a remote caller with its own entry is admitted.
  grant.allowed["shell:windows.title"].push_back(remote_entry("https://ops.example.org/*"));
  EXPECT_EQ(look_up_grant(grant, "shell:windows.title", remote_ops), GrantLookup::allowed);
}

TEST(PermissionGrant, OwnOperationsFromLocalPagesAreLookedUpOnlyUnderControl) {
  Grant grant;
  EXPECT_EQ(judge_request(grant, "greet", local_main).kind, RefusalKind::not_found);
  grant.own_operations_under_control = true;
  EXPECT_EQ(judge_request(grant, "greet", local_main),
            (Refusal{RefusalKind::not_allowed, "Command greet not allowed by ACL"}));
  grant.allowed["greet"] = {local_entry()};
  EXPECT_EQ(judge_request(grant, "greet", local_main),
            (Refusal{RefusalKind::not_found, "Command greet not found"}));
  // Remote pages are looked up whatever the setting says.
  grant.own_operations_under_control = false;
  EXPECT_EQ(judge_request(grant, "greet", remote_ops).kind, RefusalKind::not_allowed);
  grant.allowed["greet"].push_back(remote_entry("https://ops.example.org/*"));
  EXPECT_EQ(judge_request(grant, "greet", remote_ops).kind, RefusalKind::not_found);
}

}  // namespace
}  // namespace shell
