/*
 * Draws one frame of the board from plain data: the bubbles, the bursts and a clock T in seconds.
 * paint() works from back to front, with cached sky and glow discs first, then bubbles, then
 * bursts. Glows, rings, particles and labels come from static functions of their arguments, so a
 * burst leaves no state here between frames. What does last is pictures: prepare() rebuilds the
 * sky and discs when the size changes, and spriteOf() keeps finished bubbles. The sprite cache
 * relies on frame_ and redrawnThisFrame_, which paint() updates before it draws a bubble.
 */
#include "widgets/game/PopPainter.h"

#include <QConicalGradient>
#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "widgets/game/GameStyle.h"

namespace nolvex {

namespace {

namespace gs = game_style;

constexpr double kPopRingSeconds = 0.35;
// Has the same value as PopGameView::kBurstSeconds. Particles and labels fade over this span and
// reach zero opacity at its end.
constexpr double kPopBurstSeconds = 0.9;
constexpr int kGoldenParticles = 16;
constexpr int kPlainParticles = 10;
constexpr int kLabelFromCombo = 3;
constexpr double kLabelBaseSize = 13;
constexpr double kLabelSizePerCombo = 0.4;
constexpr double kLabelLargestSize = 21;
constexpr double kLabelRise = 26;
constexpr int kLabelDrawnSize = 64;

// Takes a hue in degrees, of either sign and any number of turns. fmod keeps the sign of its
// input, so 360 is added before the second fmod: -30 becomes 330, then 330 / 360 = 0.917, inside
// the 0 to 1 that fromHslF accepts.
QColor popHsl(double hue, double saturation, double lightness, double opacity = 1) {
  const double h = std::fmod(std::fmod(hue, 360) + 360, 360) / 360;
  return QColor::fromHslF(static_cast<float>(h), static_cast<float>(saturation),
                          static_cast<float>(lightness), static_cast<float>(opacity));
}

// The clamp matters for bursts older than 0.9 s, whose fading formulas go below zero.
QColor popWithAlpha(QColor colour, double opacity) {
  colour.setAlphaF(static_cast<float>(std::clamp(opacity, 0.0, 1.0)));
  return colour;
}

// Cubic ease-out shared by the ring and the particles, fast at first and slowing to 1. It stays at
// 1 after 0.35 s, so particles stop spreading there and only fall and fade.
double popEaseOut(const PopBurst& burst) {
  const double t = std::min(burst.age / kPopRingSeconds, 1.0);
  return 1 - std::pow(1 - t, 3);
}

QColor popBurstColour(const PopBurst& burst) {
  return burst.golden ? QColor::fromRgba(gs::kGoldenBubble) : popHsl(burst.hue, 0.7, 0.78);
}

}  // namespace

// The centre drifts on slow sine paths and stays within 5% to 95% of the width and 10% to 90% of
// the height. Glow 0 at T = 0 on an 800 by 600 board sits at (400, 540) with radius 150. The
// radius must not depend on T, because prepare() draws each disc once, from the radius at T = 0.
PopPainter::Glow PopPainter::glowOf(int i, double T, const QSizeF& size) {
  const double w = size.width();
  const double h = size.height();
  return Glow{QPointF((std::sin(T * 0.05 + i * 1.9) * 0.45 + 0.5) * w,
                      (std::cos(T * 0.04 + i * 2.7) * 0.4 + 0.5) * h),
              std::min(w, h) * (0.25 + 0.04 * i)};
}

std::optional<PopPainter::Ring> PopPainter::ringOf(const PopBurst& burst) {
  if (burst.age >= kPopRingSeconds) return std::nullopt;
  // Halfway, at 0.175 s, f is 1 - 0.5³ = 0.875: the ring has grown to 1.44 radii, its line thinned
  // to 0.25 and its opacity fallen to 0.075.
  const double f = popEaseOut(burst);
  return Ring{burst.radius * (1 + 0.5 * f), 2 * (1 - f), 0.6 * (1 - f)};
}

std::vector<PopPainter::Particle> PopPainter::particlesOf(const PopBurst& burst) {
  const double f = popEaseOut(burst);
  const double life = burst.age / kPopBurstSeconds;
  const int n = burst.golden ? kGoldenParticles : kPlainParticles;
  // Dots shrink with age but not below 0.6, so small bubbles still leave visible specks while the
  // opacity does the fading.
  const double dot = std::max(0.06 * burst.radius * (1 - life), 0.6);
  // Seeding again on each call is what keeps a particle on its own path: every frame draws the
  // same numbers. Each particle takes two of them, first for the angle and then for the reach;
  // changing that order or count would change the pattern.
  QRandomGenerator random(static_cast<quint32>(burst.seed));
  std::vector<Particle> particles;
  particles.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    // Particles are spaced evenly round the circle, then turned by up to 0.4 radians. With 10
    // plain particles the spacing is 0.63 radians, so neighbours keep their order.
    const double angle = static_cast<double>(i) / n * 2 * std::numbers::pi +
                         random.generateDouble() * 0.4;
    // Starts between 0.72 and 1.17 burst radii and doubles as f goes from 0 to 1.
    const double reach =
        (0.9 * f + 0.9) * burst.radius * (0.8 + random.generateDouble() * 0.5);
    // The term in age squared, added to y, bends the paths downwards as gravity would: 10 units
    // after 0.5 s.
    particles.push_back(Particle{
        burst.at + QPointF(std::cos(angle) * reach,
                           std::sin(angle) * reach + 40 * burst.age * burst.age),
        dot, 0.9 * (1 - life)});
  }
  return particles;
}

