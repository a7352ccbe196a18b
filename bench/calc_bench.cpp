// One calculation from typed text to Shape text, timed against bare std::strtod on
// the same texts in the same run, in paired rounds. Prints the median of the
// rounds' ratios; the aim is to stay within 2x.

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

// Rounds of one calculation run and one strtod run side by side: a change of
// machine speed mid-run shifts both runs of a round alike, so each round's
// ratio stays true where two separate medians would not.
constexpr int ROUNDS = 15;
constexpr double SECONDS_PER_RUN = 0.05;

// Keeps each run's CPU time per iteration, by name.
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  RecordingReporter() : ConsoleReporter(OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) times_[run.run_name.function_name] = run.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(runs);
  }
  double time(const std::string& name) const {
    const auto found = times_.find(name);
    return found == times_.end() ? 0.0 : found->second;
  }

 private:
  std::map<std::string, double> times_;
};

std::string run_name(const char* what, int round) {
  return std::string(what) + "/" + std::to_string(round);
}

}  // namespace

int main(int argc, char** argv) {
  for (int round = 0; round < ROUNDS; ++round) {
    benchmark::RegisterBenchmark(run_name("calculation", round).c_str(), calculation)
        ->MinTime(SECONDS_PER_RUN);
    benchmark::RegisterBenchmark(run_name("strtod", round).c_str(), bare_strtod)
        ->MinTime(SECONDS_PER_RUN);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::vector<double> ratios;
  for (int round = 0; round < ROUNDS; ++round) {
    const double calculation_time = reporter.time(run_name("calculation", round));
    const double strtod_time = reporter.time(run_name("strtod", round));
    if (calculation_time > 0.0 && strtod_time > 0.0)
      ratios.push_back(calculation_time / strtod_time);
  }
  if (ratios.empty()) return 0;
  std::sort(ratios.begin(), ratios.end());
  std::printf(
      "calculation over strtod, %zu texts, %zu paired rounds: median %.2f (min %.2f, max %.2f)\n",
      TYPED_TEXTS.size(), ratios.size(), ratios[ratios.size() / 2], ratios.front(), ratios.back());
  return 0;
}
