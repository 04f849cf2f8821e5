#pragma once
// The bunny of a game: the companion sprite answering the run's reactions, walking while the run
// goes on and idle while it stands.

#include <QRgb>
#include <QWidget>
#include <optional>

#include "models/game/GameReactions.h"

namespace nolvex {

class CompanionView;
class Container;
struct CompanionViewConfig;

struct GameBunnyLook {
  double size = 60;
  std::optional<GameReaction> reaction;
  int reactionCount = 0;
  QString runningClip = QStringLiteral("walk");
  bool running = false;
  QRgb coat = 0;
};

// The sprite's settings for that look.
CompanionViewConfig companionConfigFor(const GameBunnyLook& look);

class GameBunny final : public QWidget {
  Q_OBJECT

 public:
  GameBunny(Container& container, const GameBunnyLook& look, QWidget* parent = nullptr);

  void setLook(const GameBunnyLook& look);
  CompanionView* sprite() const { return sprite_; }

 private:
  CompanionView* sprite_;
};

}  // namespace nolvex