std::optional<PopPainter::Label> PopPainter::labelOf(const PopBurst& burst) {
  // A streak of 5 gives 13 + 0.4 * 5 = 15; from 20 on the size stays at 21. A golden burst uses
  // the same size but shows its label whatever the streak.
  const double size =
      std::min(kLabelBaseSize + kLabelSizePerCombo * burst.combo, kLabelLargestSize);
  if (burst.golden) return Label{QStringLiteral("+5"), size};
  if (burst.combo < kLabelFromCombo) return std::nullopt;
  return Label{QStringLiteral("×") + QString::number(burst.combo), size};
}

void PopPainter::paint(QPainter& painter, const QSizeF& size,
                       const std::vector<PopBubble>& bubbles, const std::vector<PopBurst>& bursts,
                       double T) const {
  // Must come before the drawing, which uses the sky and disc images as they stand.
  prepare(size);
  redrawnThisFrame_ = 0;
  ++frame_;
  painter.drawImage(QPointF(0, 0), sky_);
  for (int i = 0; i < gs::kPopGlowCount; ++i) {
    const Glow glow = glowOf(i, T, size);
    const QImage& disc = glows_[static_cast<std::size_t>(i)];
    // prepare() leaves a null disc where the board is too small for a glow to have any size.
    if (disc.isNull()) continue;
    painter.drawImage(glow.centre - QPointF(disc.width() / 2.0, disc.height() / 2.0), disc);
  }

  painter.setRenderHint(QPainter::Antialiasing, true);
  // List order is stacking order: later bubbles cover earlier ones.
  for (const PopBubble& bubble : bubbles) {
    // The wobble stays within 4% of 1, and the phase keeps bubbles of equal age from pulsing
    // together. The hue passed below turns by 20 degrees a second.
    const double wobble = 1 + 0.04 * std::sin(bubble.age * 3.1 + bubble.phase * 2);
    _bubble(painter, bubble.at(), bubble.golden, bubble.radius, bubble.hue + 20 * T, wobble);
  }
  for (const PopBurst& burst : bursts) _burst(painter, burst);
}

