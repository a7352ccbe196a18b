// Start-up of the program against a floor program, on the X display in
// DISPLAY (with a window manager). Each round starts both, one after the
// other, each first in turn: the second starts while the server and the
// window manager still tidy up after the first. Each is timed from the start
// of its process until its top-level window is mapped (viewable) on the X
// server, and until it sends the window's first frame (first_frame_probe,
// loaded into both, tells); each process is then left to settle briefly and
// its peak resident memory read when it ends. Prints medians, min-max and the
// program/floor ratios.
// Usage: startup_bench FLOOR PROGRAM [ROUNDS]

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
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
  double frame_ms;
  double rss_mib;
};

// The program, with the probe loaded and told where to write.
std::optional<pid_t> spawn_probed(const char* path, int frame_fd) {
  std::vector<std::string> settings = {std::string("LD_PRELOAD=") + FIRST_FRAME_PROBE,
                                       "FIRST_FRAME_PROBE_FD=" + std::to_string(frame_fd)};
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string_view setting(*variable);
    if (!setting.starts_with("LD_PRELOAD=") && !setting.starts_with("FIRST_FRAME_PROBE_FD="))
      settings.emplace_back(setting);
  }
  std::vector<char*> envp;
  for (std::string& setting : settings) envp.push_back(setting.data());
  envp.push_back(nullptr);
  return bench::spawn(path, envp.data());
}

// When the probe wrote the first frame's time, as milliseconds after `started`.
std::optional<double> first_frame_ms(int read_fd, bench::Clock::time_point started) {
  const auto left =
      std::chrono::ceil<std::chrono::milliseconds>(started + GIVE_UP - bench::Clock::now());
  pollfd readable{read_fd, POLLIN, 0};
  if (poll(&readable, 1, static_cast<int>(std::max<std::int64_t>(0, left.count()))) != 1)
    return std::nullopt;
  std::int64_t ns = 0;
  if (read(read_fd, &ns, sizeof ns) != static_cast<ssize_t>(sizeof ns)) return std::nullopt;
  // The probe reads the same monotonic clock as steady_clock.
  const std::chrono::nanoseconds since_start =
      std::chrono::nanoseconds(ns) - started.time_since_epoch();
  return std::chrono::duration<double, std::milli>(since_start).count();
}

std::optional<Sample> start_once(bench::X11Session& session, const char* path) {
  session.drop_pending_events();
  int frame_pipe[2];
  if (pipe(frame_pipe) != 0) return std::nullopt;
  fcntl(frame_pipe[0], F_SETFD, FD_CLOEXEC);
  const auto started = bench::Clock::now();
  const std::optional<pid_t> pid = spawn_probed(path, frame_pipe[1]);
  close(frame_pipe[1]);
  if (!pid) {
    close(frame_pipe[0]);
    return std::nullopt;
  }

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
  const std::optional<double> frame_ms =
      viewable_ms ? first_frame_ms(frame_pipe[0], started) : std::nullopt;
  close(frame_pipe[0]);
  std::this_thread::sleep_for(SETTLE);
  kill(*pid, SIGKILL);
  int status = 0;
  rusage usage{};
  wait4(*pid, &status, 0, &usage);
  if (!viewable_ms || !frame_ms) return std::nullopt;
  return Sample{*viewable_ms, *frame_ms, static_cast<double>(usage.ru_maxrss) / 1024.0};
}

void summarise(const char* name, const std::vector<Sample>& samples) {
  std::vector<double> ms, frame_ms, mib;
  for (const Sample& s : samples) {
    ms.push_back(s.ms);
    frame_ms.push_back(s.frame_ms);
    mib.push_back(s.rss_mib);
  }
  const bench::Spread time = bench::spread(ms), frame = bench::spread(frame_ms),
                      rss = bench::spread(mib);
  std::printf(
      "%-8s viewable after %6.1f ms (%.1f-%.1f), first frame after %6.1f ms (%.1f-%.1f), "
      "peak RSS %5.1f MiB (%.1f-%.1f)\n",
      name, time.median, time.min, time.max, frame.median, frame.min, frame.max, rss.median,
      rss.min, rss.max);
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
    std::optional<Sample> floor_sample, program_sample;
    if (round % 2 == 0) {
      floor_sample = start_once(session, argv[1]);
      program_sample = start_once(session, argv[2]);
    } else {
      program_sample = start_once(session, argv[2]);
      floor_sample = start_once(session, argv[1]);
    }
    if (!floor_sample || !program_sample) {
      std::fprintf(stderr, "startup_bench: a window never became viewable or never drew\n");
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
  std::vector<double> time_ratios, frame_ratios, rss_ratios;
  for (std::size_t i = 0; i < floor.size(); ++i) {
    time_ratios.push_back(program[i].ms / floor[i].ms);
    frame_ratios.push_back(program[i].frame_ms / floor[i].frame_ms);
    rss_ratios.push_back(program[i].rss_mib / floor[i].rss_mib);
  }
  const bench::Spread time = bench::spread(time_ratios), frame = bench::spread(frame_ratios),
                      rss = bench::spread(rss_ratios);
  std::printf(
      "program/floor, median of the rounds' ratios: time %.2f (%.2f-%.2f), first frame %.2f "
      "(%.2f-%.2f), peak RSS %.2f (%.2f-%.2f)\n",
      time.median, time.min, time.max, frame.median, frame.min, frame.max, rss.median, rss.min,
      rss.max);
  return 0;
}
