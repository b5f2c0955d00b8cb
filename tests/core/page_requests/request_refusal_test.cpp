#include <gtest/gtest.h>

#include <string>

#include "core/page_requests/permission_catalogue.hpp"
#include "core/page_requests/permission_grant.hpp"
#include "core/page_requests/request_name.hpp"
#include "core/page_requests/request_refusal.hpp"

namespace shell {
namespace {

using namespace std::string_literals;

const RequestCaller local_page{RequestOrigin::local(), "main", "main"};
const RequestCaller remote_page{RequestOrigin::remote("https://ops.example.org/board"), "main",
                                "main"};

std::string not_allowed(std::string_view name) {
  return "Command "s + std::string{name} + " not allowed by ACL";
}
std::string not_found(std::string_view name) {
  return "Command "s + std::string{name} + " not found";
}

// What the program's own (empty) grant gives each name from a local and from a remote page.
TEST(RequestRefusal, EmptyGrantVerdicts) {
  struct Case {
    std::string name;
    std::string from_local;
    std::string from_remote;
  };
  const std::string long_name(100000, 'x');
  const std::string long_group_name = "shell:windows." + std::string(70000, 'y');
  const Case cases[] = {
      // group operations that exist
      {"shell:windows.set_title", not_allowed("shell:windows.set_title"),
       not_allowed("shell:windows.set_title")},
      {"shell:events.listen", not_allowed("shell:events.listen"),
       not_allowed("shell:events.listen")},
      {"shell:events.emit", not_allowed("shell:events.emit"), not_allowed("shell:events.emit")},
      {"shell:paths.resolve_directory", not_allowed("shell:paths.resolve_directory"),
       not_allowed("shell:paths.resolve_directory")},
      // group form, but no such operation or group: the grant is asked first all the same
      {"shell:windows.no_such_operation", not_allowed("shell:windows.no_such_operation"),
       not_allowed("shell:windows.no_such_operation")},
      {"shell:no_group.set_title", not_allowed("shell:no_group.set_title"),
       not_allowed("shell:no_group.set_title")},
      {"shell:", not_allowed("shell:"), not_allowed("shell:")},
      {"shell:windows", not_allowed("shell:windows"), not_allowed("shell:windows")},
      {"shell:channel.collect.more", not_allowed("shell:channel.collect.more"),
       not_allowed("shell:channel.collect.more")},
      {long_group_name, not_allowed(long_group_name), not_allowed(long_group_name)},
      // the program's own form
      {"greet", not_found("greet"), not_allowed("greet")},
      {"set_title", not_found("set_title"), not_allowed("set_title")},
      {"windows.set_title", not_found("windows.set_title"), not_allowed("windows.set_title")},
      {"Shell:windows.set_title", not_found("Shell:windows.set_title"),
       not_allowed("Shell:windows.set_title")},
      {" shell:windows.set_title", not_found(" shell:windows.set_title"),
       not_allowed(" shell:windows.set_title")},
      {"shell", not_found("shell"), not_allowed("shell")},
      {"", "Command  not found", "Command  not allowed by ACL"},
      {long_name, not_found(long_name), not_allowed(long_name)},
      // odd characters pass through unchanged
      {R"(say "hi" 'there')", not_found(R"(say "hi" 'there')"), not_allowed(R"(say "hi" 'there')")},
      {"a\0b"s, "Command a\0b not found"s, "Command a\0b not allowed by ACL"s},
      {"shell:windows.\0set_title"s, "Command shell:windows.\0set_title not allowed by ACL"s,
       "Command shell:windows.\0set_title not allowed by ACL"s},
      {"line\nbreak\r\n", not_found("line\nbreak\r\n"), not_allowed("line\nbreak\r\n")},
      {"<script>alert(1)</script>", not_found("<script>alert(1)</script>"),
       not_allowed("<script>alert(1)</script>")},
      {"fen\xc3\xaatre \xf0\x9f\xaa\x9f", not_found("fen\xc3\xaatre \xf0\x9f\xaa\x9f"),
       not_allowed("fen\xc3\xaatre \xf0\x9f\xaa\x9f")},
      // ill-formed UTF-8: one U+FFFD per maximal ill-formed subpart
      {"\xff", not_found("\xef\xbf\xbd"), not_allowed("\xef\xbf\xbd")},
      {"a\xc3", not_found("a\xef\xbf\xbd"), not_allowed("a\xef\xbf\xbd")},
      {"\xe2\x82z", not_found("\xef\xbf\xbdz"), not_allowed("\xef\xbf\xbdz")},
      {"\xc0\xaf", not_found("\xef\xbf\xbd\xef\xbf\xbd"), not_allowed("\xef\xbf\xbd\xef\xbf\xbd")},
      {"\xed\xa0\x80", not_found("\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"),
       not_allowed("\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd")},
      {"\xf4\x90\x80\x80", not_found("\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"),
       not_allowed("\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd")},
      {"shell:\xf0\x9f\xaa", not_allowed("shell:\xef\xbf\xbd"), not_allowed("shell:\xef\xbf\xbd")},
  };
  const Grant grant;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.name.substr(0, 60)));
    Refusal local = judge_request(grant, c.name, local_page);
    Refusal remote = judge_request(grant, c.name, remote_page);
    EXPECT_EQ(local.text, c.from_local);
    EXPECT_EQ(remote.text, c.from_remote);
    EXPECT_EQ(local.kind, c.from_local.ends_with(" not found") ? RefusalKind::not_found
                                                               : RefusalKind::not_allowed);
    EXPECT_EQ(remote.kind, RefusalKind::not_allowed);
  }
}

