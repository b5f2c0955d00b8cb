// Parses the null-base inputs of urltestdata.json in a loop and prints URLs per second.
//
//   url_bench URLTESTDATA_JSON [SECONDS]
// run_bench.mjs runs this beside Node's URL.canParse on the same inputs.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "text/json.hpp"
#include "url/url.hpp"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: url_bench URLTESTDATA_JSON [SECONDS]\n");
    return 2;
  }
  const double seconds = argc > 2 ? std::atof(argv[2]) : 2.0;
  std::ifstream file(argv[1], std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  const auto document = text::parse_json(text.str());
  const auto* items = document ? std::get_if<text::JsonArray>(&document->data) : nullptr;
  if (items == nullptr) {
    std::fprintf(stderr, "url_bench: cannot read %s\n", argv[1]);
    return 1;
  }
  std::vector<std::string> inputs;
  for (const auto& item : *items) {
    const auto* test = item.as_object();
    if (test == nullptr || !test->at("base").is_null())
      continue;
    inputs.push_back(*test->at("input").as_string());
  }

  using Clock = std::chrono::steady_clock;
  std::size_t parsed = 0;
  std::size_t valid = 0;
  auto round = [&] {
    for (const auto& input : inputs) {
      valid += url::parse(input).has_value() ? 1 : 0;
    }
    parsed += inputs.size();
  };
  for (int i = 0; i < 20; ++i)
    round();  // warm-up
  parsed = 0;
  valid = 0;
  const auto start = Clock::now();
  const std::clock_t cpu_start = std::clock();
  std::chrono::duration<double> elapsed{};
  do {
    for (int i = 0; i < 10; ++i)
      round();
    elapsed = Clock::now() - start;
  } while (elapsed.count() < seconds);
  // CPU time as well as wall time: on a loaded machine the wall-clock rate mostly measures the
  // scheduler.
  const double cpu_seconds = static_cast<double>(std::clock() - cpu_start) / CLOCKS_PER_SEC;
  std::printf(
      "{\"inputs\": %zu, \"valid_per_round\": %zu, \"urls_per_second\": %.0f, "
      "\"urls_per_cpu_second\": %.0f}\n",
      inputs.size(), valid / (parsed / inputs.size()),
      static_cast<double>(parsed) / elapsed.count(), static_cast<double>(parsed) / cpu_seconds);
  return 0;
}
