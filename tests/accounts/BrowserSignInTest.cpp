/*
 * Drives the browser sign-in over real loopback connections: the opener records the page address,
 * and the test takes the port and state from it and sends the return request a browser would make.
 * A run ends with one result, which may be a code, a refusal, a cancel, a timeout or a browser
 * that did not start. Requests that do not belong to the run get 404 and leave it waiting. Tests
 * start a run before they use the port or state helpers, because both read the last opened
 * address.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QUrlQuery>
#include <chrono>
#include <memory>
#include <optional>

#include "state/account/DesktopBrowserSignIn.h"
#include "support/AppFixture.h"
#include "support/EventLoopWait.h"
#include "support/RawHttpClient.h"
#include "support/RecordingOpenCommand.h"

namespace nolvex::testing {
namespace {

using std::chrono::milliseconds;

// Five minutes, far longer than any test waits, so the limit cannot end a run that is meant to end
// some other way.
constexpr milliseconds kLongWait{300000};

// Builds the page address from the port and state that the run hands over. Putting both in the
// query lets the tests read them back.
QUrl testSignInPage(quint16 port, const QString& state) {
  QUrl page(QStringLiteral("https://accounts.nolvex.test/desktop-login/"));
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("port"), QString::number(port));
  query.addQueryItem(QStringLiteral("state"), state);
  page.setQuery(query);
  return page;
}

// One run of the browser sign-in, played by the test as the browser.
class BrowserSignIn : public AppFixture {
 protected:
  // Counts the callbacks as well as keeping the last result, so a run that answers twice can be
  // told from one that answers once.
  void start(milliseconds limit = kLongWait) {
    signIn_ = std::make_unique<DesktopBrowserSignIn>(opener_, limit);
    signIn_->run(testSignInPage, [this](BrowserReturn r) {
      ++finished_;
      result_ = r;
    });
  }
  quint16 port() const {
    // Takes the last address, so after a second run this is the port of the newer one.
    return QUrlQuery(opener_->opened.last()).queryItemValue("port").toUShort();
  }
  QString state() const { return QUrlQuery(opener_->opened.last()).queryItemValue("state"); }
  QByteArray hostHeader() const { return "127.0.0.1:" + QByteArray::number(port()); }

  // The reply to one request, sent as the browser would with the Host header given.
  RawReply visit(const QByteArray& target, const QByteArray& host) {
    RawHttpClient browser(port());
    EXPECT_TRUE(browser.connected());
    QByteArray request = "GET " + target + " HTTP/1.1\r\n";
    // An empty host leaves the header out altogether, which is how the case without a host is
    // made.
    if (!host.isEmpty()) request += "Host: " + host + "\r\n";
    const std::optional<RawReply> reply = browser.send(request + "\r\n");
    // No reply becomes a default one, so the caller's check of status or body fails instead of the
    // test crashing.
    return reply.value_or(RawReply{});
  }
  QByteArray returnTarget(const QByteArray& query) const { return "/?" + query; }
  bool settled() {
    return pumpUntil([this] { return finished_ > 0; }, 3000);
  }

  std::shared_ptr<RecordingOpenCommand> opener_ = std::make_shared<RecordingOpenCommand>();
  std::unique_ptr<DesktopBrowserSignIn> signIn_;
  int finished_ = 0;
  std::optional<BrowserReturn> result_;
};

TEST_F(BrowserSignIn, OpensThePageWithTheListenersPortAndAFreshState) {
  start();
  ASSERT_EQ(opener_->opened.size(), 1);
  EXPECT_EQ(opener_->opened.first().host(), "accounts.nolvex.test");
  EXPECT_GT(port(), 0);
  // 32 lowercase hex digits carry 128 bits.
  EXPECT_TRUE(QRegularExpression("^[0-9a-f]{32}$").match(state()).hasMatch())
      << state().toStdString();
  EXPECT_NE(DesktopBrowserSignIn::newState(), DesktopBrowserSignIn::newState());
  EXPECT_TRUE(signIn_->isWaiting());
}

TEST_F(BrowserSignIn, AValidReturnGetsTheClosingPageAndYieldsTheCode) {
  start();
  const RawReply reply = visit(returnTarget("code=abc&state=" + state().toLatin1()), hostHeader());
  EXPECT_EQ(reply.status, 200);
  // The return address holds the code, so the page asks the browser not to store it.
  EXPECT_EQ(reply.header("cache-control"), "no-store");
  EXPECT_EQ(reply.header("content-type"), "text/html; charset=utf-8");
  EXPECT_TRUE(reply.body.contains("You are signed in."));
  EXPECT_TRUE(reply.body.contains("<title>Nolvex</title>"));
  ASSERT_TRUE(settled());
  EXPECT_EQ(result_, BrowserReturn::of("abc"));
  EXPECT_FALSE(signIn_->isWaiting());
}

TEST_F(BrowserSignIn, StrayRequestsGet404AndTheRunKeepsWaiting) {
  start();
  const QByteArray s = state().toLatin1();
  const QByteArray good = hostHeader();
  // Picks a neighbouring port that is still valid: 65535 has no next one, so it becomes 1.
  const QByteArray otherPort = "127.0.0.1:" + QByteArray::number(port() == 65535 ? 1 : port() + 1);
  QByteArray lastChanged = s;
  // Changes only the last character and always to a different one, so the length stays right and a
  // check of the prefix alone would not be enough.
  lastChanged.back() = lastChanged.back() == 'a' ? 'b' : 'a';
  // The first four vary the Host header, the next two the path, and the rest the state or the
  // missing answer. Apart from the favicon request, each is close to a valid return.
  const struct {
    const char* name;
    QByteArray target;
    QByteArray host;
  } strays[] = {
      {"localhost", returnTarget("code=abc&state=" + s), "localhost:" + QByteArray::number(port())},
      {"another port", returnTarget("code=abc&state=" + s), otherPort},
      {"no port", returnTarget("code=abc&state=" + s), "127.0.0.1"},
      {"no host", returnTarget("code=abc&state=" + s), ""},
      {"path /x", "/x?code=abc&state=" + s, good},
      {"favicon", "/favicon.ico", good},
      {"last character", returnTarget("code=abc&state=" + lastChanged), good},
      {"one short", returnTarget("code=abc&state=" + s.chopped(1)), good},
      {"no state", returnTarget("code=abc"), good},
      {"neither code nor error", returnTarget("state=" + s), good},
  };
  for (const auto& stray : strays) {
    const RawReply reply = visit(stray.target, stray.host);
    EXPECT_EQ(reply.status, 404) << stray.name;
    EXPECT_TRUE(reply.body.isEmpty()) << stray.name;
  }
  // Runs pending events first, so that a result delivered late would be counted below.
  drainEvents();
  EXPECT_EQ(finished_, 0);
  EXPECT_TRUE(signIn_->isWaiting());
  // The same run still accepts the right return after ten strays, so none of them used up its
  // state.
  EXPECT_EQ(visit(returnTarget("code=ok&state=" + s), good).status, 200);
  ASSERT_TRUE(settled());
  EXPECT_EQ(result_, BrowserReturn::of("ok"));
}

TEST_F(BrowserSignIn, CodesUpTo512CharactersCountAndLongerOnesAreRefused) {
  start();
  // A code of exactly 512 characters is still accepted. The error sent along with it is ignored,
  // because a code takes precedence.
  const QByteArray longest(512, 'c');
  EXPECT_EQ(
      visit(returnTarget("code=" + longest + "&error=x&state=" + state().toLatin1()), hostHeader())
          .status,
      200);
  ASSERT_TRUE(settled());
  EXPECT_EQ(result_, BrowserReturn::of(QString::fromLatin1(longest)));

  // Without this reset settled() would be true at once from the first run, and the old result
  // would be compared.
  finished_ = 0;
  start();
  const RawReply refused = visit(
      returnTarget("code=" + QByteArray(513, 'c') + "&state=" + state().toLatin1()), hostHeader());
  // The state was right, so the browser gets a page with status 200 even though the run ends as
  // refused; 404 is kept for strays.
  EXPECT_EQ(refused.status, 200);
  EXPECT_TRUE(refused.body.contains("That did not finish."));
  ASSERT_TRUE(settled());
  EXPECT_EQ(result_, BrowserReturn::failed(BrowserSignInFailure::refused));
}

TEST_F(BrowserSignIn, AnErrorWithoutACodeIsRefused) {
  // Any error with the right state ends the run, and the page tells the user to try again.
  start();
  const RawReply reply =
      visit(returnTarget("error=access_denied&state=" + state().toLatin1()), hostHeader());
  EXPECT_TRUE(reply.body.contains("Go back to Nolvex and try again."));
  ASSERT_TRUE(settled());
  EXPECT_EQ(result_, BrowserReturn::failed(BrowserSignInFailure::refused));
}

TEST_F(BrowserSignIn, OnlyTheFirstOfTwoReturnsCounts) {
  start();
  const QByteArray s = state().toLatin1();
  RawHttpClient first(port());
  RawHttpClient second(port());
  ASSERT_TRUE(first.connected() && second.connected());
  const QByteArray host = "Host: " + hostHeader() + "\r\n\r\n";
  // Both requests are written before either reply is read, so the two returns are in flight
  // together.
  first.write("GET /?code=one&state=" + s + " HTTP/1.1\r\n" + host);
  second.write("GET /?code=two&state=" + s + " HTTP/1.1\r\n" + host);
  const std::optional<RawReply> one = first.nextReply();
  ASSERT_TRUE(one);
  EXPECT_EQ(one->status, 200);
  // The second either got the page as well or found the run already closed.
  if (const std::optional<RawReply> two = second.nextReply()) {
    EXPECT_EQ(two->status, 200);
    EXPECT_TRUE(two->body.contains("You are signed in."));
  }
  // Which of the two wins is not fixed, so the checks below ask for one callback and accept either
  // code.
  ASSERT_TRUE(settled());
  drainEvents();
  EXPECT_EQ(finished_, 1);
  EXPECT_TRUE(result_ == BrowserReturn::of("one") || result_ == BrowserReturn::of("two"));
}

TEST_F(BrowserSignIn, ANewRunCancelsTheOldAndClosesItsPort) {
  start();
  const quint16 firstPort = port();
  std::optional<BrowserReturn> second;
  signIn_->run(testSignInPage, [&](BrowserReturn r) { second = r; });
  // The old run is told inside the call to run(), before the event loop turns.
  EXPECT_EQ(result_, BrowserReturn::failed(BrowserSignInFailure::cancelled));
  drainEvents();
  // The old port must refuse connections, or a late return for the cancelled run could still be
  // answered.
  EXPECT_FALSE(RawHttpClient(firstPort).connected());
  ASSERT_NE(port(), firstPort);
  EXPECT_TRUE(RawHttpClient(port()).connected());
  EXPECT_TRUE(signIn_->isWaiting());
  EXPECT_EQ(visit(returnTarget("code=two&state=" + state().toLatin1()), hostHeader()).status, 200);
  ASSERT_TRUE(pumpUntil([&] { return second.has_value(); }, 3000));
  EXPECT_EQ(second, BrowserReturn::of("two"));
}

TEST_F(BrowserSignIn, CancelEndsAWaitingRunOnce) {
  start();
  signIn_->cancel();
  // The second cancel finds no waiting run and must not call back again.
  signIn_->cancel();
  EXPECT_EQ(finished_, 1);
  EXPECT_EQ(result_, BrowserReturn::failed(BrowserSignInFailure::cancelled));
}

TEST_F(BrowserSignIn, NoReturnWithinTheLimitTimesOutAndClosesThePort) {
  start(milliseconds(1000));
  // The port is noted while the run is live and tried again once the limit of one second has
  // passed.
  const quint16 listened = port();
  ASSERT_TRUE(settled());
  EXPECT_EQ(result_, BrowserReturn::failed(BrowserSignInFailure::timedOut));
  drainEvents();
  EXPECT_FALSE(RawHttpClient(listened).connected());
}

TEST_F(BrowserSignIn, ReopenOpensTheSamePageOnlyWhileWaiting) {
  start();
  signIn_->reopen();
  ASSERT_EQ(opener_->opened.size(), 2);
  // The address is equal as a whole, so the port and state are those of the waiting run and a
  // return from either tab fits.
  EXPECT_EQ(opener_->opened[1], opener_->opened[0]);
  signIn_->cancel();
  signIn_->reopen();
  EXPECT_EQ(opener_->opened.size(), 2);
}

TEST_F(BrowserSignIn, ABrowserThatCannotStartIsUnreachable) {
  // The opener still records the address when it does not start, which is why port() can be used
  // below.
  opener_->starts = false;
  start();
  // The failure comes before run() returns, so there is no wait here.
  ASSERT_EQ(finished_, 1);
  EXPECT_EQ(result_, BrowserReturn::failed(BrowserSignInFailure::unreachable));
  drainEvents();
  EXPECT_FALSE(RawHttpClient(port()).connected());
}

}  // namespace
}  // namespace nolvex::testing
