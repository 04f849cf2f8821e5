/*
 * Runs each keyring operation as an asynchronous job and keeps a session copy of secrets the
 * keyring refused. read looks at the session copy before the keyring, so write and remove must
 * clear that copy or an outdated secret would be answered. Callbacks normally come later, from the
 * job's finished signal.
 */
#include "platform/KeychainCredentialStore.h"

#include <qt6keychain/keychain.h>

namespace nolvex {

namespace {

QString errorOf(const QKeychain::Job& job) {
  return job.errorString().isEmpty() ? QStringLiteral("credential store error %1").arg(job.error())
                                     : job.errorString();
}

template <class JobType, class Finished>
void startJob(JobType* job, const QString& account, Finished finished) {
  job->setAutoDelete(true);
  // Makes the job fail when no keyring is reachable instead of storing the secret in plain text.
  job->setInsecureFallback(false);
  job->setKey(account);
  // Connected before start so that the result cannot be missed; the job deletes itself afterwards.
  QObject::connect(job, &QKeychain::Job::finished, job,
                   [finished = std::move(finished)](QKeychain::Job* done) {
                     finished(*static_cast<JobType*>(done));
                   });
  job->start();
}

}  // namespace

KeychainCredentialStore::KeychainCredentialStore()
    : session_(std::make_shared<MemoryCredentialStore>()) {}

void KeychainCredentialStore::write(const QString& service, const QString& account,
                                    const QString& secret, Done done) {
  auto* job = new QKeychain::WritePasswordJob(service);
  job->setTextData(secret);
  // The callback holds its own share of the session store, so it still works if this object is
  // destroyed before the job finishes.
  startJob(job, account,
           [session = session_, service, account, secret,
            done = std::move(done)](const QKeychain::WritePasswordJob& finished) {
             if (finished.error() == QKeychain::NoError) {
               session->remove(service, account, {});
               if (done) done(Status::success());
               return;
             }
             session->write(service, account, secret, {});
             if (done)
               done(Status::failure(QStringLiteral("kept for this session only — ") +
                                    errorOf(finished)));
           });
}

void KeychainCredentialStore::read(const QString& service, const QString& account, ReadDone done) {
  // Here done runs before read returns, unlike on the keyring path.
  if (auto kept = session_->find(service, account)) {
    if (done) done(Result<std::optional<QString>>::success(kept));
    return;
  }
  startJob(new QKeychain::ReadPasswordJob(service), account,
           [done = std::move(done)](const QKeychain::ReadPasswordJob& finished) {
             if (!done) return;
             switch (finished.error()) {
               case QKeychain::NoError:
                 done(Result<std::optional<QString>>::success(finished.textData()));
                 break;
               // A missing entry is a successful read without a value, which callers can tell from
               // a keyring that failed.
               case QKeychain::EntryNotFound:
                 done(Result<std::optional<QString>>::success(std::nullopt));
                 break;
               default:
                 done(Result<std::optional<QString>>::failure(errorOf(finished)));
             }
           });
}

void KeychainCredentialStore::remove(const QString& service, const QString& account, Done done) {
  session_->remove(service, account, {});
  startJob(new QKeychain::DeletePasswordJob(service), account,
           [done = std::move(done)](const QKeychain::DeletePasswordJob& finished) {
             if (!done) return;
             const auto error = finished.error();
             // An entry that was not there counts as removed, so removing twice succeeds.
             done(error == QKeychain::NoError || error == QKeychain::EntryNotFound
                      ? Status::success()
                      : Status::failure(errorOf(finished)));
           });
}

}  // namespace nolvex
