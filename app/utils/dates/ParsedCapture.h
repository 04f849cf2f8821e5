#pragma once
// What a quick-capture line means: its title, when the task starts and how long it lasts.

#include <QDateTime>
#include <QString>
#include <chrono>

namespace nolvex {

struct ParsedCapture {
  QString title;
  QDateTime start;
  std::chrono::minutes duration{60};
  bool hasDate = false;
  bool hasTime = false;
  bool hasDuration = false;

  QDateTime end() const { return start.addSecs(std::chrono::seconds(duration).count()); }
};

}  // namespace nolvex
