#pragma once
// The rewards sheet: the balance of points, the rewards with "Redeem" where the balance covers
// them, and a form to add one; it follows the app-wide row, and a failing change keeps the sheet
// open and says so.

#include <QList>
#include <QWidget>
#include <optional>

#include "models/palette/Reward.h"
#include "theme/TarpinColors.h"

class QAbstractButton;
class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace nolvex {

class Container;
class PaletteFooter;
class RewardRow;
class SheetParagraph;

class RewardsSheet final : public QWidget {
  Q_OBJECT

 public:
  explicit RewardsSheet(Container& container, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  qint64 balance() const { return balance_; }
  QString balanceText() const;
  const QList<Reward>& rewards() const { return rewards_; }
  QList<RewardRow*> rows() const;
  bool isAdding() const { return adding_; }
  bool showsList() const;
  bool showsEmptyText() const;
  QString emptyText() const;
  QLineEdit* nameField() const { return name_; }
  QLineEdit* costField() const { return cost_; }
  QAbstractButton* submitButton() const { return submit_; }
  QAbstractButton* addLink() const { return addLink_; }
  PaletteFooter* footer() const { return footer_; }

  // Opens the add form with the name field focused.
  void startAdding();
  // Adds the reward the form describes when it is sound, then clears and closes the form.
  void submitNew();
  void redeem(const Reward& reward);
  void remove(const Reward& reward);

  // The form's cost: trimmed text read as a decimal whole number, or none.
  static std::optional<qint64> parseCost(const QString& text);

 private:
  void follow();
  void fillRows();
  void refreshParts();
  void reportFailure(const QString& sentence, const QString& phrase, const QString& error);

  Container& container_;
  TarpinColors colors_;
  qint64 balance_ = 0;
  QList<Reward> rewards_;
  bool adding_ = false;
  QLabel* balanceLabel_;
  QScrollArea* list_;
  QVBoxLayout* listColumn_;
  SheetParagraph* empty_;
  QWidget* form_;
  QLineEdit* name_;
  QLineEdit* cost_;
  QAbstractButton* submit_;
  QAbstractButton* addLink_;
  PaletteFooter* footer_;
};

}  // namespace nolvex
