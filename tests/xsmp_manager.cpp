// A small X11 session manager on libSM/libICE, for the log-off tests: it
// takes clients on a local ICE socket, prints what they tell it, one line
// each, and sends them what its standard input asks.
//
// Prints first:  SESSION_MANAGER=<the address for the clients' environment>
// Then, per client message:
//   register | interact-request normal|error | interact-done cancel=0|1 |
//   save-yourself-done success=0|1 | close-connection | connection-lost
// Commands, one a line: save-yourself any|errors|none (a shut-down with that
// interact style) | shutdown-cancelled | die | vanish (the manager goes away
// without a word). A client asking to interact is let at once, as a manager
// with one client does.
// Usage: xsmp_manager

#include <X11/SM/SMlib.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

std::vector<IceConn> connections;  // every accepted one, a client on it or not yet
std::vector<SmsConn> clients;

void say(const std::string& line) { std::cout << line << std::endl; }

Status on_register(SmsConn client, SmPointer, char* previous_id) {
  free(previous_id);
  char* id = SmsGenerateClientID(client);
  SmsRegisterClientReply(client, id);
  free(id);
  say("register");
  // A client new to the session is asked to save its state at once, as the
  // protocol wants of every manager.
  SmsSaveYourself(client, SmSaveLocal, False, SmInteractStyleNone, False);
  return 1;
}

void on_interact_request(SmsConn client, SmPointer, int dialog_type) {
  say(std::string("interact-request ") + (dialog_type == SmDialogError ? "error" : "normal"));
  SmsInteract(client);
}

void on_interact_done(SmsConn, SmPointer, Bool cancel) {
  say(std::string("interact-done cancel=") + (cancel ? "1" : "0"));
}

void on_save_yourself_request(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}
void on_phase2_request(SmsConn client, SmPointer) { SmsSaveYourselfPhase2(client); }

void on_save_yourself_done(SmsConn, SmPointer, Bool success) {
  say(std::string("save-yourself-done success=") + (success ? "1" : "0"));
}

void forget(SmsConn client) {
  IceConn connection = SmsGetIceConnection(client);
  SmsCleanUp(client);
  IceSetShutdownNegotiation(connection, False);
  IceCloseConnection(connection);
  std::erase(clients, client);
  std::erase(connections, connection);
}

void on_close_connection(SmsConn client, SmPointer, int count, char** reasons) {
  SmFreeReasons(count, reasons);
  say("close-connection");
  forget(client);
}

void on_set_properties(SmsConn, SmPointer, int count, SmProp** properties) {
  for (int i = 0; i < count; ++i) SmFreeProperty(properties[i]);
  free(properties);
}
void on_delete_properties(SmsConn, SmPointer, int count, char** names) {
  for (int i = 0; i < count; ++i) free(names[i]);
  free(names);
}
void on_get_properties(SmsConn client, SmPointer) { SmsReturnProperties(client, 0, nullptr); }

Status on_new_client(SmsConn client, SmPointer, unsigned long* mask, SmsCallbacks* callbacks,
                     char**) {
  *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
          SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
          SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask |
          SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
  callbacks->register_client.callback = on_register;
  callbacks->interact_request.callback = on_interact_request;
  callbacks->interact_done.callback = on_interact_done;
  callbacks->save_yourself_request.callback = on_save_yourself_request;
  callbacks->save_yourself_phase2_request.callback = on_phase2_request;
  callbacks->save_yourself_done.callback = on_save_yourself_done;
  callbacks->close_connection.callback = on_close_connection;
  callbacks->set_properties.callback = on_set_properties;
  callbacks->delete_properties.callback = on_delete_properties;
  callbacks->get_properties.callback = on_get_properties;
  clients.push_back(client);
  return 1;
}

// Local clients only, on a socket of this test's own: no cookie needed.
Bool any_host(char*) { return True; }

