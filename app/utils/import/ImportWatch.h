#pragma once
// What a reader of an import learns and tells while it works on a worker thread: whether the
// user has cancelled (it then stops where it is) and how far through its input it has come.

#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>
#include <utility>

namespace nolvex {

class ImportWatch {
 public:
  using Cancelled = std::function<bool()>;
  // The share of the work done, 0 to 1.
  using Progress = std::function<void(double)>;

  // Never cancelled, tells nobody.
  ImportWatch() = default;
  ImportWatch(Cancelled cancelled, Progress progress)
      : cancelled_(std::move(cancelled)), progress_(std::move(progress)) {}

  bool cancelled() const { return cancelled_ && cancelled_(); }
  // Tells done of total; cheap enough to call for every line of a file.
  void progress(qint64 done, qint64 total) const;

 private:
  Cancelled cancelled_;
  Progress progress_;
  // The last share told, in thousandths: only a change is told again.
  mutable int toldPermille_ = -1;
};

// What reading a file for an import gave: its content, or why there is none.
template <class T>
struct ImportReading {
  enum class Kind { read, unreadable, refused, cancelled };

  Kind kind = Kind::read;
  std::optional<T> content;
  // The operating system's message when unreadable; the sentence that says why when refused.
  QString detail;

  static ImportReading of(T value) { return {Kind::read, std::move(value), {}}; }
  static ImportReading unreadable(QString why) { return {Kind::unreadable, std::nullopt, why}; }
  static ImportReading refused(QString why) { return {Kind::refused, std::nullopt, why}; }
  static ImportReading stopped() { return {Kind::cancelled, std::nullopt, {}}; }
  // The same outcome for another content, when this one holds none.
  template <class U>
  ImportReading<U> as() const {
    return {static_cast<typename ImportReading<U>::Kind>(kind), std::nullopt, detail};
  }
};

}  // namespace nolvex
