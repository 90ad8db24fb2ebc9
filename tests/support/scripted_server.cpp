/*
 * A test server accepts connections one at a time, one per scripted answer, in order, on its own
 * thread. For each one it reads the request head up to the blank line, records it, writes the
 * reply and then ends the connection as the answer's Ending says. The requests list is shared with
 * the test thread under a mutex. The destructor sets the atomic stopping flag, connects once to
 * wake a pending accept, and joins the thread.
 */
#include "tests/support/scripted_server.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>
#include <atomic>
#include <chrono>

#include "client/winsock_session.h"

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {

// Made before any of the server's sockets.
struct SocketsStarted {
  // Members are built in declaration order, so sockets_started runs StartWinsock before io and
  // acceptor exist.
  SocketsStarted() { StartWinsock(); }
};

}  // namespace

struct ScriptedServer::Impl {
  SocketsStarted sockets_started;
  asio::io_context io;
  tcp::acceptor acceptor;
  std::vector<ScriptedAnswer> answers;
  mutable std::mutex mutex;
  std::vector<std::string> requests;
  std::vector<std::unique_ptr<tcp::socket>> hanging;
  std::atomic<bool> stopping{false};
  std::thread thread;

  Impl(const std::string& listen_address, unsigned short port)
      : acceptor(io, tcp::endpoint(asio::ip::make_address(listen_address), port)) {}

  // Until the client goes away or the server stops; a write to a closed connection fails.
  void Drip(tcp::socket& socket, const ScriptedAnswer& answer) {
    boost::system::error_code error;
    for (char byte : answer.more) {
      std::this_thread::sleep_for(answer.pause);
      if (stopping || asio::write(socket, asio::buffer(&byte, 1), error) != 1) return;
    }
  }
  void Repeat(tcp::socket& socket, const ScriptedAnswer& answer) {
    boost::system::error_code error;
    // With a pause, more is written once per pause. Without one, it is repeated into a block of at
    // least 16384 bytes and written back to back. For example, a 5-byte more gives 3277 copies, or
    // 16385 bytes.
    if (answer.pause.count() > 0) {
      while (!stopping && !error) {
        std::this_thread::sleep_for(answer.pause);
        asio::write(socket, asio::buffer(answer.more), error);
      }
      return;
    }
    std::string block;
    while (block.size() < 16384) block += answer.more;
    while (!stopping && !error) asio::write(socket, asio::buffer(block), error);
  }

  void Serve() {
    for (const ScriptedAnswer& answer : answers) {
      auto socket = std::make_unique<tcp::socket>(io);
      boost::system::error_code error;
      acceptor.accept(*socket, error);
      // The waking connection from the destructor ends the loop here.
      if (error || stopping) return;

      std::string head;
      asio::read_until(*socket, asio::dynamic_buffer(head), "\r\n\r\n", error);
      {
        std::lock_guard lock(mutex);
        // Keeps the head through the blank line and drops any body bytes read with it.
        requests.push_back(head.substr(0, head.find("\r\n\r\n") + 4));
      }
      asio::write(*socket, asio::buffer(answer.reply), error);
      switch (answer.ending) {
        case ScriptedAnswer::Ending::Drip:
          Drip(*socket, answer);
          // A dripped answer is then closed like Close.
          [[fallthrough]];
        case ScriptedAnswer::Ending::Close:
          socket->shutdown(tcp::socket::shutdown_both, error);
          socket->close(error);
          break;
        case ScriptedAnswer::Ending::Reset:
          // Linger on with a zero timeout makes close abort the connection with a reset instead of
          // a normal close.
          socket->set_option(asio::socket_base::linger(true, 0), error);
          socket->close(error);
          break;
        case ScriptedAnswer::Ending::Hang:
          // The socket stays open until the Impl is destroyed.
          hanging.push_back(std::move(socket));
          break;
        case ScriptedAnswer::Ending::Repeat:
          Repeat(*socket, answer);
          socket->close(error);
          break;
      }
    }
  }
};

ScriptedServer::ScriptedServer(std::vector<ScriptedAnswer> answers) : ScriptedServer(std::move(answers), "127.0.0.1", 0) {}

ScriptedServer::ScriptedServer(std::vector<ScriptedAnswer> answers, const std::string& listen_address,
                               unsigned short port)
    : impl_(std::make_unique<Impl>(listen_address, port)) {
  impl_->answers = std::move(answers);
  // Port 0 lets the system choose, so the real port is read back for Address.
  port_ = impl_->acceptor.local_endpoint().port();
  // The raw pointer stays valid because the destructor joins the thread before impl_ is freed.
  impl_->thread = std::thread([impl = impl_.get()] { impl->Serve(); });
}

ScriptedServer::~ScriptedServer() {
  impl_->stopping = true;
  boost::system::error_code error;
  // Wake a pending accept by connecting once; the server thread then sees the stop flag.
  tcp::socket waker(impl_->io);
  waker.connect(impl_->acceptor.local_endpoint(), error);
  impl_->thread.join();
}

std::string ScriptedServer::Address(const std::string& path_and_query) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path_and_query;
}

std::vector<std::string> ScriptedServer::Requests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->requests;
}

// Binds port 0 to learn a free port, which is released again when acceptor goes out of scope.
unsigned short UnusedLocalPort() {
  StartWinsock();
  asio::io_context io;
  tcp::acceptor acceptor(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
  return acceptor.local_endpoint().port();
}
