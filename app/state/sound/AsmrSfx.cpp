#include "state/sound/AsmrSfx.h"

#include <QRandomGenerator>

namespace nolvex {
namespace {

// A tap effect: its recordings are "<stem>_0" … "<stem>_<variants − 1>", or just "<stem>" when
// it has one.
struct TapEffect {
  const char* stem;
  int variants;
  double volume;
};

constexpr TapEffect kChimeEffect{"chime", 4, 0.4};
constexpr TapEffect kCrunchEffect{"crunch", 2, 0.5};
constexpr TapEffect kCrackleEffect{"crackle", 3, 0.5};
constexpr TapEffect kDripEffect{"drip", 3, 0.5};
constexpr TapEffect kPopEffect{"pop", 3, 0.55};
constexpr TapEffect kThunderEffect{"thunder", 1, 0.6};

// The recording to play, its variant drawn from the system's unseeded generator.
QString tapEffectName(const TapEffect& effect) {
  const QString stem = QString::fromLatin1(effect.stem);
  if (effect.variants <= 1) return stem;
  return stem + QLatin1Char('_') +
         QString::number(QRandomGenerator::global()->bounded(effect.variants));
}

}  // namespace

void AsmrSfx::chime() {
  play(tapEffectName(kChimeEffect), kChimeEffect.volume);
}

void AsmrSfx::crunch() {
  play(tapEffectName(kCrunchEffect), kCrunchEffect.volume);
}

void AsmrSfx::crackle() {
  play(tapEffectName(kCrackleEffect), kCrackleEffect.volume);
}

void AsmrSfx::drip() {
  play(tapEffectName(kDripEffect), kDripEffect.volume);
}

void AsmrSfx::pop() {
  play(tapEffectName(kPopEffect), kPopEffect.volume);
}

void AsmrSfx::thunder() {
  play(tapEffectName(kThunderEffect), kThunderEffect.volume);
}

const Cell<std::shared_ptr<AsmrSfx>> asmrSfxProvider{
    "asmrSfxProvider", [](Ref&) { return std::shared_ptr<AsmrSfx>(); }};

}  // namespace nolvex