void PopPainter::prepare(const QSizeF& size) const {
  // A default QSizeF is invalid and differs from any real board size, so the first frame always
  // builds the pictures.
  if (size == preparedFor_) return;
  preparedFor_ = size;
  const QSize pixels = size.toSize();
  // At least one pixel each way, since a QImage with a zero side is null and could not be painted
  // on.
  sky_ = QImage(pixels.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
  {
    QPainter painter(&sky_);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor::fromRgba(gs::kPopSkyTop));
    sky.setColorAt(0.5, QColor::fromRgba(gs::kPopSkyMiddle));
    sky.setColorAt(1, QColor::fromRgba(gs::kPopSkyBottom));
    painter.fillRect(sky_.rect(), sky);
  }
  for (int i = 0; i < gs::kPopGlowCount; ++i) {
    const double radius = glowOf(i, 0, size).radius;
    // glows_ has seven entries, so kPopGlowCount must not exceed seven.
    QImage& disc = glows_[static_cast<std::size_t>(i)];
    const int side = static_cast<int>(std::ceil(2 * radius));
    if (side <= 0) {
      disc = QImage();
      continue;
    }
    disc = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
    disc.fill(Qt::transparent);
    QPainter painter(&disc);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    const QPointF centre(side / 2.0, side / 2.0);
    QRadialGradient fill(centre, radius);
    fill.setColorAt(0, popHsl(std::fmod(53.0 * i, 360), 0.6, 0.6, 0.1));
    fill.setColorAt(1, popHsl(std::fmod(53.0 * i, 360), 0.6, 0.6, 0));
    painter.setBrush(fill);
    painter.drawEllipse(centre, radius, radius);
  }
}

void PopPainter::_bubble(QPainter& painter, const QPointF& centre, bool golden, double r,
                         double h, double w) const {
  if (r <= 0) return;
  const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  const BubbleSprite& sprite = spriteOf(golden, r, h, ratio);
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter.translate(centre);
  // Widening by w and flattening by 2 - w keeps the area nearly constant: 1.04 wide goes with 0.96
  // high.
  painter.scale(w, 2 - w);
  painter.drawImage(QRectF(-sprite.extent, -sprite.extent, 2 * sprite.extent, 2 * sprite.extent),
                    sprite.image);
  painter.restore();
}

const PopPainter::BubbleSprite& PopPainter::spriteOf(bool golden, double r, double h,
                                                     double ratio) const {
  // Radii to a quarter pixel, hues to a few degrees: close enough that a drifting bubble never
  // shows a step, coarse enough that it is redrawn only a few times a second.
  const auto radiusKey = static_cast<quint64>(std::lround(r * 4));
  const double hue = std::fmod(std::fmod(h, 360) + 360, 360);
  // The modulo joins the ends of the colour circle: with 60 steps of 6 degrees, a hue of 358
  // rounds to step 60, which is step 0.
  const auto hueKey = static_cast<quint64>(std::lround(hue / kSpriteHueStep)) %
                      static_cast<quint64>(std::lround(360 / kSpriteHueStep));
  const auto ratioKey = static_cast<quint64>(std::lround(ratio * 4));
  // Bit 0 holds golden, the ratio starts at bit 1, the hue at bit 12 and the radius at bit 24. A
  // field that outgrew its bits would mix up different pictures. Golden bubbles need the hue too,
  // as it turns their rim.
  const quint64 key = (radiusKey << 24) | (hueKey << 12) | (ratioKey << 1) | (golden ? 1 : 0);
  if (const auto found = sprites_.find(key); found != sprites_.end()) {
    found->second.lastFrame = frame_;
    return found->second;
  }
  // Past the frame's budget a bubble keeps the picture of the hue it just left, so that many
  // bubbles changing hue at once never make one frame slow.
  if (redrawnThisFrame_ >= kSpritesPerFrame) {
    const quint64 hueCount = static_cast<quint64>(std::lround(360 / kSpriteHueStep));
    // Adding hueCount before subtracting 1 keeps the unsigned value from wrapping below zero: step
    // 0 looks up step 59. If that picture is absent too, the bubble is drawn now, so the budget
    // can be exceeded but no bubble is left out.
    const quint64 before = (radiusKey << 24) | (((hueKey + hueCount - 1) % hueCount) << 12) |
                           (ratioKey << 1) | (golden ? 1 : 0);
    if (const auto found = sprites_.find(before); found != sprites_.end()) {
      found->second.lastFrame = frame_;
      return found->second;
    }
  }
  ++redrawnThisFrame_;
  // Pictures no bubble drew in this frame or the last one go first.
  if (sprites_.size() >= kMostSprites) {
    // Entries used in this frame or the last one stay, so the map can grow past kMostSprites when
    // that many are in use.
    std::erase_if(sprites_, [this](const auto& entry) { return entry.second.lastFrame + 1 < frame_; });
  }

  const double radius = radiusKey / 4.0;
  // Room for the golden glow, or for the plain rim plus one unit for antialiasing. The rim is
  // centred at 0.97 r, and its width has a floor of 1.2, so on small bubbles it reaches past r.
  const double extent = golden ? 1.5 * radius : radius + std::max(0.03 * radius, 0.6) + 1;
  const int side = static_cast<int>(std::ceil(2 * extent * ratio));
  // The extent is taken back from the rounded side so that picture pixels match screen pixels. A
  // plain radius of 20 at ratio 1.5 needs 64.8 pixels, gets 65, and its extent becomes 21.67
  // instead of 21.6.
  BubbleSprite sprite{QImage(side, side, QImage::Format_ARGB32_Premultiplied), side / ratio / 2,
                      frame_};
  sprite.image.setDevicePixelRatio(ratio);
  sprite.image.fill(Qt::transparent);
  QPainter painter(&sprite.image);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.translate(sprite.extent, sprite.extent);
  drawBubble(painter, golden, radius, hueKey * kSpriteHueStep);
  // The painter must let go of the image before the sprite is moved into the map.
  painter.end();
  return sprites_.emplace(key, std::move(sprite)).first->second;
}

