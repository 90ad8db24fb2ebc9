/*
 * Runs the HTTP client against scripted local servers and checks how each kind of answer is
 * judged: a returned body, a SocketError or an HttpProtocolError. A parameterized table pairs each
 * scripted answer with its expected outcome and body. Separate tests cover the time bound,
 * including slow name look-ups supplied through the client's Lookup hook, the choice of IPv4 over
 * IPv6, refused and unresolvable hosts, and the exact request head that login and quit addresses
 * put on the wire. The tests build their clients through UpdateClient, so the sent head and
 * ExpectedHead share the same header values.
 */
#include "client/http_client.h"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <thread>

#include "client/update_request.h"
#include "tests/support/scripted_server.h"

namespace {

// Sets the two header values that ExpectedHead spells out verbatim; changing either one here
// without changing ExpectedHead makes every WireTest case fail.
HttpClient UpdateClient() {
  HttpClient client;
  client.Request.ContentType = "Text/Html";
  client.Request.UserAgent = "TarnWick+";
  return client;
}

std::string ExpectedHead(const std::string& target, unsigned short port) {
  return "GET " + target + " HTTP/1.1\r\n"
         "Content-Type: Text/Html\r\n"
         "Host: 127.0.0.1:" + std::to_string(port) + "\r\n"
         "Accept: text/html, */*\r\n"
         "User-Agent: TarnWick+\r\n"
         "\r\n";
}

// Which of the three results FetchText must give: the body text, a thrown SocketError or a thrown
// HttpProtocolError.
enum class Outcome { Body, Socket, Protocol };

// One row of the outcome table: the answer the server plays back, the expected outcome and, for
// Body only, the exact body; description also names the generated test.
struct AnswerCase {
  const char* description;
  ScriptedAnswer answer;
  Outcome outcome;
  std::string body;  // with Outcome::Body
};

// Lets gtest print a case by its description instead of dumping its raw answer bytes.
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.description; }

class AnswerTest : public ::testing::TestWithParam<AnswerCase> {};

// Each row runs against a fresh one-answer server. A body returned when an error was expected
// fails the first EXPECT, and an exception of the other kind fails its catch branch. Any other
// exception type escapes and fails the test. The last check requires exactly one request to have
// reached the server, whatever the outcome.
TEST_P(AnswerTest, IsJudgedByTheOutcomeTable) {
  const AnswerCase& c = GetParam();
  ScriptedServer server({c.answer});
  HttpClient client = UpdateClient();
  std::optional<std::string> body;
  try {
    // body is assigned only if FetchText returns, so the dereferences below never see an empty
    // optional.
    body = FetchText(client, server.Address("/lo.php?user=a"));
    EXPECT_EQ(c.outcome, Outcome::Body) << "got body " << ::testing::PrintToString(*body);
    EXPECT_EQ(*body, c.body);
  } catch (const SocketError& error) {
    EXPECT_EQ(c.outcome, Outcome::Socket) << "socket error: " << error.what();
  } catch (const HttpProtocolError& error) {
    EXPECT_EQ(c.outcome, Outcome::Protocol) << "protocol error: " << error.what();
  }
  // Holds for the error rows too: the answer is judged only after the request has arrived.
  ASSERT_EQ(server.Requests().size(), 1u);
}

using A = ScriptedAnswer;