TEST(RequestRefusal, EveryCatalogueOperationIsRefusedToEveryCaller) {
  const Grant grant;
  const RequestCaller callers[] = {
      local_page,
      remote_page,
      {RequestOrigin::remote("https://elsewhere.example/"), "main", "main"},
      {RequestOrigin::remote("null"), "main", "main"},
      {RequestOrigin::local(), "", ""},
  };
  std::size_t seen = 0;
  for (const PermissionGroup& group : permission_catalogue().groups) {
    for (const std::string& operation : group.operations) {
      for (const RequestCaller& caller : callers) {
        EXPECT_EQ(judge_request(grant, operation, caller),
                  (Refusal{RefusalKind::not_allowed, not_allowed(operation)}));
      }
      ++seen;
    }
  }
  EXPECT_EQ(seen, 172u);
}

TEST(RequestRefusal, ChannelCollectingRunsNothingAndSaysSo) {
  for (const RequestCaller& caller : {local_page, remote_page}) {
    EXPECT_EQ(judge_request(Grant{}, channel_collect_request, caller),
              (Refusal{RefusalKind::no_channel, std::string{no_channel_text}}));
  }
  // Even a grant that admits it changes nothing: there is no channel to collect from.
  Grant grant;
  grant.allowed[std::string{channel_collect_request}] = {
      GrantEntry{{OriginClass::local, {}}, {"*"}, {"*"}, {}}};
  EXPECT_EQ(judge_request(grant, channel_collect_request, local_page).kind,
            RefusalKind::no_channel);
  EXPECT_EQ(judge_request(Grant{}, "shell:channel.collect ", local_page).kind,
            RefusalKind::not_allowed);
}

TEST(RequestRefusal, MalformedMessagesHaveTheirOwnTexts) {
  struct Case {
    MessageFault fault;
    std::string_view text;
  };
  const Case cases[] = {
      {MessageFault::not_object, "Invalid request: the message is not an object"},
      {MessageFault::name_missing, "Invalid request: the message has no name"},
      {MessageFault::name_not_string, "Invalid request: the name is not a string"},
      {MessageFault::too_large, "Invalid request: the message is larger than 65536 bytes"},
      {MessageFault::unreadable, "Invalid request: the message cannot be read"},
      {MessageFault::uncopyable, "Invalid request: the message cannot be copied to the host"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(refuse_message(c.fault),
              (Refusal{RefusalKind::invalid_request, std::string{c.text}}));
  }
  EXPECT_FALSE(request_too_large(0));
  EXPECT_FALSE(request_too_large(max_request_bytes));
  EXPECT_TRUE(request_too_large(max_request_bytes + 1));
  EXPECT_TRUE(request_too_large(1 << 20));
}

}  // namespace
}  // namespace shell
