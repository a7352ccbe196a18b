#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "app/fatal_error.h"
#include "app/termination_signals.h"
#include "calc/texts.h"
#include "lifecycle/lifecycle.h"

namespace app {
namespace {

constexpr int TERMINATION_SIGNALS[] = {SIGTERM, SIGINT, SIGHUP};

// A signal handler may only write to a pipe; the GUI thread reads the other end.
int wake_up_pipe[2] = {-1, -1};

void on_signal(int) {
  const int saved_errno = errno;
  const char byte = 1;
  [[maybe_unused]] const auto written = write(wake_up_pipe[1], &byte, 1);
  errno = saved_errno;
}

bool open_wake_up_pipe() {
  if (pipe(wake_up_pipe) != 0) return false;
  for (int fd : wake_up_pipe) {
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0 ||
        fcntl(fd, F_SETFD, FD_CLOEXEC) != 0)
      return false;
  }
  return true;
}

bool catch_termination_signals() {
  struct sigaction action {};
  action.sa_handler = on_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : TERMINATION_SIGNALS) {
    if (sigaction(signal, &action, nullptr) != 0) return false;
  }
  return true;
}

void warn_signals_not_caught() {
  app::warn(std::string(calc::SIGNALS_NOT_CAUGHT_WARNING) + " (" + std::strerror(errno) + ")");
}

void drain_wake_up_pipe() {
  char bytes[16];
  while (read(wake_up_pipe[0], bytes, sizeof bytes) > 0) {
  }
}

}  // namespace

void end_on_termination_signals() {
  if (wake_up_pipe[0] >= 0) return;
  if (!open_wake_up_pipe()) {
    warn_signals_not_caught();
    return;
  }
  auto* notifier =
      new QSocketNotifier(wake_up_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
    drain_wake_up_pipe();
    // Nested loops (a question, an error box, the closing effect) all return
    // and see the program ending; a fatal error being reported still ends with -1.
    lifecycle::end_program(0);
  });
  if (!catch_termination_signals()) warn_signals_not_caught();
}

}  // namespace app