// Answers that yield a body. The body ends by Content-Length, by chunked framing or by the close,
// and an interim 100 is passed over. A close before the declared length gives the shortened body,
// so "1.2.3" is returned although 20 bytes were declared. A non-200 2xx status is accepted, a
// 40000-byte cookie header is accepted, and non-ASCII body bytes come back unchanged.
INSTANTIATE_TEST_SUITE_P(Success, AnswerTest, ::testing::Values(
    AnswerCase{"ok_with_length", A::Reply("HTTP/1.1 200 OK\r\nContent-Length: 7\r\n\r\n1.2.3.4"),
               Outcome::Body, "1.2.3.4"},
    AnswerCase{"ok_body_keeps_crlf", A::Reply("HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\n1.2.3.4\r\n"),
               Outcome::Body, "1.2.3.4\r\n"},
    AnswerCase{"ok_to_the_close", A::Reply("HTTP/1.1 200 OK\r\n\r\n10.0.0.1"), Outcome::Body, "10.0.0.1"},
    AnswerCase{"ok_chunked",
               A::Reply("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\n1.2\r\n4\r\n.3.4\r\n0\r\n\r\n"),
               Outcome::Body, "1.2.3.4"},
    AnswerCase{"ok_body_cut_short_by_close", A::Reply("HTTP/1.1 200 OK\r\nContent-Length: 20\r\n\r\n1.2.3"),
               Outcome::Body, "1.2.3"},
    AnswerCase{"other_2xx", A::Reply("HTTP/1.1 202 Accepted\r\nContent-Length: 2\r\n\r\nok"), Outcome::Body, "ok"},
    AnswerCase{"interim_100_skipped",
               A::Reply("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\n5.6."),
               Outcome::Body, "5.6."},
    AnswerCase{"error_page_with_200_is_an_address",
               A::Reply("HTTP/1.1 200 OK\r\nContent-Length: 14\r\n\r\n<html>x</html>"), Outcome::Body,
               "<html>x</html>"},
    AnswerCase{"ok_with_a_large_cookie",
               A::Reply("HTTP/1.1 200 OK\r\nSet-Cookie: s=" + std::string(40000, 'c') +
                        "\r\nContent-Length: 7\r\n\r\n1.2.3.4"),
               Outcome::Body, "1.2.3.4"},
    AnswerCase{"gbk_body_untouched", A::Reply("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\n\xd5\xc5\xc8\xfd"),
               Outcome::Body, "\xd5\xc5\xc8\xfd"}),
    [](const auto& info) { return std::string(info.param.description); });

// Three ways to an empty body: status 204, Content-Length 0, and no length with the connection
// closed right after the head.
INSTANTIATE_TEST_SUITE_P(EmptyBody, AnswerTest, ::testing::Values(
    AnswerCase{"no_content_204", A::Reply("HTTP/1.1 204 No Content\r\n\r\n"), Outcome::Body, ""},
    AnswerCase{"length_zero", A::Reply("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"), Outcome::Body, ""},
    AnswerCase{"close_without_body", A::Reply("HTTP/1.1 200 OK\r\n\r\n"), Outcome::Body, ""}),
    [](const auto& info) { return std::string(info.param.description); });

// Protocol errors: redirects and 304, a Location header even on 200, 4xx and 5xx statuses, a first
// line that is not a status line, a header block longer than kHeaderLimit, and bodies past the
// body bound, whether declared as 2000000 bytes or sent endlessly.
INSTANTIATE_TEST_SUITE_P(ProtocolErrors, AnswerTest, ::testing::Values(
    AnswerCase{"moved_301", A::Reply("HTTP/1.1 301 Moved\r\nLocation: http://elsewhere/\r\nContent-Length: 0\r\n\r\n"),
               Outcome::Protocol, ""},
    AnswerCase{"not_modified_304", A::Reply("HTTP/1.1 304 Not Modified\r\n\r\n"), Outcome::Protocol, ""},
    AnswerCase{"location_on_200", A::Reply("HTTP/1.1 200 OK\r\nLocation: /x\r\nContent-Length: 7\r\n\r\n1.2.3.4"),
               Outcome::Protocol, ""},
    AnswerCase{"unauthorized_401", A::Reply("HTTP/1.1 401 Unauthorized\r\nContent-Length: 3\r\n\r\nno!"),
               Outcome::Protocol, ""},
    AnswerCase{"not_found_404", A::Reply("HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found"),
               Outcome::Protocol, ""},
    AnswerCase{"server_error_500", A::Reply("HTTP/1.1 500 Internal Server Error\r\n\r\noops"), Outcome::Protocol, ""},
    AnswerCase{"garbage_instead_of_status", A::Reply("hello there\r\n\r\n"), Outcome::Protocol, ""},
    AnswerCase{"headers_over_the_limit",
               A::Reply("HTTP/1.1 200 OK\r\nX: " + std::string(kHeaderLimit, 'h') + "\r\n\r\n"), Outcome::Protocol,
               ""},
    AnswerCase{"body_over_the_limit",
               A::Reply("HTTP/1.1 200 OK\r\nContent-Length: 2000000\r\n\r\n" + std::string(2000000, 'x')),
               Outcome::Protocol, ""},
    // Ended by the body bound long before the time bound would end them as socket errors.
    AnswerCase{"endless_chunked_body",
               A::Endless("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n",
                          "400\r\n" + std::string(0x400, 'x') + "\r\n"),
               Outcome::Protocol, ""},
    AnswerCase{"endless_body_to_the_close", A::Endless("HTTP/1.1 200 OK\r\n\r\n", std::string(1000, 'x')),
               Outcome::Protocol, ""}),
    [](const auto& info) { return std::string(info.param.description); });

