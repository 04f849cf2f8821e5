/*
 * Groups the hub's widgets behind small read-only accessors, each widget wired in its constructor
 * to a Container or to plain values. TitleCard holds the GameCards and hands one out by GameKind.
 * The two scoreboards keep the values they last showed next to their labels, together with a count
 * of rebuilds, and follow() is their private update step. The pointers to labels, effects and
 * animations are plain, so lifetime rests on Qt's parent tree.
 */
#pragma once
// The contents of the game hub's card: the game list with its two game cards, the Bubble Pop
// scoreboard, the compact Dodge Work scoreboard and the close button they share.

#include <QToolButton>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

#include "models/game/GameKind.h"

// Forward declarations are enough here, because these types appear only as pointers and
// references.
class QLabel;
class QVariantAnimation;
class QGraphicsDropShadowEffect;
class QGraphicsOpacityEffect;

namespace nolvex {

class CompanionView;
class Container;
class HeartsDisplay;
class TabularLabel;

class CloseButton final : public QToolButton {
  Q_OBJECT

 public:
  CloseButton(Container& container, QWidget* parent = nullptr);
};

class GameCard final : public QWidget {
  Q_OBJECT

 public:
  // The best score is optional, so a game without a record stays distinct from a record of 0.
  GameCard(GameKind game, bool takesFocus, std::optional<std::int64_t> best,
           std::function<void()> play, bool motion, QWidget* parent = nullptr);

  GameKind game() const { return game_; }
  QString footerText() const;
  QLabel* footer() const { return footer_; }
  // 0 plain … 1 highlighted.
  double highlight() const { return highlight_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void follow();

  GameKind game_;
  std::function<void()> play_;
  bool motion_;
  QLabel* footer_;
  QVariantAnimation* fade_;
  QGraphicsDropShadowEffect* glow_;
  double highlight_ = 0;
  bool hovered_ = false;
};

class TitleCard final : public QWidget {
  Q_OBJECT

 public:
  explicit TitleCard(Container& container, QWidget* parent = nullptr);

  GameCard* cardOf(GameKind kind) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  // Qt calls this only for objects the filter was installed on; returning true stops the event
  // from reaching them.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void rebuildCards();
  void layoutCards();

  Container& container_;
  CompanionView* bunny_;
  QWidget* row_;
  // Both slots are null until cards are built, and the fixed size has to grow with a third game.
  GameCard* cards_[2] = {nullptr, nullptr};
};

class PopHud final : public QWidget {
  Q_OBJECT

 public:
  explicit PopHud(Container& container, QWidget* parent = nullptr);

  QString scoreText() const;
  QString bestLine() const;
  // The combo line's target visibility: 1 shown, 0 hidden.
  double comboTarget() const { return comboTarget_; }
  int rebuilds() const { return rebuilds_; }

 private:
  void follow();

  Container& container_;
  TabularLabel* score_;
  QLabel* combo_;
  QLabel* best_;
  QGraphicsOpacityEffect* comboOpacity_;
  QVariantAnimation* comboFade_;
  double comboTarget_ = 0;
  // The shown values start at -1, which differs from any count of zero or more, so a first
  // comparison with real values finds a change.
  int shownScore_ = -1;
  int shownCombo_ = -1;
  int shownBestCombo_ = -1;
  int rebuilds_ = 0;
};

class CompactHud final : public QWidget {
  Q_OBJECT

 public:
  CompactHud(Container& container, GameKind kind, QWidget* parent = nullptr);

  QToolButton* pauseButton() const { return pause_; }
  QString scoreText() const;
  QString bestLine() const;
  int rebuilds() const { return rebuilds_; }

 private:
  struct Shown {
    int score = -1;
    int halves = -1;
    bool paused = false;
    bool over = false;
    // The defaulted comparison covers all four fields, and a field added to Shown joins it without
    // further work.
    bool operator==(const Shown&) const = default;
  };
  Shown shownNow() const;
  void follow(bool force);

  // Held by reference, so the container has to outlive this widget.
  Container& container_;
  GameKind kind_;
  HeartsDisplay* hearts_;
  TabularLabel* score_;
  QLabel* best_;
  QToolButton* pause_;
  Shown shown_;
  int rebuilds_ = 0;
};

}  // namespace nolvex
