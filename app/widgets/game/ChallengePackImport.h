#pragma once
// Bringing a challenge pack file into the timeline: the file chosen and read on a worker, the
// dialog that asks on which day the pack starts, then the pack's tasks added, the first one
// centred and selected, and how many days came in said in the caller's window.

#include <QDateTime>
#include <QWidget>
#include <functional>
#include <optional>

#include "models/challenge/ChallengePack.h"

class QLabel;
class QPushButton;

namespace nolvex {

class Container;

// The pack's name as title, its description, how many days it spans, the framed start row that
// opens the date picker, "Cancel" and "Add to my timeline".
class ChallengePackStartDialog final : public QWidget {
  Q_OBJECT

 public:
  ChallengePackStartDialog(Container& container, const ChallengePack& pack, QDateTime start,
                           QWidget* parent = nullptr);

  const QDateTime& chosen() const { return chosen_; }
  QLabel* spanLabel() const { return span_; }
  QPushButton* startRow() const { return startRow_; }
  QLabel* startText() const { return startText_; }
  QPushButton* addButton() const { return add_; }
  QPushButton* cancelButton() const { return cancel_; }

 signals:
  void accepted(const QDateTime& start);

 private:
  void pickDate();
  void showChosen();

  Container& container_;
  QDateTime chosen_;
  QLabel* span_;
  QPushButton* startRow_;
  QLabel* startText_;
  QPushButton* cancel_;
  QPushButton* add_;
};

// "3 days over 7 days of your timeline." (singular only for exactly one).
QString challengePackSpanText(const ChallengePack& pack);

// Asks when the pack starts over the window of over, beginning at now: the chosen date-time, or
// none when cancelled or dismissed (also at once without a window).
void _askStart(Container& container, QWidget* over, const ChallengePack& pack,
               std::function<void(std::optional<QDateTime>)> answer);

// Picks one ".json" file and imports it as a challenge pack; says what happened in from's
// window while from is still on screen. finished runs once when the flow has ended, whichever
// way it ended.
void importChallengePack(Container& container, QWidget* from, std::function<void()> finished = {});

}  // namespace nolvex
