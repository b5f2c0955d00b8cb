/*
 * Turns the JSON file named by an environment variable into a Play. read_play_file starts from a
 * default Play and overwrites the parts the file gives, returning at the first error it finds with
 * a text that says what is wrong. Steps are copied as raw JSON objects, and the field readers at
 * the end of the file serve both this parsing and the play loop, which reads each step as it comes
 * up.
 */
#include "play_file.hpp"

#include <charconv>

#include "com_strings.hpp"

namespace fake_webview2 {
namespace {

std::optional<std::string> variable(const wchar_t* name) {
  wchar_t buffer[MAX_PATH * 2] = {};
  const DWORD length = GetEnvironmentVariableW(name, buffer, MAX_PATH * 2);
  // The call gives 0 for a missing or empty variable, and the size needed, terminator included,
  // when the buffer is too small. The buffer has 520 places, so a value of up to 519 characters is
  // taken and a longer one counts as not set.
  if (length == 0 || length >= MAX_PATH * 2) {
    return std::nullopt;
  }
  return to_utf8(std::wstring_view(buffer, length));
}

std::expected<std::string, std::string> read_whole_file(const std::string& path) {
  HANDLE file = CreateFileW(to_wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return std::unexpected("cannot open " + path);
  }
  std::string bytes;
  char chunk[4096];
  DWORD got = 0;
  while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) {
    // The chunk is not terminated and the last one is usually short, so the count decides how much
    // is appended.
    bytes.append(chunk, got);
  }
  CloseHandle(file);
  return bytes;
}

// The pointer leads into the object itself and holds as long as the object lives unchanged.
const text::JsonValue* field(const text::JsonObject& object, std::string_view name) {
  const auto found = object.find(name);
  return found == object.end() ? nullptr : &found->second;
}

std::optional<std::int64_t> integer(const text::JsonValue& value) {
  const auto* number = std::get_if<text::JsonValue::Number>(&value.data);
  if (number == nullptr) {
    return std::nullopt;
  }
  std::int64_t result = 0;
  const char* last = number->text.data() + number->text.size();
  const auto [end, error] = std::from_chars(number->text.data(), last, result);
  if (error != std::errc() || end != last) {
    return std::nullopt;
  }
  return result;
}

}  // namespace

// Traced for "fail:0x80004005@2": the rest is "0x80004005@2", the hex digits give the code and
// stop at the @, and the 2 after it becomes only_call. Without "@2", only_call stays 0 and each
// call fails. A field that is not a string reads like a missing one, as ok.
std::expected<Outcome, std::string> read_outcome(const text::JsonObject& play,
                                                 std::string_view name) {
  const auto value = string_field(play, name);
  if (!value || *value == "ok") {
    return Outcome{};
  }
  if (*value == "never") {
    return Outcome{Outcome::Kind::never, S_OK};
  }
  const bool once = value->starts_with("fail_once:");
  const std::string_view rest = std::string_view(*value).substr(once ? 10 : 5);
  if ((once || value->starts_with("fail:")) && (rest.starts_with("0x") || rest.starts_with("0X"))) {
    // Unsigned, because 0x80004005 does not fit a signed 32-bit integer; the cast to HRESULT comes
    // at the end. A code of more than 32 bits is an error.
    std::uint32_t code = 0;
    // from_chars does not accept a 0x prefix for base 16, so parsing starts behind it.
    const char* first = rest.data() + 2;
    const char* last = rest.data() + rest.size();
    const auto [end, error] = std::from_chars(first, last, code, 16);
    int only_call = once ? 1 : 0;
    const char* tail = end;
    if (!once && error == std::errc() && tail != last && *tail == '@') {
      const auto [call_end, call_error] = std::from_chars(tail + 1, last, only_call);
      // A null tail can't equal last, so "@0" or an @ without a number falls through to the error
      // below.
      tail = call_error == std::errc() && only_call > 0 ? call_end : nullptr;
    }
    // Nothing may be left over: since "fail_once:" skips the @ branch, "fail_once:0x80004005@2"
    // ends with its tail at the @ and is refused.
    if (error == std::errc() && tail == last && first != end) {
      return Outcome{Outcome::Kind::fail, static_cast<HRESULT>(code), only_call};
    }
  }
  return std::unexpected("\"" + std::string(name) +
                         "\" is not ok, never, fail:0x...[@N] or fail_once:0x...: " + *value);
}

