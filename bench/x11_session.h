#pragma once
// What the X-driven benchmarks share: a connection that watches the root
// window's children, starting a process, and telling which mapped window
// (or window manager's frame) belongs to it.

#include <poll.h>
#include <spawn.h>
#include <sys/types.h>
#include <xcb/xcb.h>
#include <algorithm>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>

extern char** environ;

namespace bench {

using Clock = std::chrono::steady_clock;

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

class X11Session {
 public:
  X11Session() : connection_(xcb_connect(nullptr, nullptr), &xcb_disconnect) {
    if (xcb_connection_has_error(x())) return;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(x())).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x(), root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x());
    net_wm_pid_ = intern("_NET_WM_PID");
  }

  bool ok() const { return !xcb_connection_has_error(x()); }

  void drop_pending_events() {
    while (xcb_generic_event_t* stale = xcb_poll_for_event(x())) std::free(stale);
  }

  // The next event about a child of the root window, or nothing once `until`
  // has passed. Sleeps in poll(2) until the connection has something, so that
  // the harness takes no processor time from the programs it measures.
  Reply<xcb_generic_event_t> next_event(Clock::time_point until) {
    for (;;) {
      if (xcb_generic_event_t* event = xcb_poll_for_event(x())) return {event, &std::free};
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
      if (left.count() <= 0 || xcb_connection_has_error(x())) return {nullptr, &std::free};
      pollfd readable{xcb_get_file_descriptor(x()), POLLIN, 0};
      poll(&readable, 1, static_cast<int>(left.count()));
    }
  }

  // The window, or one of the windows inside it (a window manager's frame
  // holds the client), carries the process's id.
  bool belongs_to(xcb_window_t window, pid_t pid, int depth = 0) {
    if (owned_by(window, pid)) return true;
    if (depth == 2) return false;
    Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(x(), xcb_query_tree(x(), window), nullptr), &std::free);
    if (!tree) return false;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
      if (belongs_to(children[i], pid, depth + 1)) return true;
    }
    return false;
  }

  // The first window of the process's own client windows under `window`, for input.
  std::optional<xcb_window_t> client_of(xcb_window_t window, pid_t pid, int depth = 0) {
    if (owned_by(window, pid)) return window;
    if (depth == 2) return std::nullopt;
    Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(x(), xcb_query_tree(x(), window), nullptr), &std::free);
    if (!tree) return std::nullopt;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
      if (auto found = client_of(children[i], pid, depth + 1)) return found;
    }
    return std::nullopt;
  }

 private:
  xcb_connection_t* x() const { return connection_.get(); }

  xcb_atom_t intern(const char* name) {
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            x(), xcb_intern_atom(x(), 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  }

  bool owned_by(xcb_window_t window, pid_t pid) {
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            x(), xcb_get_property(x(), 0, window, net_wm_pid_, XCB_ATOM_CARDINAL, 0, 1), nullptr),
        &std::free);
    return reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) == 4 &&
           *static_cast<const uint32_t*>(xcb_get_property_value(reply.get())) ==
               static_cast<uint32_t>(pid);
  }

  std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection_;
  xcb_window_t root_ = XCB_WINDOW_NONE;
  xcb_atom_t net_wm_pid_ = XCB_ATOM_NONE;
};

// Starts the program with no arguments, in this environment or the given
// one; nothing when it cannot be started.
inline std::optional<pid_t> spawn(const char* path, char* const environment[] = environ) {
  char* argv[] = {const_cast<char*>(path), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, path, nullptr, nullptr, argv, environment) != 0) return std::nullopt;
  return pid;
}

// Median, smallest and largest of a set of measurements.
struct Spread {
  double median, min, max;
};

template <typename Values>
Spread spread(Values values) {
  std::sort(values.begin(), values.end());
  return {values[values.size() / 2], values.front(), values.back()};
}

}  // namespace bench