void send_to_all(const std::string& command) {
  static const std::map<std::string, int> STYLES = {{"any", SmInteractStyleAny},
                                                    {"errors", SmInteractStyleErrors},
                                                    {"none", SmInteractStyleNone}};
  for (SmsConn client : std::vector(clients)) {
    if (command.starts_with("save-yourself ")) {
      const auto style = STYLES.find(command.substr(14));
      if (style == STYLES.end()) {
        std::cerr << "xsmp_manager: unknown interact style in '" << command << "'\n";
        std::exit(2);
      }
      SmsSaveYourself(client, SmSaveBoth, True, style->second, False);
    } else if (command == "shutdown-cancelled") {
      SmsShutdownCancelled(client);
    } else if (command == "die") {
      SmsDie(client);
    } else {
      std::cerr << "xsmp_manager: unknown command '" << command << "'\n";
      std::exit(2);
    }
  }
}

}  // namespace

int main() {
  // libICE's own handler would end the manager when a client dies; the
  // lost connection is reported where IceProcessMessages says so.
  IceSetIOErrorHandler([](IceConn) {});
  char error[256] = "";
  if (!SmsInitialize("zek-shape-tests", "1.0", on_new_client, nullptr, any_host, sizeof error,
                     error)) {
    std::cerr << "xsmp_manager: " << error << '\n';
    return 1;
  }
  int listener_count = 0;
  IceListenObj* listeners = nullptr;
  if (!IceListenForConnections(&listener_count, &listeners, sizeof error, error)) {
    std::cerr << "xsmp_manager: " << error << '\n';
    return 1;
  }
  std::string address;
  for (int i = 0; i < listener_count; ++i) {
    IceSetHostBasedAuthProc(listeners[i], any_host);
    char* id = IceGetListenConnectionString(listeners[i]);
    if (std::string(id).starts_with("local/")) address = id;
    free(id);
  }
  if (address.empty()) {
    std::cerr << "xsmp_manager: no local socket\n";
    return 1;
  }
  say("SESSION_MANAGER=" + address);

  std::string pending_input;
  for (;;) {
    std::vector<pollfd> watched = {{STDIN_FILENO, POLLIN, 0}};
    for (int i = 0; i < listener_count; ++i)
      watched.push_back({IceGetListenConnectionNumber(listeners[i]), POLLIN, 0});
    const std::vector<IceConn> open = connections;
    for (IceConn connection : open) watched.push_back({IceConnectionNumber(connection), POLLIN, 0});
    if (poll(watched.data(), watched.size(), -1) < 0) continue;

    if (watched[0].revents) {
      char bytes[256];
      const ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
      if (count <= 0) return 0;  // the test is done with us
      pending_input.append(bytes, static_cast<size_t>(count));
      for (size_t end; (end = pending_input.find('\n')) != std::string::npos;) {
        const std::string command = pending_input.substr(0, end);
        pending_input.erase(0, end + 1);
        if (command == "vanish") _exit(0);
        send_to_all(command);
      }
    }
    for (int i = 0; i < listener_count; ++i) {
      if (!watched[1 + static_cast<size_t>(i)].revents) continue;
      IceAcceptStatus status;
      IceConn connection = IceAcceptConnection(listeners[i], &status);
      // The connection's setup comes as messages, the XSMP handshake after it.
      while (connection && IceConnectionStatus(connection) == IceConnectPending)
        if (IceProcessMessages(connection, nullptr, nullptr) != IceProcessMessagesSuccess) break;
      if (connection && IceConnectionStatus(connection) == IceConnectAccepted)
        connections.push_back(connection);
    }
    for (size_t i = 0; i < open.size(); ++i) {
      if (!watched[1 + static_cast<size_t>(listener_count) + i].revents) continue;
      // Closed meanwhile, with its client's goodbye.
      if (std::find(connections.begin(), connections.end(), open[i]) == connections.end()) continue;
      if (IceProcessMessages(open[i], nullptr, nullptr) == IceProcessMessagesIOError) {
        say("connection-lost");
        bool had_client = false;
        for (SmsConn client : std::vector(clients))
          if (SmsGetIceConnection(client) == open[i]) forget(client), had_client = true;
        if (!had_client) {
          IceSetShutdownNegotiation(open[i], False);
          IceCloseConnection(open[i]);
          std::erase(connections, open[i]);
        }
      }
    }
  }
}
