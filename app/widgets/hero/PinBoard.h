#pragma once
// The dashboard's pin board: small coloured notes to self, each editable in place, rolled up to
// one line or removed, and a button that pins another.

#include <QMap>
#include <QPlainTextEdit>
#include <QWidget>

#include "data/PinQueries.h"
#include "theme/TarpinColors.h"

class QLabel;
class QPushButton;
class QScrollArea;

namespace nolvex {

class Container;
class HeroIconButton;

// The card of one pin, kept by pin id while the board around it changes.
class PinCard final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 168;

  PinCard(Container& container, const Pin& pin, QWidget* parent = nullptr);

  // Takes the stored pin; the field follows its body only while it lacks the focus.
  void setPin(const Pin& pin);
  const Pin& pin() const { return pin_; }
  QPlainTextEdit& field() const { return *field_; }
  // The one line of a rolled-up pin.
  QLabel& line() const { return *line_; }
  HeroIconButton& fold() const { return *fold_; }
  HeroIconButton& remove() const { return *remove_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showRolledLine();

  Container& container_;
  Pin pin_;
  bool focusOnFirstFrame_ = false;
  QPlainTextEdit* field_;
  QLabel* line_;
  HeroIconButton* fold_;
  HeroIconButton* remove_;
  bool settingText_ = false;
};

class PinBoard final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kCardsMaxHeight = 132;

  explicit PinBoard(Container& container, QWidget* parent = nullptr);

  QPushButton& addButton() const { return *add_; }
  QScrollArea& cards() const { return *scroll_; }
  // The cards in board order.
  QList<PinCard*> cardList() const;

 private:
  void refresh();

  Container& container_;
  TarpinColors colors_;
  QScrollArea* scroll_;
  QWidget* cardsHost_;
  QPushButton* add_;
  QMap<QString, PinCard*> cards_;
  QStringList order_;
};

}  // namespace nolvex