std::expected<Play, std::string> read_play_file() {
  const auto path = variable(L"QIRO_FAKE_WEBVIEW2_PLAY");
  if (!path) {
    // Without a play file both creations succeed and there are no steps.
    return Play{};
  }
  const auto bytes = read_whole_file(*path);
  if (!bytes) {
    return std::unexpected(bytes.error());
  }
  const auto parsed = text::parse_json(*bytes);
  if (!parsed) {
    return std::unexpected("the play file is not JSON: " + parsed.error());
  }
  const text::JsonObject* play = parsed->as_object();
  if (play == nullptr) {
    return std::unexpected("the play file is not an object");
  }
  Play result;
  auto environment = read_outcome(*play, "environment");
  auto controller = read_outcome(*play, "controller");
  if (!environment || !controller) {
    // When both are wrong, the environment's error is the one reported.
    return std::unexpected(environment ? controller.error() : environment.error());
  }
  result.environment = *environment;
  result.controller = *controller;
  if (const text::JsonValue* close = field(*play, "close_while_creating")) {
    const text::JsonObject* given = close->as_object();
    const auto step = given ? string_field(*given, "step") : std::nullopt;
    // A missing or non-integer call becomes 0, which the check below refuses because calls count
    // from 1.
    const std::int64_t call = given ? integer_field(*given, "call").value_or(0) : 0;
    const auto answer = given ? string_field(*given, "answer") : std::nullopt;
    // A value that is not an object leaves all three parts empty and fails here too, so the
    // setting is taken whole or not at all.
    if (!step || (*step != "environment" && *step != "controller") || call < 1 || !answer ||
        (*answer != "after_close" && *answer != "when_destroyed")) {
      return std::unexpected(
          "\"close_while_creating\" needs a step (environment, controller), a call from 1 and an "
          "answer (after_close, when_destroyed)");
    }
    result.close_while_creating = {*step, static_cast<int>(call), *answer == "after_close"};
  }
  if (const auto abort = string_field(*play, "abort_when_destroyed")) {
    if (*abort != "inside" && *abort != "late") {
      return std::unexpected("\"abort_when_destroyed\" is not inside or late: " + *abort);
    }
    result.abort_late = *abort == "late";
  }
  // The number is taken as it stands, without a check against the known versions; a field that is
  // not an integer leaves the default of 14.
  if (const auto version = integer_field(*play, "web_view_version")) {
    result.web_view_version = static_cast<int>(*version);
  }
  if (const auto unload = string_field(*play, "page_unload")) {
    const std::pair<std::string_view, Play::PageUnload> names[] = {
        {"none", Play::PageUnload::none},
        {"asks", Play::PageUnload::asks},
        {"asks_unheeded", Play::PageUnload::asks_unheeded},
        {"silent", Play::PageUnload::silent}};
    bool known = false;
    for (const auto& [name, value] : names) {
      if (*unload == name) {
        result.page_unload = value;
        known = true;
      }
    }
    // A missing field keeps the default, none, but a misspelt one is an error, so that a test does
    // not quietly play another page than it meant.
    if (!known) {
      return std::unexpected("\"page_unload\" is not none, asks, asks_unheeded or silent: " +
                             *unload);
    }
  }
  if (const text::JsonValue* failing = field(*play, "failing_calls")) {
    const auto* list = std::get_if<text::JsonArray>(&failing->data);
    if (list == nullptr) {
      return std::unexpected("\"failing_calls\" is not an array");
    }
    for (const text::JsonValue& call : *list) {
      if (call.as_string() == nullptr) {
        return std::unexpected("a failing call is not a string");
      }
      // Repeated names are kept: played_to_fail removes one entry for each call it fails, so a
      // name listed twice fails two calls.
      result.failing_calls.push_back(*call.as_string());
    }
  }
  if (const text::JsonValue* history = field(*play, "history")) {
    const text::JsonObject* variants = history->as_object();
    if (variants == nullptr) {
      return std::unexpected("\"history\" is not an object");
    }
    // Each variant has its own default, so "history" may name just the ones it changes.
    const auto failed = string_field(*variants, "failed_load").value_or("leaves_entry");
    const auto same = string_field(*variants, "same_address_navigation").value_or("adds");
    if (failed != "leaves_entry" && failed != "leaves_no_entry") {
      return std::unexpected("\"failed_load\" is not leaves_entry or leaves_no_entry: " + failed);
    }
    if (same != "adds" && same != "replaces") {
      return std::unexpected("\"same_address_navigation\" is not adds or replaces: " + same);
    }
    const auto superseded = string_field(*variants, "superseded_requests").value_or("dropped");
    if (superseded != "dropped" && superseded != "asked") {
      return std::unexpected("\"superseded_requests\" is not dropped or asked: " + superseded);
    }
    // Filled by position, so the three values must stay in the order of the members of
    // HistoryVariants.
    result.history = {failed == "leaves_entry", same == "replaces", superseded == "asked"};
  }
  if (const text::JsonValue* steps = field(*play, "steps")) {
    const auto* list = std::get_if<text::JsonArray>(&steps->data);
    if (list == nullptr) {
      return std::unexpected("\"steps\" is not an array");
    }
    for (const text::JsonValue& step : *list) {
      if (step.as_object() == nullptr) {
        return std::unexpected("a step is not an object");
      }
      // What a step asks for is not checked here; the play loop finds its kind when its turn comes
      // and records unknown_step for one it does not know.
      result.steps.push_back(*step.as_object());
    }
  }
  return result;
}

std::optional<std::string> string_field(const text::JsonObject& step, std::string_view name) {
  const text::JsonValue* value = field(step, name);
  if (value == nullptr || value->as_string() == nullptr) {
    return std::nullopt;
  }
  return *value->as_string();
}

std::optional<std::int64_t> integer_field(const text::JsonObject& step, std::string_view name) {
  const text::JsonValue* value = field(step, name);
  return value == nullptr ? std::nullopt : integer(*value);
}

// Just the JSON value true counts: 1, the string "true" and a missing field all give false.
bool true_field(const text::JsonObject& step, std::string_view name) {
  const text::JsonValue* value = field(step, name);
  const bool* flag = value == nullptr ? nullptr : std::get_if<bool>(&value->data);
  return flag != nullptr && *flag;
}

// [800, 600] gives the pair 800 and 600, while [800] or [800.5, 600] gives nothing, and the caller
// then chooses what to use instead.
std::optional<std::pair<int, int>> pair_field(const text::JsonObject& step, std::string_view name) {
  const text::JsonValue* value = field(step, name);
  const auto* list = value == nullptr ? nullptr : std::get_if<text::JsonArray>(&value->data);
  if (list == nullptr || list->size() != 2) {
    return std::nullopt;
  }
  const auto first = integer((*list)[0]);
  const auto second = integer((*list)[1]);
  if (!first || !second) {
    return std::nullopt;
  }
  return std::pair{static_cast<int>(*first), static_cast<int>(*second)};
}

}  // namespace fake_webview2
