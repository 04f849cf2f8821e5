/*
 * Runs a sign-in through the user's browser and waits for the answer on a local listener. Each run
 * opens the listener, builds a page address from its port and a random state, and opens that page;
 * readReturn then decides which incoming request is the real return. A return, a listener failure,
 * the time limit and a cancel all end in finish, which lets the first one win and reports it
 * through `done`. `run_` holds the current run, and starting another cancels it first.
 */
#include "state/account/DesktopBrowserSignIn.h"

#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrlQuery>

#include "net/ConstantTimeEquals.h"
#include "net/LoopbackListener.h"
#include "platform/OpenCommand.h"

namespace nolvex {

namespace {

constexpr int kBrowserStateDigits = 32;
constexpr qsizetype kLongestBrowserCode = 512;

LoopbackReply browserClosingReply(bool signedIn) {
  LoopbackReply reply;
  reply.status = 200;
  reply.contentType = "text/html; charset=utf-8";
  reply.headers = {{"cache-control", "no-store"}};
  reply.body = DesktopBrowserSignIn::closingPage(signedIn);
  return reply;
}

}  // namespace

// One sign-in attempt. The object's `run_` owns it while the callbacks hold weak pointers, so a
// late one finds nothing or a finished run. The listener and timer are children of the sign-in
// object, hence the QPointers.
struct DesktopBrowserSignIn::Run {
  Done done;
  QPointer<LoopbackListener> listener;
  QPointer<QTimer> limit;
  QUrl page;
  bool finished = false;
};

DesktopBrowserSignIn::DesktopBrowserSignIn(std::shared_ptr<OpenCommand> opener,
                                           std::chrono::milliseconds limit, QObject* parent)
    : QObject(parent), opener_(std::move(opener)), limit_(limit) {}

DesktopBrowserSignIn::~DesktopBrowserSignIn() {
  if (run_) {
    // Clearing the callback first lets finish release the listener and timer without calling out
    // of an object being destroyed.
    run_->done = nullptr;
    finish(run_, BrowserReturn::failed(BrowserSignInFailure::cancelled));
  }
}

void DesktopBrowserSignIn::run(const PageBuilder& pageFor, Done done) {
  // The earlier run reports `cancelled` before the new one takes any field.
  cancel();
  auto run = std::make_shared<Run>();
  run->done = std::move(done);
  const QString state = newState();
  std::weak_ptr<Run> weak = run;
  auto* listener = new LoopbackListener(
      [this, weak, state](const LoopbackRequest& request) -> LoopbackReply {
        const std::shared_ptr<Run> current = weak.lock();
        if (!current || !current->listener) return {};
        const std::optional<BrowserReturn> returned =
            readReturn(QUrl::fromEncoded(request.target), state, request.host, request.hostPort,
                       current->listener->port());
        // A request that is not this run's return leaves the run waiting, so a stray one cannot
        // end the sign-in.
        if (!returned) return {};
        // The page goes out first; the run ends once the reply is on its way.
        QTimer::singleShot(0, this, [this, weak, result = *returned] {
          if (const auto pending = weak.lock()) finish(pending, result);
        });
        return browserClosingReply(returned->code.has_value());
      },
      this);
  // `run_` is not set yet, so finish is not needed: the listener is deleted and the failure
  // reported directly.
  if (!listener->listen()) {
    delete listener;
    run->done(BrowserReturn::failed(BrowserSignInFailure::unreachable));
    return;
  }
  run->listener = listener;
  run_ = run;
  connect(listener, &LoopbackListener::failed, this, [this, weak] {
    if (const auto pending = weak.lock())
      finish(pending, BrowserReturn::failed(BrowserSignInFailure::unreachable));
  });
  auto* timer = new QTimer(this);
  timer->setSingleShot(true);
  connect(timer, &QTimer::timeout, this, [this, weak] {
    if (const auto pending = weak.lock())
      finish(pending, BrowserReturn::failed(BrowserSignInFailure::timedOut));
  });
  run->limit = timer;
  timer->start(limit_);

  // The page can be built only now, because it carries the port the listener is using.
  run->page = pageFor(listener->port(), state);
  // A page that cannot be shown ends the run at once instead of leaving the user to wait for the
  // time limit.
  if (!run->page.isValid() || !opener_ || !opener_->open(run->page)) {
    finish(run, BrowserReturn::failed(BrowserSignInFailure::unreachable));
  }
}

void DesktopBrowserSignIn::cancel() {
  if (run_) finish(run_, BrowserReturn::failed(BrowserSignInFailure::cancelled));
}

// Opens the same page again with the same state and port; the time limit keeps running from the
// first start.
void DesktopBrowserSignIn::reopen() {
  if (run_ && !run_->finished && opener_) opener_->open(run_->page);
}

// The run is taken by value on purpose: callers pass `run_` itself, and resetting that below would
// otherwise destroy the run while it is still in use.
void DesktopBrowserSignIn::finish(std::shared_ptr<Run> run, const BrowserReturn& result) {
  if (run->finished) return;
  // Set before anything else so that a second ending, for example a time-out after a cancel,
  // returns at the check above.
  run->finished = true;
  if (run->limit) {
    run->limit->stop();
    // Deleted later rather than now, because this may be running inside the timer's or the
    // listener's own signal.
    run->limit->deleteLater();
  }
  if (run->listener) {
    run->listener->close();
    run->listener->deleteLater();
  }
  // A newer run may already have taken the fields; they are its own then.
  if (run_ == run) run_.reset();
  // Comes last, when `run_` is already free, so the callback may start a new run straight away.
  if (run->done) run->done(result);
}

QString DesktopBrowserSignIn::newState() {
  static constexpr char kHexDigits[] = "0123456789abcdef";
  QString state;
  state.reserve(kBrowserStateDigits);
  for (int i = 0; i < kBrowserStateDigits; ++i) {
    // Each digit carries 4 random bits from the system's generator, 128 bits over the 32 digits.
    state.append(QLatin1Char(kHexDigits[QRandomGenerator::system()->bounded(16)]));
  }
  return state;
}

// None means "not our return, keep waiting"; a failure means the browser did come back, but
// without a usable code.
std::optional<BrowserReturn> DesktopBrowserSignIn::readReturn(const QUrl& requestUrl,
                                                              const QString& expectedState,
                                                              const QString& host, int hostPort,
                                                              int listenerPort) {
  constexpr int kPortWithoutHostPort = 80;
  if (host != QLatin1String("127.0.0.1")) return std::nullopt;
  if ((hostPort == -1 ? kPortWithoutHostPort : hostPort) != listenerPort) return std::nullopt;
  const QString path = requestUrl.path(QUrl::FullyEncoded);
  // Browsers also ask for things like /favicon.ico on their own; such paths must not count as the
  // return.
  if (!path.isEmpty() && path != QLatin1String("/")) return std::nullopt;
  const QUrlQuery query(requestUrl);
  const bool hasCode = query.hasQueryItem(QStringLiteral("code"));
  if (!hasCode && !query.hasQueryItem(QStringLiteral("error"))) return std::nullopt;
  const QString state = query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
  // The state is compared before the code or error is acted on, so a request with another state
  // cannot even make the run fail.
  if (!constantTimeEquals(state, expectedState)) return std::nullopt;
  // Reached only with an "error" item; when both items are present, the code is used.
  if (!hasCode) return BrowserReturn::failed(BrowserSignInFailure::refused);
  const QString code = query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
  // A code of 512 characters is accepted, one of 513 is refused.
  if (code.isEmpty() || code.size() > kLongestBrowserCode) {
    return BrowserReturn::failed(BrowserSignInFailure::refused);
  }
  return BrowserReturn::of(code);
}

// Only fixed texts go into the page; text taken from the request would need HTML escaping first.
QByteArray DesktopBrowserSignIn::closingPage(bool signedIn) {
  const QByteArray headline = signedIn ? "You are signed in." : "That did not finish.";
  const QByteArray line = signedIn ? "Go back to Nolvex. You can close this tab."
                                   : "Go back to Nolvex and try again. You can close this tab.";
  return "<!DOCTYPE html>\n"
         "<html lang=\"en\"><head><meta charset=\"utf-8\">"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
         "<title>Nolvex</title><style>"
         "html,body{height:100%;margin:0}"
         "body{display:flex;align-items:center;justify-content:center;background:#111214;"
         "color:#e8e8ea;font:16px system-ui,sans-serif;text-align:center}"
         "h1{font-size:1.4rem;font-weight:600;margin:0 0 .6rem}p{margin:0;color:#a9abb2}"
         "</style></head><body><main><h1>" +
         headline + "</h1><p>" + line + "</p></main></body></html>\n";
}

}  // namespace nolvex
