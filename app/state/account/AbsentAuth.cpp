/*
 * Answers every account request on the spot, without any network or stored state. Requests that
 * report a failure or a result say `offline`, the verification check says false, and signing out
 * just completes. Each callback runs before the method returns, so callers must be ready for that.
 */
#include "state/account/AbsentAuth.h"

namespace nolvex {

namespace {

// An empty callback is allowed and skipped; calling an empty std::function would throw.
void answerOffline(const AuthGateway::FailureDone& done) {
  if (done) done(AuthFailure::offline);
}

void answerOfflineResult(const AuthGateway::ResultDone& done) {
  if (done) done(AuthResult::failed(AuthFailure::offline));
}

}  // namespace

// The sink gets one signed-out state and the stream ends, since the state cannot change here.
GatewayStream AbsentAuth::changes(GatewaySink<AuthState> sink) {
  return deliverOnceAndEnd<AuthState>(sink, SignedOut{});
}

void AbsentAuth::signIn(const QString&, const QString&, ResultDone done) {
  answerOfflineResult(done);
}

void AbsentAuth::signUp(const QString&, const QString&, ResultDone done) {
  answerOfflineResult(done);
}

void AbsentAuth::signInWithGoogle(ResultDone done) {
  answerOfflineResult(done);
}

void AbsentAuth::sendVerificationEmail(FailureDone done) {
  answerOffline(done);
}

void AbsentAuth::refreshEmailVerified(FlagDone done) {
  if (done) done(false);
}

void AbsentAuth::changePassword(const QString&, const QString&, FailureDone done) {
  answerOffline(done);
}

void AbsentAuth::sendPasswordReset(const QString&, FailureDone done) {
  answerOffline(done);
}

void AbsentAuth::setDisplayName(const QString&, FailureDone done) {
  answerOffline(done);
}

void AbsentAuth::confirmIdentity(const QString&, FailureDone done) {
  answerOffline(done);
}

void AbsentAuth::deleteAccount(FailureDone done) {
  answerOffline(done);
}

// Nobody is signed in, so signing out has nothing to undo and counts as done.
void AbsentAuth::signOut(std::function<void()> done) {
  if (done) done();
}

}  // namespace nolvex
