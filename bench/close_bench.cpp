// The closing effect as the user sees it: from the moment the close question
// goes (answered Yes) until the process has ended, against the waits the
// effect is made of (10 steps of 10 ms, 30 ms, 10 steps of 10 ms, 30 ms).
// Runs the real program on the X display in DISPLAY (with a window manager);
// keys are sent with xdotool. Prints the median and min-max of the ratio.
// Usage: close_bench PROGRAM [ROUNDS]

#include <signal.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "x11_session.h"

namespace {

using namespace std::chrono_literals;

constexpr double SPECIFIED_WAITS_MS = 10 * 10 + 30 + 10 * 10 + 30;
constexpr auto GIVE_UP = 20s;
constexpr int DEFAULT_ROUNDS = 11;

bool keys(xcb_window_t window, const char* key) {
  const std::string command = "xdotool windowactivate --sync " + std::to_string(window) + " key " +
                              key + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// The next mapped window of the process; its frame when the window manager has one.
std::optional<xcb_window_t> next_mapped(bench::X11Session& session, pid_t pid) {
  const auto until = bench::Clock::now() + GIVE_UP;
  for (;;) {
    const auto event = session.next_event(until);
    if (!event) return std::nullopt;
    if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY) continue;
    const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
    if (session.belongs_to(map->window, pid)) return map->window;
  }
}

// Milliseconds from the question's window going to the end of the process.
std::optional<double> close_once(bench::X11Session& session, const char* program) {
  session.drop_pending_events();
  const std::optional<pid_t> pid = bench::spawn(program);
  if (!pid) return std::nullopt;
  std::optional<double> ms;
  const auto main_frame = next_mapped(session, *pid);
  const auto main_client = main_frame ? session.client_of(*main_frame, *pid) : std::nullopt;
  if (main_client && keys(*main_client, "Escape")) {
    const auto box_frame = next_mapped(session, *pid);
    const auto box_client = box_frame ? session.client_of(*box_frame, *pid) : std::nullopt;
    std::this_thread::sleep_for(200ms);  // let the box take its first paint
    if (box_client && keys(*box_client, "y")) {
      // The keys were sent before this point; find when the box went.
      std::optional<bench::Clock::time_point> answered;
      while (!answered) {
        const auto event = session.next_event(bench::Clock::now() + GIVE_UP);
        if (!event) break;
        const int type = event->response_type & 0x7f;
        if (type == XCB_UNMAP_NOTIFY &&
            reinterpret_cast<const xcb_unmap_notify_event_t*>(event.get())->window == *box_frame) {
          answered = bench::Clock::now();
        }
      }
      int status = 0;
      waitpid(*pid, &status, 0);
      if (answered && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        ms = std::chrono::duration<double, std::milli>(bench::Clock::now() - *answered).count();
      }
      return ms;
    }
  }
  kill(*pid, SIGKILL);
  waitpid(*pid, nullptr, 0);
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: close_bench PROGRAM [ROUNDS]\n");
    return 2;
  }
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : DEFAULT_ROUNDS;
  bench::X11Session session;
  if (!session.ok()) {
    std::fprintf(stderr, "close_bench: no X display (set DISPLAY)\n");
    return 2;
  }
  std::vector<double> ratios;
  for (int round = 0; round < rounds; ++round) {
    const auto ms = close_once(session, argv[1]);
    if (!ms) {
      std::fprintf(stderr, "close_bench: a round failed (no window, no question, or exit code)\n");
      return 1;
    }
    ratios.push_back(*ms / SPECIFIED_WAITS_MS);
  }
  const bench::Spread spread = bench::spread(ratios);
  std::printf(
      "answer to exit over the closing effect's %.0f ms of waits, %d rounds: median %.2f "
      "(min %.2f, max %.2f)\n",
      SPECIFIED_WAITS_MS, rounds, spread.median, spread.min, spread.max);
  return 0;
}
