/*
 * Maps the state of a game run to settings for a companion sprite. The widget keeps no look of its
 * own: each setLook builds a full config and passes it on, so callers must fill in the whole look
 * and not just the part that changed.
 */
#include "widgets/game/GameBunny.h"

#include <QVBoxLayout>

#include "widgets/companion/CompanionView.h"

namespace nolvex {

CompanionViewConfig companionConfigFor(const GameBunnyLook& look) {
  CompanionViewConfig config;
  config.returnTo = look.running ? look.runningClip : QStringLiteral("idle");
  if (look.reaction == GameReaction::great) {
    config.animation = QStringLiteral("cheer");
  } else if (look.reaction == GameReaction::bad) {
    config.animation = QStringLiteral("flail");
  } else {
    // With no reaction, or one that is neither great nor bad, the resting clip itself is played.
    config.animation = config.returnTo;
  }
  config.size = look.size;
  config.coat = look.coat;
  config.replay = look.reactionCount;
  config.mirror = false;
  return config;
}

GameBunny::GameBunny(Container& container, const GameBunnyLook& look, QWidget* parent)
    : QWidget(parent), sprite_(new CompanionView(container, companionConfigFor(look), this)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(sprite_);
}

void GameBunny::setLook(const GameBunnyLook& look) {
  sprite_->setConfig(companionConfigFor(look));
}

}  // namespace nolvex
