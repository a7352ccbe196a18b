// Start-up of the program against a floor program, on the X display in
// DISPLAY (with a window manager): each round starts the floor, then the
// program, and times from the start of the process until its top-level window
// is mapped (viewable) on the X server; each process is then left to settle
// briefly and its peak resident memory read when it ends. Prints medians,
// min-max and the program/floor ratios.
// Usage: startup_bench FLOOR PROGRAM [ROUNDS]

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "x11_session.h"

namespace {

using namespace std::chrono_literals;

// After the window is viewable: what the program does right after its first
// frame (the click player gets ready) counts towards its memory.
constexpr auto SETTLE = 300ms;
constexpr auto GIVE_UP = 20s;
constexpr int DEFAULT_ROUNDS = 11;

struct Sample {
  double ms;
  double rss_mib;
};

std::optional<Sample> start_once(bench::X11Session& session, const char* path) {
  session.drop_pending_events();
  const auto started = bench::Clock::now();
  const std::optional<pid_t> pid = bench::spawn(path);
  if (!pid) return std::nullopt;

  std::optional<double> viewable_ms;
  while (!viewable_ms) {
    const auto event = session.next_event(started + GIVE_UP);
    if (!event) break;
    if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY) continue;
    const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
    if (session.belongs_to(map->window, *pid)) {
      viewable_ms =
          std::chrono::duration<double, std::milli>(bench::Clock::now() - started).count();
    }
  }
  std::this_thread::sleep_for(SETTLE);
  kill(*pid, SIGKILL);
  int status = 0;
  rusage usage{};
  wait4(*pid, &status, 0, &usage);
  if (!viewable_ms) return std::nullopt;
  return Sample{*viewable_ms, static_cast<double>(usage.ru_maxrss) / 1024.0};
}

void summarise(const char* name, const std::vector<Sample>& samples) {
  std::vector<double> ms, mib;
  for (const Sample& s : samples) {
    ms.push_back(s.ms);
    mib.push_back(s.rss_mib);
  }
  const bench::Spread time = bench::spread(ms), rss = bench::spread(mib);
  std::printf("%-8s viewable after %6.1f ms (%.1f-%.1f), peak RSS %5.1f MiB (%.1f-%.1f)\n", name,
              time.median, time.min, time.max, rss.median, rss.min, rss.max);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: startup_bench FLOOR PROGRAM [ROUNDS]\n");
    return 2;
  }
  const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : DEFAULT_ROUNDS;
  bench::X11Session session;
  if (!session.ok()) {
    std::fprintf(stderr, "startup_bench: no X display (set DISPLAY)\n");
    return 2;
  }
  std::vector<Sample> floor, program;
  for (int round = 0; round < rounds; ++round) {
    const auto floor_sample = start_once(session, argv[1]);
    const auto program_sample = start_once(session, argv[2]);
    if (!floor_sample || !program_sample) {
      std::fprintf(stderr, "startup_bench: a window never became viewable\n");
      return 1;
    }
    floor.push_back(*floor_sample);
    program.push_back(*program_sample);
  }
  std::printf("%d interleaved rounds; medians (min-max)\n", rounds);
  summarise("floor", floor);
  summarise("program", program);
  // Each round's program against the floor started just before it: a load
  // that comes and goes shifts both alike.
  std::vector<double> time_ratios, rss_ratios;
  for (std::size_t i = 0; i < floor.size(); ++i) {
    time_ratios.push_back(program[i].ms / floor[i].ms);
    rss_ratios.push_back(program[i].rss_mib / floor[i].rss_mib);
  }
  const bench::Spread time = bench::spread(time_ratios), rss = bench::spread(rss_ratios);
  std::printf(
      "program/floor, median of the rounds' ratios: time %.2f (%.2f-%.2f), peak RSS %.2f "
      "(%.2f-%.2f)\n",
      time.median, time.min, time.max, rss.median, rss.min, rss.max);
  return 0;
}
