// A development update server: lets the client's whole cycle be tried without the real
// service. It answers "/lo.php" on 127.0.0.1 and logs every request line.
//
//   tarnwick-devserver --port 8053                      (accepts the demo account)
//   tarnwick-devserver --port 0 --account alice:secret  (prints the port it took)
//   tarnwick-devserver --answer silence                 (reads every request, answers none)
//   tarnwick-devserver --release build/windows/release  (also offers that release to the updater)
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "client/winsock_session.h"
#include "tools/devserver/account_list.h"
#include "tools/devserver/answer_mode.h"
#include "tools/devserver/release_files.h"
#include "tools/devserver/update_service.h"

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

// A caller that connects and says nothing must not hold the server.
constexpr std::chrono::seconds kRequestTimeLimit{5};
// Nor one that is left waiting for an answer that never comes and never gives up.
constexpr std::chrono::minutes kSilenceLimit{10};
// Drip sleeps this long before each body byte. With a 9-byte body the caller waits about nine
// seconds after the head, and the server takes no other caller until the last byte is sent.
constexpr std::chrono::seconds kDripInterval{1};
// Sent as the Location header only in Redirect mode. Reshape gives that answer an empty body, so
// the caller gets nothing but the 302 and this target.
constexpr char kRedirectTarget[] = "http://127.0.0.1/elsewhere";

constexpr char kUsage[] =
    "usage: tarnwick-devserver [--port N] [--account NAME:PASSWORD]... [--accounts FILE] [--requests N]\n"
    "                          [--address A] [--answer MODE] [--release FOLDER]\n"
    "  --port N        port on 127.0.0.1 (default 8053; 0 picks a free one)\n"
    "  --account       an account to accept (may be repeated)\n"
    "  --accounts FILE one NAME:PASSWORD a line, '#' starts a comment line\n"
    "  --requests N    stop after N requests (default: run until stopped)\n"
    "  --address A     the address a good login from this machine is told (default 203.0.113.7)\n"
    "  --answer MODE   normal (default): as the accounts say; empty: an empty body; 500: a server\n"
    "                  error; redirect: a redirect; silence: no answer at all; drip: the normal\n"
    "                  answer with its body sent a byte a second\n"
    "  --release FOLDER offer the release in FOLDER (its description and installer) under\n"
    "                  /tarnupd/, as the update host does for tarnupd.exe\n"
    "Without accounts the demo account demo:tarnwick is accepted.\n";

// Filled by ParseOptions and read by Serve for every connection.
struct Options {
  unsigned short port = 8053;
  AccountList accounts;
  // A negative count makes main's accept loop run until the process is stopped.
  long requests = -1;
  std::string address = kExampleAddress;
  AnswerMode answer = AnswerMode::Normal;
  std::string release_folder;  // none: no release offered
};

// Every option takes exactly one value, so an option at the end with no value fails the whole
// parse. So do an unknown option, a bad number, a port above 65535 and an unknown answer mode. On
// false, main prints the usage and exits with 2. Options may repeat: a later --port, --address,
// --answer or --release replaces the earlier one, while --account and --accounts both add to the
// same list.
bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (i + 1 >= argc) return false;
    const std::string value = argv[++i];
    try {
      if (option == "--port") {
        // A value that does not start with a number makes stoul throw. The catch below turns that
        // into a failed parse.
        const unsigned long port = std::stoul(value);
        if (port > 65535) return false;
        options.port = static_cast<unsigned short>(port);
      } else if (option == "--account") {
        if (!options.accounts.Add(value)) return false;
      } else if (option == "--accounts") {
        // The whole file is read as bytes and handed to AddFromText in one piece. A set result is
        // an error message, printed after the file name.
        std::ifstream file(value, std::ios::binary);
        if (!file) {
          std::cerr << "tarnwick-devserver: cannot read " << value << "\n";
          return false;
        }
        std::ostringstream text;
        text << file.rdbuf();
        if (const auto error = options.accounts.AddFromText(text.str())) {
          std::cerr << "tarnwick-devserver: " << value << ": " << *error << "\n";
          return false;
        }
      } else if (option == "--requests") {
        // "--requests 0" makes main print the port it listens on and exit without accepting
        // anyone.
        options.requests = std::stol(value);
      } else if (option == "--address") {
        options.address = value;
      } else if (option == "--release") {
        options.release_folder = value;
      } else if (option == "--answer") {
        const std::optional<AnswerMode> mode = ParseAnswerMode(value);
        if (!mode) return false;
        options.answer = *mode;
      } else {
        return false;
      }
    } catch (const std::exception&) {
      return false;
    }
  }
  // The demo account is added only when no option added one. Any given account replaces it
  // entirely, so "--account alice:secret" alone refuses demo:tarnwick.
  if (options.accounts.empty()) options.accounts.Add(std::string(kDemoUserName) + ":" + kDemoPassword);
  return true;
}

// The answer that the mode makes of what the accounts decided.
UpdateAnswer Reshape(UpdateAnswer answer, AnswerMode mode) {
  // Silence and Drip keep the decided answer, because they change only how it is sent. The other
  // modes replace the status and body but extend the note, so the log still shows what the
  // accounts decided. For example, a good login in Error mode logs "500 login, answered 500".
  switch (mode) {
    case AnswerMode::Normal:
    case AnswerMode::Silence:
    case AnswerMode::Drip: return answer;
    case AnswerMode::Empty: return {200, "", answer.note + ", answered empty"};
    case AnswerMode::Error: return {500, "server error", answer.note + ", answered 500"};
    case AnswerMode::Redirect: return {302, "", answer.note + ", redirected"};
  }
  // Reached only for a value outside the enumeration.
  return answer;
}