// A close or a reset before a complete head arrives is a socket error, not a protocol error, even
// when part of a header line has arrived.
INSTANTIATE_TEST_SUITE_P(SocketErrors, AnswerTest, ::testing::Values(
    AnswerCase{"close_before_headers", A::Reply(""), Outcome::Socket, ""},
    AnswerCase{"close_inside_headers", A::Reply("HTTP/1.1 200 OK\r\nContent-Le"), Outcome::Socket, ""},
    AnswerCase{"reset_before_headers", A::ReplyThenReset(""), Outcome::Socket, ""}),
    [](const auto& info) { return std::string(info.param.description); });

// Silence keeps the connection open without answering, so only the 300 ms TimeLimit ends the
// exchange; the server still records the one request.
TEST(HttpClientTest, ANeverAnsweringServerTimesOutAsASocketError) {
  ScriptedServer server({ScriptedAnswer::Silence()});
  HttpClient client = UpdateClient();
  client.TimeLimit = std::chrono::milliseconds(300);
  EXPECT_THROW(FetchText(client, server.Address("/lo.php?user=a")), SocketError);
  EXPECT_EQ(server.Requests().size(), 1u);
}

using Clock = std::chrono::steady_clock;

// Elapsed seconds since start, read from the steady clock so that wall-clock changes cannot skew
// the bounds below.
double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Every read gets a byte within a second: only a bound on the whole exchange ends it.
TEST(HttpClientTest, ABodyDrippingAByteASecondTimesOutAsASocketError) {
  // Sixty body bytes at one per second need about a minute, while TimeLimit is 2.5 s. The 10 s
  // bound leaves slack for slow machines and still separates a bound on the whole exchange from a
  // per-read one.
  ScriptedServer server({ScriptedAnswer::Drip("HTTP/1.1 200 OK\r\nContent-Length: 60\r\n\r\n", std::string(60, '1'),
                                              std::chrono::milliseconds(1000))});
  HttpClient client = UpdateClient();
  client.TimeLimit = std::chrono::milliseconds(2500);
  const auto start = Clock::now();
  EXPECT_THROW(FetchText(client, server.Address("/lo.php?user=a")), SocketError);
  EXPECT_LT(SecondsSince(start), 10.0);
}

// A look-up that never comes back, on a thread the exchange can leave behind.
NameLookup SlowLookup(std::chrono::milliseconds delay, std::shared_ptr<std::atomic<int>> calls) {
  // Counts each call in the shared counter, sleeps for delay, then returns one IPv4 endpoint on
  // the requested port, parsed with std::stoi.
  return [delay, calls](const std::string&, const std::string& port) {
    ++*calls;
    std::this_thread::sleep_for(delay);
    return std::vector<Ipv4Endpoint>{{0x7F000001u, static_cast<std::uint16_t>(std::stoi(port))}};
  };
}

// The look-up sleeps 30 s against a 300 ms limit. Returning within 5 s shows that the exchange
// gives up while the look-up is still sleeping.
TEST(HttpClientTest, AHangingNameLookUpEndsWithinTheTimeLimit) {
  HttpClient client = UpdateClient();
  client.TimeLimit = std::chrono::milliseconds(300);
  client.Lookup = SlowLookup(std::chrono::seconds(30), std::make_shared<std::atomic<int>>(0));
  const auto start = Clock::now();
  EXPECT_THROW(FetchText(client, "http://hanging-resolver.test:8053/lo.php?user=a"), SocketError);
  EXPECT_LT(SecondsSince(start), 5.0);
}

