// The real program's main window as the X server sees it, from the moment it
// can be seen (its window and the frame around it both mapped) until it
// settles: every position the frame takes must be the one centred on the
// screen, so the first frame the user sees does not jump; and the launcher's
// startup notification, handed over in the environment, must end when the
// window shows. Qt is not involved: the watcher reads the root window's
// SubstructureNotify events and each new top-level window's StructureNotify
// events, which arrive in the order the server applied them, and the startup
// messages sent to the root.
// Some window managers (GNOME's mutter) map an empty frame where the window
// asked to be, move it into place, and only then map the window inside it:
// nothing can be seen of the frame's first place.
// Usage: window_opens_test PROGRAM

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Long enough for anything the program does in answer to being framed; the
// fault this test is after moved the frame a few milliseconds after the map.
constexpr auto QUIET_AFTER_MAP = 1500ms;
constexpr auto GIVE_UP = 15s;

// What a launcher hands the program; first in its environment, where the
// program's own changes to the environment do not put it.
constexpr std::string_view STARTUP_VARIABLE = "DESKTOP_STARTUP_ID=";
constexpr std::string_view STARTUP_ID = "window-opens-test";

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

struct Rect {
  int x = 0, y = 0, width = 0, height = 0, border = 0;
};

// One event about a direct child of the root window, or about a watched
// window itself (its map only), in server order.
struct Seen {
  enum class Kind { create, configure, map, reparent, opacity } kind;
  xcb_window_t window;
  xcb_window_t parent;       // reparent only
  Rect rect;                 // create and configure only
  bool transparent = false;  // opacity only
};

xcb_atom_t intern(xcb_connection_t* x, const char* name) {
  Reply<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, std::strlen(name), name), nullptr),
      &std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::optional<pid_t> window_pid(xcb_connection_t* x, xcb_window_t window, xcb_atom_t net_wm_pid) {
  Reply<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(x, xcb_get_property(x, 0, window, net_wm_pid, XCB_ATOM_CARDINAL, 0, 1),
                             nullptr),
      &std::free);
  if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4) {
    return std::nullopt;
  }
  return static_cast<pid_t>(*static_cast<const uint32_t*>(xcb_get_property_value(reply.get())));
}

// The window manager's frame: the window's last ancestor below the root.
xcb_window_t frame_of(xcb_connection_t* x, xcb_window_t window) {
  for (;;) {
    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(x, xcb_query_tree(x, window), nullptr),
                                       &std::free);
    if (!tree || tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE) return window;
    window = tree->parent;
  }
}

std::optional<Seen> seen_from(const xcb_generic_event_t& event, xcb_window_t root) {
  switch (event.response_type & 0x7f) {
    case XCB_CREATE_NOTIFY: {
      const auto& e = reinterpret_cast<const xcb_create_notify_event_t&>(event);
      return Seen{
          Seen::Kind::create, e.window, e.parent, {e.x, e.y, e.width, e.height, e.border_width}};
    }
    case XCB_CONFIGURE_NOTIFY: {
      const auto& e = reinterpret_cast<const xcb_configure_notify_event_t&>(event);
      if (e.event != root) return std::nullopt;
      return Seen{
          Seen::Kind::configure, e.window, root, {e.x, e.y, e.width, e.height, e.border_width}};
    }
    case XCB_MAP_NOTIFY: {
      const auto& e = reinterpret_cast<const xcb_map_notify_event_t&>(event);
      if (e.event != root && e.event != e.window) return std::nullopt;
      return Seen{Seen::Kind::map, e.window, root, {}};
    }
    case XCB_REPARENT_NOTIFY: {
      const auto& e = reinterpret_cast<const xcb_reparent_notify_event_t&>(event);
      if (e.event != root) return std::nullopt;
      return Seen{Seen::Kind::reparent, e.window, e.parent, {}};
    }
    default:
      return std::nullopt;
  }
}

// The frame's rectangles the user can see: where it was once it and the
// client inside it were both mapped and the client not transparent, then every
// later change while it could be seen. A client whose map the watcher may have missed counts as
// mapped from the start.
std::vector<Rect> visible_rects(const std::vector<Seen>& seen, xcb_window_t frame,
                                xcb_window_t client, bool client_map_watched) {
  std::vector<Rect> visible;
  std::optional<Rect> latest;
  bool frame_mapped = false;
  bool client_mapped = !client_map_watched;
  bool client_transparent = false;
  for (const Seen& s : seen) {
    if (s.kind == Seen::Kind::map && s.window == client) client_mapped = true;
    if (s.kind == Seen::Kind::opacity && s.window == client) client_transparent = s.transparent;
    if (s.window == frame && s.kind == Seen::Kind::map) frame_mapped = true;
    if (s.window == frame && (s.kind == Seen::Kind::create || s.kind == Seen::Kind::configure)) {
      latest = s.rect;
    }
    if (!frame_mapped || !client_mapped || client_transparent || !latest) continue;
    const bool shown_now =
        s.window == client && (s.kind == Seen::Kind::map || s.kind == Seen::Kind::opacity);
    if (visible.empty() || shown_now || s.window == frame) visible.push_back(*latest);
  }
  return visible;
}