void PopPainter::drawBubble(QPainter& painter, bool golden, double r, double h) const {
  painter.save();
  painter.setPen(Qt::NoPen);
  const QColor base = golden ? QColor::fromRgba(gs::kGoldenBubble) : popHsl(h, 0.7, 0.75);
  const QPointF origin(0, 0);

  if (golden) {
    QRadialGradient glow(origin, 1.5 * r);
    glow.setColorAt(0, popWithAlpha(base, 0.28));
    glow.setColorAt(1, popWithAlpha(base, 0));
    painter.setBrush(glow);
    painter.drawEllipse(origin, 1.5 * r, 1.5 * r);
  }

  QRadialGradient body(origin, r);
  body.setColorAt(0, popWithAlpha(base, golden ? 0.12 : 0.03));
  body.setColorAt(0.72, popWithAlpha(base, golden ? 0.25 : 0.08));
  body.setColorAt(1, popWithAlpha(base, golden ? 0.55 : 0.32));
  painter.setBrush(body);
  painter.drawEllipse(origin, r, r);

  static const std::array<QColor, 6> kPlainRim{
      QColor(0xFF, 0x9A, 0xD5, 136), QColor(0x9A, 0xD8, 0xFF, 136),
      QColor(0xB8, 0xFF, 0xC8, 136), QColor(0xFF, 0xF0, 0xA0, 136),
      QColor(0xD0, 0xA8, 0xFF, 136), QColor(0xFF, 0x9A, 0xD5, 136)};
  static const std::array<QColor, 5> kGoldenRim{
      QColor(0xFF, 0xF1, 0xB8, 204), QColor(0xFF, 0xC0, 0x46, 153),
      QColor(0xFF, 0xE4, 0x8A, 204), QColor(0xFF, 0xB0, 0x20, 153),
      QColor(0xFF, 0xF1, 0xB8, 204)};
  // Both rim palettes end on the colour they start with, so the gradient closes without a seam.
  // The hue turns the start angle, which makes the rim rotate as the bubble changes colour.
  QConicalGradient rim(origin, -std::fmod(h, 360));
  if (golden) {
    for (std::size_t i = 0; i < kGoldenRim.size(); ++i) {
      rim.setColorAt(static_cast<double>(i) / (kGoldenRim.size() - 1), kGoldenRim[i]);
    }
  } else {
    for (std::size_t i = 0; i < kPlainRim.size(); ++i) {
      rim.setColorAt(static_cast<double>(i) / (kPlainRim.size() - 1), kPlainRim[i]);
    }
  }
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QBrush(rim), std::max(0.06 * r, 1.2)));
  painter.drawEllipse(origin, 0.97 * r, 0.97 * r);
  painter.setPen(Qt::NoPen);

  // The highlight, softened at its edge as a blur of 0.05 r would.
  const QPointF spot(-0.38 * r, -0.42 * r);
  const double halfW = 0.15 * r;
  const double halfH = 0.275 * r;
  const double soft = 0.1 * r;
  painter.save();
  painter.translate(spot);
  // A circle is stretched into an upright oval. For r = 20 the half-sizes are 3 and 5.5 and the
  // soft edge 2, so a circle of radius 5 is scaled by 7.5 / 5 = 1.5 in height, with full white up
  // to 0.2 of the way out.
  painter.scale(1, (halfH + soft) / (halfW + soft));
  QRadialGradient highlight(QPointF(0, 0), halfW + soft);
  highlight.setColorAt(0, QColor::fromRgbF(1, 1, 1, 0.55f));
  highlight.setColorAt(std::max(0.0, (halfW - soft) / (halfW + soft)),
                       QColor::fromRgbF(1, 1, 1, 0.55f));
  highlight.setColorAt(1, QColor::fromRgbF(1, 1, 1, 0));
  painter.setBrush(highlight);
  painter.drawEllipse(QPointF(0, 0), halfW + soft, halfW + soft);
  painter.restore();

  painter.setBrush(QColor::fromRgbF(1, 1, 1, 0.4f));
  painter.drawEllipse(QPointF(0.45 * r, 0.5 * r), 0.07 * r, 0.07 * r);
  painter.restore();
}

