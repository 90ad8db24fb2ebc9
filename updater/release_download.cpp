// The second translation unit with Beast, beside the update exchange's: this one streams.
#include "updater/release_download.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>
#include <array>
#include <exception>
#include <optional>

#include "client/request_target.h"
#include "client/winsock_session.h"

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

// Beast numbers HTTP/1.1 as 11.
constexpr unsigned kHttp11 = 11;
constexpr char kUserAgent[] = "tarnupd";
// What one read may take from the socket beyond what is parsed: the body is handed on in
// pieces of this size, and the server's headers must fit in it.
constexpr std::size_t kReadPiece = 64 * 1024;

// One download as a chain of asynchronous steps on a private io_context, so that the
// caller can look at the clock and the cancel flag between them.
class BodyDownload {
 public:
  // The target and the sink are kept by reference and must outlive the download, as DownloadBody's
  // locals do. keep_alive(false) asks the server to close after one answer, and body_limit makes
  // the parser fail once a Content-Length or the bytes sent pass max_bytes.
  BodyDownload(asio::io_context& io, const RequestTarget& target, std::uint64_t max_bytes, const DownloadSink& sink)
      : resolver_(io), stream_(io), target_(target), sink_(sink) {
    request_.method(http::verb::get);
    request_.target(target.target);
    request_.version(kHttp11);
    request_.set(http::field::host, target.host_header);
    request_.set(http::field::user_agent, kUserAgent);
    request_.keep_alive(false);
    parser_.body_limit(max_bytes);
  }

  // Begins the chain resolve, connect, Send, ReadHeader, then ReadBody once per piece until Finish
  // or Fail; every handler runs inside io.run_for on the calling thread, which also reads Received
  // and Settled.
  void Start() {
    resolver_.async_resolve(target_.host, target_.port,
                            [this](beast::error_code error, tcp::resolver::results_type endpoints) {
                              if (error) return Fail(DownloadFailure::Network, "resolving " + target_.host, error);
                              stream_.async_connect(endpoints, [this](beast::error_code error, const tcp::endpoint&) {
                                if (error) return Fail(DownloadFailure::Network, "connecting", error);
                                Send();
                              });
                            });
  }

  // Ends every pending step; the steps ignore their errors once an outcome is set.
  void Abandon(DownloadFailure reason, const std::string& detail) { Fail(reason, detail); }

  std::uint64_t Received() const { return received_; }
  // True once an error is stored or the body is complete; DownloadBody then stops checking its
  // bounds.
  bool Settled() const { return static_cast<bool>(outcome_) || done_; }

  std::uint64_t TakeResult() {
    // The stored exception comes out as it was made: a DownloadError, or whatever the sink threw.
    if (outcome_) std::rethrow_exception(outcome_);
    return received_;
  }

 private:
  void Send() {
    http::async_write(stream_, request_, [this](beast::error_code error, std::size_t) {
      if (error) return Fail(DownloadFailure::Network, "sending", error);
      ReadHeader();
    });
  }

  void ReadHeader() {
    http::async_read_header(stream_, buffer_, parser_, [this](beast::error_code error, std::size_t) {
      // Once an outcome is set the handler stops here, so neither a late error nor a late success
      // goes on to the body.
      if (outcome_) return;
      if (error) return FailRead("reading the headers", error);
      const auto& header = parser_.get();
      const unsigned status = header.result_int();
      // Only 2xx counts; a redirect is refused like any other answer, not followed.
      if (status < 200 || status > 299)
        return Fail(DownloadFailure::Refused, "answer " + std::to_string(status) + " " + std::string(header.reason()));
      ReadBody();
    });
  }

  void ReadBody() {
    // A body complete by its Content-Length or its last chunk ends here; otherwise the parser is
    // pointed at the whole empty piece again.
    if (parser_.is_done()) return Finish();
    parser_.get().body().data = piece_.data();
    parser_.get().body().size = piece_.size();
    http::async_read_some(stream_, buffer_, parser_, [this](beast::error_code error, std::size_t) {
      if (outcome_) return;
      // The piece is full: not an error, only the moment to hand it on.
      if (error == http::error::need_buffer) error = {};
      if (error) return FailRead("reading the body", error);
      // buffer_body counts size down as it fills, so what was written is the piece's size less
      // what is left: 65536 - 4000 leaves 61536 bytes to hand on.
      const std::size_t length = piece_.size() - parser_.get().body().size;
      received_ += length;
      // A sink's exception becomes the outcome itself rather than going through Fail, so the
      // caller gets it unchanged; closing the socket ends the pending work.
      try {
        sink_(std::span<const std::uint8_t>(piece_.data(), length));
      } catch (...) {
        outcome_ = std::current_exception();
        Close();
        return;
      }
      ReadBody();
    });
  }

