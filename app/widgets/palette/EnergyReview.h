#pragma once
// The suggestions sheet: a proposed order for the rest of today by when tasks usually get done,
// and a few long-lapsed tasks to bring back or let go. Nothing changes until the user acts; each
// action reloads the sheet, and only the latest load's answer is shown.

#include <QWidget>
#include <optional>

#include "data/TaskQueries.h"
#include "models/palette/EnergyPlan.h"
#include "theme/TarpinColors.h"

class QVBoxLayout;

namespace nolvex {

class Container;

class EnergyReview final : public QWidget {
  Q_OBJECT

 public:
  explicit EnergyReview(Container& container, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  bool isLoading() const { return loading_; }
  const std::optional<EnergyPlan>& plan() const { return plan_; }
  const TaskBlocks& capsule() const { return capsule_; }
  // The number of the latest load asked for.
  int generation() const { return generation_; }

  // Asks the repository for both answers after this turn and shows them together.
  void load();
  void applyOrder();
  void bringBack(const QString& id);
  void letGo(const QString& id);

 private:
  void answer(int generation);
  void fillBody();
  void showLoadFailure();
  void reportFailure(const QString& sentence, const QString& phrase, const QString& error);

  Container& container_;
  TarpinColors colors_;
  std::optional<EnergyPlan> plan_;
  TaskBlocks capsule_;
  bool loading_ = true;
  bool loadFailed_ = false;
  int generation_ = 0;
  QWidget* rows_;
  QVBoxLayout* rowsColumn_;
};

}  // namespace nolvex
