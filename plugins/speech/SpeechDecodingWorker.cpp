/*
 * Runs speech jobs one after another on a thread of its own and hands the results back to the
 * thread that made the worker. load(), start(), feed() and finish() only queue a job, which
 * runJobs() takes in order; post() gathers events, and deliverEvents() passes them on from a
 * queued call. The two queues and the quitting flag are shared under the mutex, while the decoder
 * and the utterance belong to the decoding thread. A nonzero owedRun_ marks a run still waiting
 * for its final words, so 0 cannot serve as a run number.
 */
#include "speech/SpeechDecodingWorker.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <exception>

#include "core/Diagnostics.h"
#include "speech/SpeechUtterance.h"

namespace nolvex::plugins {

namespace {

// Rethrows the stored exception to find out its type, so that every catch-all block here can get a
// text from it.
QString decodingErrorText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("unknown error");
  }
}

}  // namespace

// The new thread may use the other members at once, so thread_ has to stay the last member
// declared: members are built in that order.
SpeechDecodingWorker::SpeechDecodingWorker(SpeechDecoderFactory openDecoder,
                                           std::function<void(const Event&)> onEvent)
    : onEvent_(std::move(onEvent)),
      context_(std::make_unique<QObject>()),
      openDecoder_(std::move(openDecoder)),
      thread_([this] { runJobs(); }) {}

SpeechDecodingWorker::~SpeechDecodingWorker() {
  {
    // Setting the flag under the mutex keeps the thread from missing the wake-up between testing
    // its condition and going to sleep.
    const std::lock_guard lock(mutex_);
    quitting_ = true;
    jobs_.clear();
  }
  wake_.notify_one();
  // The join has to come before the context goes, because the job in hand may still post events
  // through it.
  thread_.join();
  // Deleting the context drops the queued calls that would hand over events still waiting.
  context_.reset();
}

void SpeechDecodingWorker::load(const SpeechModel& model) {
  Job job{Job::Kind::Load};
  job.model = model;
  enqueue(std::move(job));
}

void SpeechDecodingWorker::start(std::uint64_t run, const SpeechListenSettings& settings) {
  Job job{Job::Kind::Start, run};
  job.settings = settings;
  enqueue(std::move(job));
}

void SpeechDecodingWorker::feed(std::uint64_t run, QByteArray pcm) {
  Job job{Job::Kind::Feed, run};
  job.pcm = std::move(pcm);
  enqueue(std::move(job));
}

void SpeechDecodingWorker::finish(std::uint64_t run) {
  enqueue(Job{Job::Kind::Finish, run});
}

void SpeechDecodingWorker::enqueue(Job job) {
  {
    const std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void SpeechDecodingWorker::runJobs() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return quitting_ || !jobs_.empty(); });
      if (quitting_) break;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // Nothing thrown by the decoder may leave this thread: it would end the program.
    try {
      // Runs without the mutex, so the main loop can go on queueing audio during a slow decode or
      // model load.
      runJob(job);
    } catch (...) {
      recoverFrom(job, decodingErrorText(std::current_exception()));
    }
  }
  // The decoder is made and freed on this thread.
  try {
    // The utterance holds a reference to the decoder, so it goes first.
    utterance_.reset();
    decoder_.reset();
  } catch (...) {
    printDiagnostic(QStringLiteral("speech decoder did not close"),
                    decodingErrorText(std::current_exception()));
  }
}

void SpeechDecodingWorker::runJob(Job& job) {
  switch (job.kind) {
    case Job::Kind::Load:
      endUtterance();
      decoder_.reset();
      // Kept even if opening fails, so that a later Start can try the same model again.
      model_ = job.model;
      if (!openDecoder()) post({Event::Kind::ModelFailed, 0, model_->acousticModel});
      return;
    case Job::Kind::Start:
      // Settles the earlier run before owedRun_ is overwritten; otherwise that run would never get
      // its final words.
      endUtterance();
      owedRun_ = job.run;
      owedWords_.clear();
      // The decoder is missing here after a failed load or after recoverFrom() dropped it.
      if (!decoder_ && model_) openDecoder();
      if (!decoder_) {
        post({Event::Kind::FinalWords, job.run, {}});
        return;
      }
      utterance_ = std::make_unique<SpeechUtterance>(
          *decoder_, job.settings, [this, run = job.run](const QString& words, bool final) {
            post({final ? Event::Kind::FinalWords : Event::Kind::Words, run, words});
          });
      return;
    case Job::Kind::Feed:
      // Audio still queued for a run that has ended fails the run test. When a limit ends the run
      // here, its later Finish job finds owedRun_ changed and does nothing.
      if (utterance_ && owedRun_ == job.run && !utterance_->feed(job.pcm)) endUtterance();
      return;
    case Job::Kind::Finish:
      if (owedRun_ == job.run) endUtterance();
      return;
  }
}

// If decoding throws after "open the" was posted as partial words, the run ends with "open the" as
// its final words; with no partial words posted, it ends with an empty text.
void SpeechDecodingWorker::recoverFrom(const Job& job, const QString& error) {
  printDiagnostic(QStringLiteral("speech decoding failed"), error);
  try {
    // The decoder's state is unknown now: the next run opens a fresh one.
    utterance_.reset();
    decoder_.reset();
    if (job.kind == Job::Kind::Load && model_) {
      post({Event::Kind::ModelFailed, 0, model_->acousticModel});
    }
    // The run still ends with the words heard so far.
    if (owedRun_ != 0) post({Event::Kind::FinalWords, owedRun_, owedWords_});
  } catch (...) {
    printDiagnostic(QStringLiteral("speech decoding failed"),
                    decodingErrorText(std::current_exception()));
  }
}

bool SpeechDecodingWorker::openDecoder() {
  decoder_ = openDecoder_(*model_);
  return decoder_ != nullptr;
}

void SpeechDecodingWorker::endUtterance() {
  if (utterance_) utterance_->finish();
  utterance_.reset();
  // finish() normally posts the final words itself, which sets owedRun_ to 0, so this covers only
  // a run that has not had them.
  if (owedRun_ != 0) post({Event::Kind::FinalWords, owedRun_, owedWords_});
}

void SpeechDecodingWorker::post(Event event) {
  if (event.kind != Event::Kind::ModelFailed && event.run == owedRun_) {
    owedWords_ = event.text;
    // The run's final words are out: nothing more is owed to it.
    if (event.kind == Event::Kind::FinalWords) owedRun_ = 0;
  }
  bool first = false;
  {
    const std::lock_guard lock(mutex_);
    // Only a post that finds the queue empty schedules a call: three events posted before the main
    // loop gets round to it share one call. An event posted after deliverEvents() has emptied the
    // queue schedules the next.
    first = events_.empty();
    events_.push_back(std::move(event));
  }
  // One queued call hands over everything waiting by the time it runs.
  if (first)
    QMetaObject::invokeMethod(
        context_.get(), [this] { deliverEvents(); }, Qt::QueuedConnection);
}

void SpeechDecodingWorker::deliverEvents() {
  std::deque<Event> events;
  {
    const std::lock_guard lock(mutex_);
    // Taking the whole queue lets the handlers run without the mutex, so they can queue new jobs
    // without a deadlock.
    events.swap(events_);
  }
  // A handler may destroy the worker; then the rest is dropped.
  const QPointer<QObject> alive(context_.get());
  // A copy, because a handler that destroys the worker would otherwise destroy the function it is
  // running in.
  const auto onEvent = onEvent_;
  for (const Event& event : events) {
    if (!alive) return;
    onEvent(event);
  }
}

}  // namespace nolvex::plugins