  // The parser's body_limit error means more than max_bytes, announced or arriving, and becomes
  // TooLarge; every other read error is a network fault.
  void FailRead(const std::string& step, beast::error_code error) {
    if (error == http::error::body_limit) return Fail(DownloadFailure::TooLarge, step + ": more than allowed");
    Fail(DownloadFailure::Network, step, error);
  }

  void Finish() {
    done_ = true;
    Close();
  }

  void Fail(DownloadFailure reason, const std::string& step, beast::error_code error = {}) {
    // The first outcome stays and later calls do nothing. Cancelling the resolver and closing the
    // socket makes each pending step complete with an error, after which the io_context runs out
    // of work.
    if (outcome_ || done_) return;
    outcome_ = std::make_exception_ptr(DownloadError(reason, error ? step + ": " + error.message() : step));
    resolver_.cancel();
    Close();
  }

  // Errors are ignored because the socket may be unconnected or already closed.
  void Close() {
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
    stream_.socket().close(ignored);
  }

  tcp::resolver resolver_;
  beast::tcp_stream stream_;
  const RequestTarget& target_;
  const DownloadSink& sink_;
  http::request<http::empty_body> request_;
  // Headers longer than this buffer make the header read fail, which FailRead reports as Network.
  beast::flat_buffer buffer_{kReadPiece};
  http::response_parser<http::buffer_body> parser_;
  std::array<std::uint8_t, kReadPiece> piece_{};
  std::uint64_t received_ = 0;
  bool done_ = false;
  std::exception_ptr outcome_;
};

using Clock = std::chrono::steady_clock;

}  // namespace

std::uint64_t DownloadBody(std::string_view address, std::uint64_t max_bytes, const DownloadLimits& limits,
                           const std::atomic<bool>& cancel, const DownloadSink& sink,
                           const DownloadProgress& progress) {
  const std::optional<RequestTarget> target = ParseRequestAddress(address);
  // An address ParseRequestAddress cannot read is reported as a network failure before any
  // connection is tried.
  if (!target) throw DownloadError(DownloadFailure::Network, "not an http address: " + std::string(address));

  StartWinsock();
  asio::io_context io;
  BodyDownload download(io, *target, max_bytes, sink);
  download.Start();

  const Clock::time_point start = Clock::now();
  Clock::time_point window_start = start;
  std::uint64_t window_start_bytes = 0;
  std::uint64_t reported = 0;
  // The bytes one window needs: with the defaults 4096 B/s * 15000 ms / 1000 = 61440.
  const std::uint64_t window_minimum =
      limits.slowest_rate * static_cast<std::uint64_t>(limits.rate_window.count()) / 1000;
  // The loop ends when the io_context stops for lack of work, after Finish or Fail has closed the
  // socket and the last handler has returned; run_for returns at least once per poll interval, so
  // the cancel flag is seen within that time.
  while (!io.stopped()) {
    io.run_for(kDownloadPollInterval);
    const Clock::time_point now = Clock::now();
    if (!download.Settled()) {
      // The bounds are checked only while the download is unsettled: cancel first, then total
      // time, then rate.
      if (cancel) {
        download.Abandon(DownloadFailure::Cancelled, "cancelled");
      } else if (now - start >= limits.total) {
        download.Abandon(DownloadFailure::TooLong, "not complete within the time limit");
      } else if (now - window_start >= limits.rate_window) {
        if (download.Received() - window_start_bytes < window_minimum)
          download.Abandon(DownloadFailure::TooSlow, "slower than the slowest rate allowed");
        window_start = now;
        window_start_bytes = download.Received();
      }
    }
    // Progress is reported on this thread, at most once per poll and only when the count has
    // grown; the last count is reported too, since the body runs once more after the final
    // run_for.
    if (progress && download.Received() != reported) {
      reported = download.Received();
      progress(reported);
    }
  }
  // Returns the bytes handed to the sink, or throws the stored outcome.
  return download.TakeResult();
}
