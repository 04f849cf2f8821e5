#pragma once
// The one thread that loads the speech model and decodes utterances, so that neither holds the
// main loop; what it hears comes back to the main loop in order.

#include <QByteArray>
#include <QString>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "speech/SpeechDecoder.h"
#include "speech/SpeechModels.h"
#include "utils/voice/SpeechListenSettings.h"

class QObject;

namespace nolvex::plugins {

class SpeechUtterance;

class SpeechDecodingWorker {
 public:
  struct Event {
    enum class Kind { Words, FinalWords, ModelFailed };
    Kind kind = Kind::Words;
    // The listening run the words belong to; 0 for a model that failed.
    std::uint64_t run = 0;
    // The words heard, or the acoustic model's folder when it failed to load.
    QString text;
  };

  // onEvent runs on the thread that makes the worker, through queued calls, in the order the
  // events happened. Every run started gets exactly one FinalWords event, its last.
  SpeechDecodingWorker(SpeechDecoderFactory openDecoder, std::function<void(const Event&)> onEvent);
  // Drops the work still queued, waits for the piece in hand and ends the thread. onEvent is not
  // called from here on, not even for events already on their way.
  ~SpeechDecodingWorker();
  SpeechDecodingWorker(const SpeechDecodingWorker&) = delete;
  SpeechDecodingWorker& operator=(const SpeechDecodingWorker&) = delete;

  // Replaces the decoder with one for the model; a run going on ends first.
  void load(const SpeechModel& model);
  // Starts a run; one going on ends first. Without a usable model the run ends at once.
  void start(std::uint64_t run, const SpeechListenSettings& settings);
  // Audio of the run; ignored once the run has ended (by a limit, say).
  void feed(std::uint64_t run, QByteArray pcm);
  // Ends the run, which delivers its final words.
  void finish(std::uint64_t run);

 private:
  struct Job {
    enum class Kind { Load, Start, Feed, Finish };
    Kind kind = Kind::Finish;
    std::uint64_t run = 0;
    std::optional<SpeechModel> model;
    SpeechListenSettings settings;
    QByteArray pcm;
  };

  void enqueue(Job job);
  void runJobs();
  void runJob(Job& job);
  void recoverFrom(const Job& job, const QString& error);
  bool openDecoder();
  void endUtterance();
  void post(Event event);
  void deliverEvents();

  // Main thread.
  std::function<void(const Event&)> onEvent_;
  std::unique_ptr<QObject> context_;

  // Shared, under mutex_.
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::deque<Event> events_;
  bool quitting_ = false;

  // Decoding thread only.
  SpeechDecoderFactory openDecoder_;
  std::optional<SpeechModel> model_;
  std::unique_ptr<SpeechDecoder> decoder_;
  std::unique_ptr<SpeechUtterance> utterance_;
  // The run whose final words are still owed, and the last words it was heard saying.
  std::uint64_t owedRun_ = 0;
  QString owedWords_;

  std::thread thread_;
};

}  // namespace nolvex::plugins
