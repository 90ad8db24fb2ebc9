// A one-thread HTTP server on 127.0.0.1 for tests: it records each request exactly as
// the bytes arrived and plays back one scripted answer per connection.
//
//   ScriptedServer server({ScriptedAnswer::Reply("HTTP/1.1 200 OK\r\n\r\n1.2.3.4")});
//   std::string body = client.Get(server.Address("/lo.php?user=a"));
//   EXPECT_EQ(server.Requests()[0], "GET /lo.php?user=a HTTP/1.1\r\n...");
#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct ScriptedAnswer {
  enum class Ending {
    Close,  // orderly close after the reply
    Reset,  // abortive close (RST) after the reply
    Hang,   // keep the connection open, never say more
    Drip,   // then `more`, one byte every `pause`, then an orderly close
    Repeat, // then `more` again and again, every `pause` (at full speed without one),
            // until the client goes away or the server stops
  };
  std::string reply;
  Ending ending = Ending::Close;
  std::string more;
  std::chrono::milliseconds pause{0};

  static ScriptedAnswer Reply(std::string bytes) { return {std::move(bytes), Ending::Close, {}, {}}; }
  static ScriptedAnswer ReplyThenReset(std::string bytes) { return {std::move(bytes), Ending::Reset, {}, {}}; }
  static ScriptedAnswer Silence() { return {"", Ending::Hang, {}, {}}; }
  static ScriptedAnswer Drip(std::string head, std::string body, std::chrono::milliseconds pause) {
    return {std::move(head), Ending::Drip, std::move(body), pause};
  }
  // A body that never ends: chunk after chunk at full speed, or a piece every `pause`.
  static ScriptedAnswer Endless(std::string head, std::string repeated, std::chrono::milliseconds pause = {}) {
    return {std::move(head), Ending::Repeat, std::move(repeated), pause};
  }
};

class ScriptedServer {
 public:
  explicit ScriptedServer(std::vector<ScriptedAnswer> answers);
  // Listening on another local address ("::1", say) or on a given port (0: any free one).
  ScriptedServer(std::vector<ScriptedAnswer> answers, const std::string& listen_address, unsigned short port);
  ~ScriptedServer();
  ScriptedServer(const ScriptedServer&) = delete;
  ScriptedServer& operator=(const ScriptedServer&) = delete;

  unsigned short Port() const { return port_; }
  // "http://127.0.0.1:PORT" followed by the path.
  std::string Address(const std::string& path_and_query) const;
  // The raw bytes of each request head received so far, up to and including the empty line.
  std::vector<std::string> Requests() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  unsigned short port_ = 0;
};

// A port on 127.0.0.1 that nothing listens on.
unsigned short UnusedLocalPort();
