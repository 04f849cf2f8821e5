#pragma once
// How much the user has written, taught and created, counted for the life of the process.

#include <QHash>
#include <QString>
#include <cstdint>

namespace nolvex {

class CompanionLearning {
 public:
  // Counts the words of one field; only growth over the field's last count is added.
  void sawText(const QString& text, const QString& fieldKey);
  void sawTaskCreated() { ++tasks_; }
  // Counts one more taught routine; answers the count before.
  std::int64_t taughtRoutine() { return routines_++; }

  std::int64_t words() const { return words_; }
  std::int64_t tasks() const { return tasks_; }
  std::int64_t routines() const { return routines_; }

  // Runs of A-Z, a-z, 0-9 and the apostrophe.
  static int wordCount(const QString& text);

 private:
  std::int64_t words_ = 0;
  std::int64_t tasks_ = 0;
  std::int64_t routines_ = 0;
  QHash<QString, int> fieldWords_;
};

}  // namespace nolvex
