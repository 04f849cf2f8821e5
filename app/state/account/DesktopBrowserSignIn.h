#pragma once
// One sign-in through the user's web browser: a loopback listener, the sign-in page opened with
// its port and a fresh state, and the one-time code the browser brings back.

#include <QByteArray>
#include <QObject>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "state/account/BrowserReturn.h"

namespace nolvex {

class LoopbackListener;
class OpenCommand;

class DesktopBrowserSignIn final : public QObject {
 public:
  // The page to open for the listener's port and the run's state.
  using PageBuilder = std::function<QUrl(quint16 port, const QString& state)>;
  using Done = std::function<void(BrowserReturn)>;

  DesktopBrowserSignIn(std::shared_ptr<OpenCommand> opener, std::chrono::milliseconds limit,
                       QObject* parent = nullptr);
  ~DesktopBrowserSignIn() override;

  // Runs one sign-in; a run still waiting ends with `cancelled` first. `done` is called once, on
  // the main event loop (at once when the listener cannot be opened).
  void run(const PageBuilder& pageFor, Done done);
  // Ends a waiting run with `cancelled`; nothing otherwise.
  void cancel();
  // Opens the waiting run's page again; nothing without a run. Errors are ignored.
  void reopen();
  bool isWaiting() const { return run_ != nullptr; }

  // 32 lower-case hexadecimal digits from the system's secure random source.
  static QString newState();
  // The return a request carries, or none when it is not a return of this run: the Host header
  // must name exactly 127.0.0.1 with the listener's port (no port means 80), the path must be
  // "/" or empty, the query must hold "code" or "error", and its "state" must equal the expected
  // one, compared in constant time. A missing, empty or over-long code is `refused`.
  static std::optional<BrowserReturn> readReturn(const QUrl& requestUrl,
                                                 const QString& expectedState, const QString& host,
                                                 int hostPort, int listenerPort);
  // The page the browser shows after a return.
  static QByteArray closingPage(bool signedIn);

 private:
  struct Run;
  void finish(std::shared_ptr<Run> run, const BrowserReturn& result);

  std::shared_ptr<OpenCommand> opener_;
  std::chrono::milliseconds limit_;
  // The run in progress: its listener, pending result and page.
  std::shared_ptr<Run> run_;
};

}  // namespace nolvex