// The look-up's time counts against the exchange's bound, not before it.
TEST(HttpClientTest, TheTimeLimitCoversTheLookUpAndTheAnswerTogether) {
  // The look-up takes 3 s of the 4 s limit, and the server never answers. If the limit started
  // only after the look-up, the throw would come near 7 s, so the 6 s bound tells the two apart.
  // The one recorded request shows the connection was still made after the slow look-up.
  ScriptedServer server({ScriptedAnswer::Silence()});
  HttpClient client = UpdateClient();
  client.TimeLimit = std::chrono::milliseconds(4000);
  client.Lookup = SlowLookup(std::chrono::milliseconds(3000), std::make_shared<std::atomic<int>>(0));
  const auto start = Clock::now();
  EXPECT_THROW(FetchText(client, "http://slow-resolver.test:" + std::to_string(server.Port()) + "/lo.php?user=a"),
               SocketError);
  EXPECT_LT(SecondsSince(start), 6.0);
  EXPECT_EQ(server.Requests().size(), 1u);
}

// A resolver that hangs holds one thread, not one per exchange.
TEST(HttpClientTest, ExchangesWithAHostStillBeingLookedUpWaitForTheSameLookUp) {
  // One counter is shared by three clients, each with its own SlowLookup for the same host. A
  // count of 1 means the second and third exchanges found the first look-up still running and
  // waited on it instead of calling their own Lookup.
  const auto calls = std::make_shared<std::atomic<int>>(0);
  for (int exchange = 0; exchange < 3; ++exchange) {
    HttpClient client = UpdateClient();
    client.TimeLimit = std::chrono::milliseconds(200);
    client.Lookup = SlowLookup(std::chrono::seconds(30), calls);
    EXPECT_THROW(FetchText(client, "http://stuck-resolver.test/lo.php?user=a"), SocketError);
  }
  EXPECT_EQ(calls->load(), 1);
}

// Whether the system resolves `name` to both an IPv4 and an IPv6 loopback address.
bool ResolvesToBothFamilies(const std::string& name) {
  boost::asio::io_context io;
  boost::asio::ip::tcp::resolver resolver(io);
  boost::system::error_code error;
  // Port "80" only gives the resolver a service to resolve. The error_code overload keeps a failed
  // look-up from throwing, and the function then returns false.
  const auto results = resolver.resolve(name, "80", error);
  std::set<std::string> addresses;
  for (const auto& entry : results) addresses.insert(entry.endpoint().address().to_string());
  return !error && addresses.count("127.0.0.1") && addresses.count("::1");
}

// Windows resolves "localhost" to both itself; elsewhere the hosts file decides. The
// http_client_dual_stack test lends the resolver a hosts file that lists both, and says so
// through TARNWICK_DUAL_STACK_HOSTS, so there the case runs whatever the machine's own file says.
TEST(HttpClientTest, AHostWithIpv4AndIpv6AddressesIsReachedOverIpv4) {
  // Without both addresses the case cannot show which family the client picks. It fails when the
  // environment variable says a hosts file listing both was supplied, and skips otherwise.
  if (!ResolvesToBothFamilies("localhost")) {
    if (std::getenv("TARNWICK_DUAL_STACK_HOSTS")) FAIL() << "the lent hosts file did not reach the resolver";
    GTEST_SKIP() << "this system resolves localhost to no pair of ::1 and 127.0.0.1";
  }
  ScriptedServer over_ipv4({ScriptedAnswer::Reply("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nipv4")});
  std::unique_ptr<ScriptedServer> over_ipv6;
  // A second server listens on ::1 at the IPv4 server's port, so both addresses resolved for
  // localhost reach a listener and only the client's choice of family decides which body comes
  // back.
  ASSERT_NO_THROW(over_ipv6 = std::make_unique<ScriptedServer>(
                      std::vector{ScriptedAnswer::Reply("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nipv6")}, "::1",
                      over_ipv4.Port()))
      << "no IPv6 listener on the IPv4 server's port";
  HttpClient client = UpdateClient();
  EXPECT_EQ(FetchText(client, "http://localhost:" + std::to_string(over_ipv4.Port()) + "/lo.php?user=a"), "ipv4");
  // No request on the IPv6 listener shows that the client sent nothing over IPv6, not merely that
  // the IPv4 answer won.
  EXPECT_EQ(over_ipv6->Requests().size(), 0u);
}

TEST(HttpClientTest, ARefusedConnectionIsASocketError) {
  HttpClient client = UpdateClient();
  // A local port with no listener, so the connect attempt is refused.
  const std::string address = "http://127.0.0.1:" + std::to_string(UnusedLocalPort()) + "/lo.php?user=a";
  EXPECT_THROW(FetchText(client, address), SocketError);
}

