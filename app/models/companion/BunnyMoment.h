#pragma once
// The occasion of a bunny line and the facts of the moment it is said in.

#include <QString>

namespace nolvex {

enum class BunnyMoment { idle, done, tap, tapSpam, welcomeBack, greeting };

struct BunnyContext {
  int weekday = 1;       // 1 Monday … 7 Sunday, local clock
  int minutesShown = 0;  // whole minutes since the bunny was first shown
  int hour = 0;          // 0 … 23, local clock
  QString themeId;       // the active theme pack's id
  int doneCount = 0;     // tasks completed since first shown, the current one included
  int quietMinutes = 0;  // whole minutes since the last completion or tap
};

}  // namespace nolvex