// Until the caller gives up and closes, or the limit passes.
void WaitForCallerToLeave(beast::tcp_stream& stream) {
  // The limit is set once, not renewed per read. A caller that keeps sending is still cut off ten
  // minutes after the answer was withheld.
  stream.expires_after(kSilenceLimit);
  auto buffer = std::make_shared<std::array<char, 512>>();
  // The function holds a shared pointer to itself through its capture. That keeps it and the
  // buffer alive between reads with no other owner. Each read discards what arrived and starts the
  // next, until an error such as the caller closing or the time limit.
  auto read_on = std::make_shared<std::function<void()>>();
  *read_on = [&stream, buffer, read_on] {
    stream.async_read_some(asio::buffer(*buffer), [read_on](beast::error_code error, std::size_t) {
      if (error) {
        *read_on = nullptr;  // the cycle of references ends with the connection
        return;
      }
      (*read_on)();
    });
  };
  (*read_on)();
}

// The head at once, then the body a byte at a time, so that the caller waits a second
// for each.
void Drip(beast::tcp_stream& stream, const UpdateAnswer& answer) {
  // The head is built by hand because the body goes out in pieces. Content-Length carries the full
  // body size, so the caller knows how many dripped bytes to wait for.
  const std::string head = "HTTP/1.1 " + std::to_string(answer.status) +
                           " OK\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(answer.body.size()) +
                           "\r\nConnection: close\r\n\r\n";
  beast::error_code error;
  // These writes are synchronous on the bare socket, so the tcp_stream time limit does not apply
  // to them.
  asio::write(stream.socket(), asio::buffer(head), error);
  // The loop stops at the first failed write, for example when the caller has closed. The shutdown
  // below then reuses and overwrites that error.
  for (std::size_t sent = 0; sent < answer.body.size() && !error; ++sent) {
    std::this_thread::sleep_for(kDripInterval);
    asio::write(stream.socket(), asio::buffer(answer.body.data() + sent, 1), error);
  }
  stream.socket().shutdown(tcp::socket::shutdown_both, error);
}

// One request per connection, bounded in time, on the acceptor's io_context.
void Serve(asio::io_context& io, tcp::socket socket, const Options& options) {
  boost::system::error_code error;
  // The error-code form is used so that a caller who has already gone does not throw out to main
  // and stop the server.
  const std::string caller = socket.remote_endpoint(error).address().to_string();
  beast::tcp_stream stream(std::move(socket));

  beast::flat_buffer buffer;
  http::request<http::empty_body> request;
  http::response<http::string_body> response;
  // This limit covers the whole request read. A caller that connects and sends nothing is logged
  // as an unreadable request after five seconds. The limit is never reset, so it also bounds the
  // normal write below.
  stream.expires_after(kRequestTimeLimit);
  http::async_read(stream, buffer, request, [&](beast::error_code read_error, std::size_t) {
    if (read_error) {
      std::cout << "(" << caller << ") unreadable request: " << read_error.message() << std::endl;
      return;
    }
    const std::string target(request.target());
    // Release files are tried first, and only when --release was given. Without it, a target under
    // the release path goes to AnswerUpdateRequest, which answers 404 because it is not the update
    // script.
    const bool release_request = !options.release_folder.empty() && ReleaseFileName(target);
    const UpdateAnswer answer =
        Reshape(release_request ? AnswerReleaseRequest(target, options.release_folder)
                                : AnswerUpdateRequest(target, caller, options.accounts, options.address),
                options.answer);
    // The answer is still computed in Silence mode so that the log shows what the caller would
    // have been told.
    if (options.answer == AnswerMode::Silence) {
      std::cout << request.method_string() << " " << target << " -> no answer, " << answer.note << " (" << caller
                << ")" << std::endl;
      return WaitForCallerToLeave(stream);
    }
    std::cout << request.method_string() << " " << target << " -> " << answer.status << " " << answer.note
              << (options.answer == AnswerMode::Drip ? ", dripping" : "") << " (" << caller << ")" << std::endl;
    // Drip runs synchronously inside this read handler. The response below is never built for it.
    if (options.answer == AnswerMode::Drip) return Drip(stream, answer);
    response.result(answer.status);
    response.version(11);
    response.set(http::field::content_type, "text/plain");
    if (options.answer == AnswerMode::Redirect) response.set(http::field::location, kRedirectTarget);
    response.body() = answer.body;
    response.keep_alive(false);
    // keep_alive(false) sets Connection: close, and prepare_payload sets Content-Length from the
    // body.
    response.prepare_payload();
    http::async_write(stream, response, [&](beast::error_code, std::size_t) {
      beast::error_code ignored;
      // The connection is shut down whether or not the write succeeded, so every caller sees it
      // close after its one answer.
      stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
    });
  });
  // The previous connection left the io_context out of work and stopped. Without restart, run
  // would return at once and no handler of this connection would run.
  io.restart();
  io.run();
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::cerr << kUsage;
    return 2;
  }
  try {
    StartWinsock();
    asio::io_context io;
    // Only loopback is bound. With port 0 the system picks a free port, and the line below prints
    // the one it chose.
    tcp::acceptor acceptor(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), options.port));
    std::cout << "listening on 127.0.0.1:" << acceptor.local_endpoint().port() << std::endl;
    // served counts accepted connections, unreadable ones included. "--requests 3" therefore stops
    // after three connections, whatever they sent, and main then returns 0.
    for (long served = 0; options.requests < 0 || served < options.requests; ++served) {
      tcp::socket socket(io);
      acceptor.accept(socket);
      Serve(io, std::move(socket), options);
    }
  } catch (const std::exception& error) {
    std::cerr << "tarnwick-devserver: " << error.what() << "\n";
    return 1;
  }
}