TEST(HttpClientTest, AnUnresolvableHostIsASocketError) {
  HttpClient client = UpdateClient();
  // The .invalid top-level name is reserved never to resolve, so the name look-up itself fails.
  EXPECT_THROW(FetchText(client, "http://no-such-host.invalid/lo.php?user=a"), SocketError);
}

// A fixed local time passed to both address builders, so the str value in the expected target
// never changes between runs.
constexpr LocalTime kThirdOfJanuary{2026, 1, 3, 9, 5, 7};

// One login or quit request: user is given to the address builder, and user_on_wire is what the
// server must receive.
struct WireCase {
  const char* description;
  bool quit;
  std::string user;
  std::string user_on_wire;  // the query's user value as sent, up to where the request is cut
  bool cut;                  // a "#" in the name: nothing after it reaches the server
};

void PrintTo(const WireCase& c, std::ostream* os) { *os << c.description; }

class WireTest : public ::testing::TestWithParam<WireCase> {};

TEST_P(WireTest, PutsExactlyTheSpecifiedRequestOnTheWire) {
  const WireCase& c = GetParam();
  ScriptedServer server({ScriptedAnswer::Reply("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok")});
  const std::string script = server.Address("/lo.php?");
  // Both builders append their query to the script address. The password "pw" and the fixed time
  // yield the pass and str values that the expected target spells out.
  const std::string address = c.quit ? BuildQuitAddress(script, c.user, "pw", kThirdOfJanuary)
                                     : BuildLoginAddress(script, c.user, "pw", kThirdOfJanuary);
  HttpClient client = UpdateClient();
  EXPECT_EQ(FetchText(client, address), "ok");

  // Spelled out in full, so the check fixes the parameter order: user, pass, c=md5, q=quit for a
  // quit only, then ver and str.
  std::string target = "/lo.php?user=" + c.user_on_wire;
  // For a cut user the expected target stops at the user's value, with no further parameters.
  if (!c.cut) {
    target += "&pass=8fe4c11451281c094a6578e6ddbf5eed";
    target += c.quit ? "&c=md5&q=quit&ver=1.7.1&str=260103090507" : "&c=md5&ver=1.7.1&str=260103090507";
  }
  ASSERT_EQ(server.Requests().size(), 1u);
  // Compares the whole head byte for byte, so any header that is added, dropped, reordered or
  // re-cased fails here.
  EXPECT_EQ(server.Requests()[0], ExpectedHead(target, server.Port()));
}

// User names go on the wire unescaped: spaces, "&", "=" and "?" stay as given, and non-ASCII bytes
// pass through, including a pair whose second byte is 0x5C. A lone backslash after ASCII becomes
// "/", and "#" ends the request target.
INSTANTIATE_TEST_SUITE_P(Requests, WireTest, ::testing::Values(
    WireCase{"login", false, "alice", "alice", false},
    WireCase{"quit", true, "alice", "alice", false},
    WireCase{"empty_user", false, "", "", false},
    WireCase{"spaces_and_reserved", false, "a b&c=d?e", "a b&c=d?e", false},
    WireCase{"gbk_user", false, "\xd5\xc5\xc8\xfd", "\xd5\xc5\xc8\xfd", false},
    WireCase{"gbk_trail_byte_0x5c", false, "\x95\x5c", "\x95\x5c", false},
    WireCase{"backslash", false, "dom\\alice", "dom/alice", false},
    WireCase{"hash_cuts_everything_after", false, "al#ice", "al", true}),
    [](const auto& info) { return std::string(info.param.description); });

// Two clients in turn each receive one of the server's two answers, in order, and the server
// records two requests, one for each client.
TEST(HttpClientTest, EveryExchangeOpensItsOwnConnection) {
  ScriptedServer server({ScriptedAnswer::Reply("HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\na"),
                         ScriptedAnswer::Reply("HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\nb")});
  HttpClient first = UpdateClient();
  EXPECT_EQ(FetchText(first, server.Address("/lo.php?1")), "a");
  HttpClient second = UpdateClient();
  EXPECT_EQ(FetchText(second, server.Address("/lo.php?2")), "b");
  EXPECT_EQ(server.Requests().size(), 2u);
}

}  // namespace