// The window's _NET_FRAME_EXTENTS: left, right, top, bottom (none when unset).
std::array<int, 4> frame_extents(xcb_connection_t* x, xcb_window_t window) {
  Reply<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(
          x,
          xcb_get_property(x, 0, window, intern(x, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4),
          nullptr),
      &std::free);
  if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16) return {};
  const auto* sides = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
  return {int(sides[0]), int(sides[1]), int(sides[2]), int(sides[3])};
}

// The frame as the window manager states it, on the screen, now.
Rect drawn_frame(xcb_connection_t* x, xcb_window_t window, xcb_window_t root,
                 const std::array<int, 4>& extents) {
  Reply<xcb_get_geometry_reply_t> size(
      xcb_get_geometry_reply(x, xcb_get_geometry(x, window), nullptr), &std::free);
  Reply<xcb_translate_coordinates_reply_t> origin(
      xcb_translate_coordinates_reply(x, xcb_translate_coordinates(x, window, root, 0, 0), nullptr),
      &std::free);
  if (!size || !origin) return {};
  const auto [left, right, top, bottom] = extents;
  return {origin->dst_x - left, origin->dst_y - top, size->width + left + right,
          size->height + top + bottom};
}

// Whether the window is fully transparent now (_NET_WM_WINDOW_OPACITY 0): a
// compositing window manager shows nothing of it.
bool transparent(xcb_connection_t* x, xcb_window_t window, xcb_atom_t opacity) {
  Reply<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(x, xcb_get_property(x, 0, window, opacity, XCB_ATOM_CARDINAL, 0, 1),
                             nullptr),
      &std::free);
  return reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) == 4 &&
         *static_cast<const uint32_t*>(xcb_get_property_value(reply.get())) == 0;
}

// Asks for a new window's own map and property events; true when it is not
// mapped yet, so that none can have been missed.
bool watch_map(xcb_connection_t* x, xcb_window_t window) {
  const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_change_window_attributes(x, window, XCB_CW_EVENT_MASK, &mask);
  Reply<xcb_get_window_attributes_reply_t> attributes(
      xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, window), nullptr),
      &std::free);
  return attributes && attributes->map_state == XCB_MAP_STATE_UNMAPPED;
}

// The environment with the launcher's startup ID in front.
std::vector<char*> launcher_environment(std::string& startup_variable) {
  startup_variable = std::string(STARTUP_VARIABLE) + std::string(STARTUP_ID);
  std::vector<char*> variables{startup_variable.data()};
  for (char** variable = environ; *variable != nullptr; ++variable) {
    if (!std::string_view(*variable).starts_with(STARTUP_VARIABLE)) variables.push_back(*variable);
  }
  variables.push_back(nullptr);
  return variables;
}

// Startup notification messages (freedesktop.org): a message starts with a
// _NET_STARTUP_INFO_BEGIN event, goes on in _NET_STARTUP_INFO events of 20
// bytes each, and ends at a NUL byte.
struct StartupMessages {
  xcb_atom_t begin;
  xcb_atom_t more;
  std::vector<std::string> complete;
  std::string pending;

  void take(const xcb_generic_event_t& event) {
    if ((event.response_type & 0x7f) != XCB_CLIENT_MESSAGE) return;
    const auto& e = reinterpret_cast<const xcb_client_message_event_t&>(event);
    if (e.format != 8 || (e.type != begin && e.type != more)) return;
    if (e.type == begin) pending.clear();
    for (const uint8_t byte : e.data.data8) {
      if (byte == 0) {
        complete.push_back(pending);
        pending.clear();
        return;
      }
      pending.push_back(static_cast<char>(byte));
    }
  }
};

