// One calculation from typed text to Shape text, timed against bare std::strtod on
// the same texts in the same run. Prints the ratio; the aim is to stay within 2x.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "calc/image_number.h"
#include "calc/material_catalogue.h"
#include "calc/texts.h"

namespace {

// Mostly plain image numbers as users type them, a few full-width, with decimals or
// exponents, and some out of range for Weapon.wzl (0 ... 45599).
const std::vector<std::string> TYPED_TEXTS = {
    "1200",  "45599",  "",      "0",    "007",      "2400",       "360",    "13199",
    "25199", "10799",  "11375", "2399", "１２００", "４５５９９", "１．５", "1200.5",
    "1.2e3", "3.5E+4", "45600", "-1",   "99999",    "1e9",
};

constexpr calc::MaterialKind KIND = calc::MaterialKind::weapon;
constexpr int POSITION = 0;

void calculation(benchmark::State& state) {
  const std::int32_t max = calc::max_image_no(KIND, POSITION);
  for (auto _ : state) {
    for (const std::string& text : TYPED_TEXTS) {
      const double value = calc::parse_image_number(text);
      if (calc::validate_image_number(value, max)) {
        std::string shape = calc::shape_text(calc::compute_shape(value, KIND, POSITION));
        benchmark::DoNotOptimize(shape);
      }
    }
  }
}

void bare_strtod(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& text : TYPED_TEXTS) {
      benchmark::DoNotOptimize(std::strtod(text.c_str(), nullptr));
    }
  }
}

// Keeps the best CPU time per benchmark: on a shared machine the best run is the least
// disturbed one.
class BestTimeReporter : public benchmark::ConsoleReporter {
 public:
  BestTimeReporter() : ConsoleReporter(OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      const auto [entry, added] =
          best_.try_emplace(run.run_name.function_name, run.GetAdjustedCPUTime());
      if (!added) entry->second = std::min(entry->second, run.GetAdjustedCPUTime());
    }
    ConsoleReporter::ReportRuns(runs);
  }
  double best(const std::string& name) const {
    const auto found = best_.find(name);
    return found == best_.end() ? 0.0 : found->second;
  }

 private:
  std::map<std::string, double> best_;
};

constexpr int REPETITIONS = 5;

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("calculation", calculation)->Repetitions(REPETITIONS);
  benchmark::RegisterBenchmark("strtod", bare_strtod)->Repetitions(REPETITIONS);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  BestTimeReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const double calculation_time = reporter.best("calculation");
  const double strtod_time = reporter.best("strtod");
  if (strtod_time > 0.0) {
    std::printf("calculation %.0f ns, strtod %.0f ns for %zu texts (best CPU time of %d runs)\n",
                calculation_time, strtod_time, TYPED_TEXTS.size(), REPETITIONS);
    std::printf("ratio to strtod: %.2f\n", calculation_time / strtod_time);
  }
  return 0;
}
