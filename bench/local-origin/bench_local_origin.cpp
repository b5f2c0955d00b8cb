// How fast the local origin answers the start page on one core, and how much of that time
// goes into expanding the stored page (done again for every request, nothing is cached).
#include <benchmark/benchmark.h>
#include <desktop_ui_content.hpp>
#include "core/local_origin/local_answer.hpp"
#include "core/local_origin/local_content.hpp"

#include <cstdio>
#include <map>
#include <set>
#include <string>

namespace {

constexpr std::string_view window = "https://ops.example.org";

void answer_start_page(benchmark::State& state) {
  const shell::LocalContentTable& table = qiro::desktop_ui_content();
  for (auto _ : state) {
    shell::LocalAnswer answer =
        shell::answer_local_request(table, "http://qiro.localhost/", window);
    benchmark::DoNotOptimize(answer);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(answer_start_page);

// One path through all four lookups: the first three miss without expanding anything.
void answer_after_fallbacks(benchmark::State& state) {
  const shell::LocalContentTable& table = qiro::desktop_ui_content();
  for (auto _ : state) {
    shell::LocalAnswer answer =
        shell::answer_local_request(table, "http://qiro.localhost/a/b/logo.png?v=1", window);
    benchmark::DoNotOptimize(answer);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(answer_after_fallbacks);

void expand_start_page(benchmark::State& state) {
  const shell::LocalContentTable& table = qiro::desktop_ui_content();
  for (auto _ : state) {
    auto bytes = shell::lookup_content(table, "/index.html");
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(expand_start_page);

// Prints the usual table, then the split of one answer into expanding and the rest.
class SplitReporter : public benchmark::ConsoleReporter {
 public:
  static double ns_per_unit(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kNanosecond:
        return 1.0;
      case benchmark::kMicrosecond:
        return 1e3;
      case benchmark::kMillisecond:
        return 1e6;
      default:
        return 1e9;
    }
  }

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // With repetitions the median stands for the benchmark; without, its only run does.
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (!median && (run.run_type != Run::RT_Iteration || run.iterations == 0)) {
        continue;
      }
      const std::string& name = run.run_name.function_name;
      if (!median && medians_.contains(name)) {
        continue;
      }
      if (median) {
        medians_.insert(name);
      }
      ns_[name] = run.GetAdjustedCPUTime() * ns_per_unit(run.time_unit);
    }
  }

  void print_split() const {
    const auto answer = ns_.find("answer_start_page");
    const auto expand = ns_.find("expand_start_page");
    if (answer == ns_.end() || expand == ns_.end() || answer->second <= 0) {
      return;
    }
    const double total = answer->second;
    const double expanding = expand->second;
    std::printf(
        "\nstart page, one core: %.0f answers/s, %.0f ns per answer\n"
        "  expanding the stored page: %.0f ns (%.0f %%)\n"
        "  everything else:           %.0f ns (%.0f %%)\n",
        1e9 / total, total, expanding, 100.0 * expanding / total, total - expanding,
        100.0 * (total - expanding) / total);
  }

 private:
  std::map<std::string, double> ns_;
  std::set<std::string> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  SplitReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.print_split();
  benchmark::Shutdown();
  return 0;
}
