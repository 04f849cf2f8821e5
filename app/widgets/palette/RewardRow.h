#pragma once
// One reward of the rewards sheet: its name and price, "Redeem" (acting only when the balance
// covers the price) and the × that removes it at once.

#include <QWidget>
#include <functional>

#include "models/palette/Reward.h"
#include "theme/TarpinColors.h"

class QAbstractButton;

namespace nolvex {

class TabularLabel;

class RewardRow final : public QWidget {
  Q_OBJECT

 public:
  RewardRow(Reward reward, bool affordable, const TarpinColors& colors,
            std::function<void(const Reward&)> redeem, std::function<void(const Reward&)> remove,
            QWidget* parent = nullptr);

  const Reward& reward() const { return reward_; }
  bool isAffordable() const { return affordable_; }
  // The price as shown.
  QString costText() const;
  QAbstractButton* redeemButton() const { return redeem_; }
  QAbstractButton* removeButton() const { return remove_; }

 private:
  Reward reward_;
  bool affordable_;
  TabularLabel* cost_;
  QAbstractButton* redeem_;
  QAbstractButton* remove_;
};

}  // namespace nolvex
