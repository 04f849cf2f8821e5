#pragma once
// Keeps the stored account in step with the live sign-in: adopts the gateway's signed-in account
// over a stored one of another id, and runs the platform's sign-in hooks once after start.

#include <QObject>
#include <QPointer>
#include <chrono>
#include <memory>

namespace nolvex {

class Container;
class PendingTimer;

class AccountSyncDriver final : public QObject {
  Q_OBJECT

 public:
  // How long after start a user still signed out is offered a sign-in prompt.
  static constexpr std::chrono::seconds kOfferDelay{90};

  // Listens at once; the platform hooks run after the first frame.
  AccountSyncDriver(Container& container, QObject* parent);
  ~AccountSyncDriver() override;

 private:
  void afterFirstFrame();
  void offerSignIn();
  void adopt();

  QPointer<Container> container_;
  std::unique_ptr<PendingTimer> offerTimer_;
  // True while an adoption is being written; a change arriving meanwhile is dropped.
  bool adopting_ = false;
};

}  // namespace nolvex