struct Program {
  pid_t pid = -1;
  ~Program() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s PROGRAM\n", argv[0]);
    return 2;
  }
  xcb_connection_t* x = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(x)) {
    std::fprintf(stderr, "FAIL: no X display\n");
    return 1;
  }
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
  const xcb_window_t root = screen->root;
  const xcb_atom_t net_wm_pid = intern(x, "_NET_WM_PID");
  const xcb_atom_t opacity = intern(x, "_NET_WM_WINDOW_OPACITY");
  StartupMessages startup{.begin = intern(x, "_NET_STARTUP_INFO_BEGIN"),
                          .more = intern(x, "_NET_STARTUP_INFO")};

  // Listen before the program exists, so its first window is not missed.
  // Startup messages go to the root window with the property-change mask.
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
  std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));

  Program program;
  char* program_argv[] = {argv[1], nullptr};
  std::string startup_variable;
  std::vector<char*> program_environment = launcher_environment(startup_variable);
  if (posix_spawn(&program.pid, argv[1], nullptr, nullptr, program_argv,
                  program_environment.data()) != 0) {
    std::fprintf(stderr, "FAIL: cannot start %s\n", argv[1]);
    return 1;
  }

  std::vector<Seen> seen;
  std::vector<xcb_window_t> watched;  // new windows whose own map the watcher sees
  xcb_window_t client = XCB_WINDOW_NONE;
  xcb_window_t frame = XCB_WINDOW_NONE;
  std::optional<Clock::time_point> last_frame_change;
  const auto give_up = Clock::now() + GIVE_UP;
  pollfd fd{xcb_get_file_descriptor(x), POLLIN, 0};
  while (Clock::now() < give_up) {
    if (last_frame_change && Clock::now() - *last_frame_change >= QUIET_AFTER_MAP) break;
    while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
      Reply<xcb_generic_event_t> owned(event, &std::free);
      startup.take(*event);
      if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
        const auto& e = reinterpret_cast<const xcb_property_notify_event_t&>(*event);
        if (e.atom == opacity) {
          seen.push_back(
              {Seen::Kind::opacity, e.window, root, {}, transparent(x, e.window, opacity)});
        }
        continue;
      }
      const std::optional<Seen> s = seen_from(*event, root);
      if (!s) continue;
      seen.push_back(*s);
      if (s->kind == Seen::Kind::create) {
        if (watch_map(x, s->window)) watched.push_back(s->window);
        // Already transparent before the watcher asked for its property events.
        if (transparent(x, s->window, opacity)) {
          seen.push_back({Seen::Kind::opacity, s->window, root, {}, true});
        }
      }
      // The window manager reparents the program's window into its frame.
      if (s->kind == Seen::Kind::reparent && client == XCB_WINDOW_NONE &&
          window_pid(x, s->window, net_wm_pid) == program.pid) {
        client = s->window;
        frame = frame_of(x, s->parent);
      }
      const bool frame_mapped = std::any_of(seen.begin(), seen.end(), [&](const Seen& e) {
        return e.kind == Seen::Kind::map && e.window == frame;
      });
      if (frame_mapped && s->window == frame) last_frame_change = Clock::now();
    }
    if (xcb_connection_has_error(x)) break;
    if (waitpid(program.pid, nullptr, WNOHANG) == program.pid) {
      program.pid = -1;
      std::fprintf(stderr, "FAIL: the program ended before its window settled\n");
      return 1;
    }
    poll(&fd, 1, 20);
  }

  if (frame == XCB_WINDOW_NONE || !last_frame_change) {
    std::fprintf(stderr, "FAIL: the program's window was never framed and mapped\n");
    return 1;
  }
  const std::vector<Rect> visible =
      visible_rects(seen, frame, client, std::ranges::find(watched, client) != watched.end());
  // What the user sees of the frame is the one the window manager states
  // (_NET_FRAME_EXTENTS around the window): GNOME's mutter keeps invisible
  // borders in its frame window. It sits at a fixed offset in the frame window.
  const Rect& settled = visible.back();
  const Rect drawn = drawn_frame(x, client, root, frame_extents(x, client));
  const int offset_x = drawn.x - settled.x;
  const int offset_y = drawn.y - settled.y;
  const int centred_x = (screen->width_in_pixels - drawn.width) / 2;
  const int centred_y = (screen->height_in_pixels - drawn.height) / 2;

  int failures = 0;
  for (std::size_t i = 0; i < visible.size(); ++i) {
    const int left = visible[i].x + offset_x;
    const int top = visible[i].y + offset_y;
    const bool centred = left == centred_x && top == centred_y;
    std::printf("%s frame position %zu of %zu: %d,%d (centred: %d,%d; frame %dx%d)\n",
                centred ? "PASS" : "FAIL", i + 1, visible.size(), left, top, centred_x, centred_y,
                drawn.width, drawn.height);
    if (!centred) ++failures;
  }
  const std::string ended = "remove: ID=" + std::string(STARTUP_ID);
  const bool notified = std::ranges::find(startup.complete, ended) != startup.complete.end();
  std::printf("%s startup notification ended (\"%s\"; messages seen: %zu)\n",
              notified ? "PASS" : "FAIL", ended.c_str(), startup.complete.size());
  if (!notified) ++failures;
  xcb_disconnect(x);
  return failures == 0 ? 0 : 1;
}