void PopPainter::_burst(QPainter& painter, const PopBurst& burst) const {
  const double life = burst.age / kPopBurstSeconds;
  const QColor colour = popBurstColour(burst);
  painter.save();
  if (const auto ring = ringOf(burst)) {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, static_cast<float>(ring->opacity)),
                        ring->width));
    painter.drawEllipse(burst.at, ring->radius, ring->radius);
  }
  painter.setPen(Qt::NoPen);
  for (const Particle& particle : particlesOf(burst)) {
    painter.setBrush(popWithAlpha(colour, particle.opacity));
    painter.drawEllipse(particle.centre, particle.radius, particle.radius);
  }
  if (const auto label = labelOf(burst)) {
    // Drawn from a large font and scaled, so that sizes between whole pixels hold.
    QFont font = painter.font();
    font.setPixelSize(kLabelDrawnSize);
    font.setWeight(QFont::Bold);
    const QFontMetricsF metrics(font);
    const double width = metrics.horizontalAdvance(label->text);
    const double scale = label->pixelSize / kLabelDrawnSize;
    const QColor ink = burst.golden ? QColor::fromRgba(gs::kGoldenLabel) : QColor(Qt::white);
    // Moves the origin to the label's centre, so it has to follow the ring and particles, which
    // use board coordinates. Moving before scaling keeps the rise of up to 26 in board units.
    painter.translate(burst.at.x(), burst.at.y() - (0.4 * burst.radius + kLabelRise * life));
    painter.scale(scale, scale);
    painter.setFont(font);
    painter.setPen(popWithAlpha(ink, 0.85 * (1 - life)));
    // Offsets are in units of the 64-pixel font, and the scale shrinks them along with the text.
    // The y value puts the baseline where ascent and descent balance around the origin.
    painter.drawText(QPointF(-width / 2, (metrics.ascent() - metrics.descent()) / 2),
                     label->text);
  }
  painter.restore();
}

}  // namespace nolvex
