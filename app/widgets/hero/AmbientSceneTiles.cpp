/*
 * Draws the small picture tiles and rounded pills used to choose an ambient scene. The strip tiles
 * share one paintEvent: it clips to the rounded face, lets the subclass fill it through paintFace,
 * then strokes the selection border on top. Where a tile's pixels come from is settled in its
 * constructor, while painting only reads the stored gradient, image or scene. Constructors fix the
 * widget size before placing children, because faceRect is derived from the current height. The
 * pill stands apart from the tiles and fades its selection with an animation.
 */
#include "widgets/hero/AmbientSceneTiles.h"

#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "widgets/common/LiftedText.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/hero/AmbientDialogStyle.h"
#include "widgets/hero/WebSceneView.h"
#include "widgets/theme/ThemeImage.h"

namespace nolvex {

namespace {

namespace S = AmbientDialogStyle;

QColor tileShade(double opacity) {
  QColor black(Qt::black);
  black.setAlphaF(static_cast<float>(opacity));
  return black;
}

// The picture file decoded by its content (thumbnails carry JPEG bytes under ".png").
QImage sceneTilePicture(const QString& path) {
  QImageReader reader(path);
  reader.setDecideFormatFromContent(true);
  // Applies the orientation stored in the file, so a photo saved sideways with a rotation tag
  // shows upright. A file that can't be read gives a null image, which paintFace checks for.
  reader.setAutoTransform(true);
  return reader.read();
}

// Fills the face without distorting the image: the shorter fit is scaled to the face and the rest
// hangs over equally on both sides. A 200x100 image on a 50x50 face becomes 100x50, starting 25 px
// left of the face. The overhang is cut only by the clip the caller has set.
void drawCovering(QPainter& painter, const QRectF& face, const QImage& image) {
  const QSizeF scaled = QSizeF(image.size()).scaled(face.size(), Qt::KeepAspectRatioByExpanding);
  const QRectF target(face.center().x() - scaled.width() / 2,
                      face.center().y() - scaled.height() / 2, scaled.width(), scaled.height());
  painter.drawImage(target, image);
}

// The small round remove button with its ×.
class SceneRemoveButton final : public QAbstractButton {
 public:
  explicit SceneRemoveButton(const TarpinColors& colors, QWidget* parent)
      : QAbstractButton(parent), colors_(colors) {
    setFixedSize(S::kRemoveSide, S::kRemoveSide);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Remove"));
    setAccessibleName(QStringLiteral("Remove scene"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgba(colors_.border), 1));
    painter.setBrush(QColor::fromRgba(colors_.raised));
    // The half-pixel inset centres the 1 px outline on whole pixels and keeps it inside the
    // widget.
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    ThemedIcon::paintGlyph(painter, QRectF(rect()), QStringLiteral("close"), 12,
                           QColor::fromRgba(colors_.text));
  }

 private:
  TarpinColors colors_;
};

}  // namespace

// ---- StripTile ----

StripTile::StripTile(const TarpinColors& colors, QSize face, QWidget* parent)
    : QAbstractButton(parent), colors_(colors), face_(face) {
  setCursor(Qt::PointingHandCursor);
}

// Changes the drawn border only and emits nothing.
void StripTile::setSelected(bool selected) {
  if (selected == selected_) return;
  selected_ = selected;
  update();
}

// The face is anchored to the bottom left, so a widget made larger than its face keeps the spare
// space above and to the right. SceneTile uses that space for its remove button. The result is
// right only once the widget has its final height.
QRectF StripTile::faceRect() const {
  return QRectF(0, height() - face_.height(), face_.width(), face_.height());
}

void StripTile::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF face = faceRect();
  QPainterPath clip;
  clip.addRoundedRect(face, S::kTileRadius, S::kTileRadius);
  // The save and restore pair drops the clip, and also the font, pen and brush that paintFace
  // leaves changed, before the border is drawn.
  painter.save();
  painter.setClipPath(clip);
  paintFace(painter, face);
  painter.restore();
  const double width = selected_ ? 2 : 1;
  painter.setPen(QPen(QColor::fromRgba(selected_ ? colors_.accent : colors_.border), width));
  painter.setBrush(Qt::NoBrush);
  // A stroke is centred on its path, so moving the path in by half the width keeps the whole
  // border within the face. Selected, the width is 2, the inset 1 and the radius 1 smaller, which
  // makes the outer edge follow the clip's curve.
  const double inset = width / 2;
  painter.drawRoundedRect(face.adjusted(inset, inset, -inset, -inset), S::kTileRadius - inset,
                          S::kTileRadius - inset);
}

// Sizes a dark band to the measured text, 5 px wider on each side, and sets it 4 px above the
// bottom of the face. The shade affects the band alone; the text stays opaque white.
void StripTile::paintCaption(QPainter& painter, const QRectF& face, const QString& text,
                             double shade) {
  QFont font = painter.font();
  setLiftedPixelSize(font, S::kTileCaptionPx);
  font.setWeight(QFont::DemiBold);
  painter.setFont(font);
  const QFontMetricsF metrics(font);
  const QSizeF band(metrics.horizontalAdvance(text) + 10, metrics.height() + 2);
  const QRectF where(face.center().x() - band.width() / 2, face.bottom() - band.height() - 4,
                     band.width(), band.height());
  painter.setPen(Qt::NoPen);
  painter.setBrush(tileShade(shade));
  painter.drawRoundedRect(where, 4, 4);
  painter.setPen(Qt::white);
  painter.drawText(where, Qt::AlignCenter, text);
}

// ---- ThemeBackdropTile ----

ThemeBackdropTile::ThemeBackdropTile(Container& container, const ThemePack& pack,
                                     const TarpinColors& colors, QWidget* parent)
    : StripTile(colors, QSize(S::kWideTileWidth, S::kTileSide), parent) {
  setFixedSize(sizeHint());
  setToolTip(pack.name + QStringLiteral(" theme wallpaper"));
  const auto& stops = pack.backdrop.gradientColors;
  // At least two colours are needed, since paintFace divides by the count minus one. A missing or
  // single-colour gradient falls back to the fixed pair.
  if (stops && stops->size() >= 2) {
    gradient_ = *stops;
  } else {
    gradient_ = {S::kThemeFallbackFrom, S::kThemeFallbackTo};
  }
  if (pack.backdrop.hasImage()) {
    auto* image = new ThemeImage(container, *pack.backdrop.image, S::kWideTileWidth * 2, this);
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    image->setGeometry(faceRect().toRect().adjusted(1, 1, -1, -1));
    image->lower();
    // The child serves only as a loader. Children paint over their parent, so if shown it would
    // cover the caption; paintFace draws its image instead.
    image->hide();
    image_ = image;
    // Until the picture arrives the tile shows the gradient, and this repaint swaps it in.
    connect(image, &ThemeImage::loaded, this, [this] { update(); });
  }
}

QSize ThemeBackdropTile::sizeHint() const {
  return {S::kWideTileWidth, S::kTileSide};
}

void ThemeBackdropTile::paintFace(QPainter& painter, const QRectF& face) {
  QLinearGradient wash(face.topLeft(), face.bottomRight());
  // Spreads the colours evenly: three of them land at 0, 0.5 and 1.
  for (size_t i = 0; i < gradient_.size(); ++i) {
    wash.setColorAt(static_cast<double>(i) / static_cast<double>(gradient_.size() - 1),
                    QColor::fromRgba(gradient_[i]));
  }
  painter.fillRect(face, wash);
  if (auto* image = qobject_cast<ThemeImage*>(image_); image && !image->image().isNull()) {
    drawCovering(painter, face, image->image());
  }
  paintCaption(painter, face, QStringLiteral("Theme"), S::kThemeCaptionShade);
}

// ---- NoneTile ----

NoneTile::NoneTile(const TarpinColors& colors, QWidget* parent)
    : StripTile(colors, QSize(S::kWideTileWidth, S::kTileSide), parent) {
  setFixedSize(sizeHint());
  setToolTip(QStringLiteral("Liquid marble — Nolvex's classic shader"));
}

QSize NoneTile::sizeHint() const {
  return {S::kWideTileWidth, S::kTileSide};
}

void NoneTile::paintFace(QPainter& painter, const QRectF& face) {
  QLinearGradient wash(face.topLeft(), face.bottomRight());
  wash.setColorAt(0, QColor::fromRgba(S::kLiquidStops[0]));
  wash.setColorAt(0.5, QColor::fromRgba(S::kLiquidStops[1]));
  wash.setColorAt(1, QColor::fromRgba(S::kLiquidStops[2]));
  painter.fillRect(face, wash);
  paintCaption(painter, face, QStringLiteral("Liquid"), S::kLiquidCaptionShade);
}

// ---- SceneTile ----

SceneTile::SceneTile(const AmbientScene& scene, const TarpinColors& colors, QWidget* parent)
    : StripTile(colors, QSize(S::kTileSide, S::kTileSide), parent),
      scene_(scene),
      remove_(new SceneRemoveButton(colors, this)) {
  setFixedSize(sizeHint());
  const bool video = scene.kind == AmbientScene::Kind::video;
  setToolTip(video ? QStringLiteral("Video scene") : QStringLiteral("Photo scene"));
  // Picks the picture source by case. A web photo gets a child view, a local photo is read from
  // its own file, and a local video uses its thumbnail if it has one. A web video gets no picture
  // and is marked with the film icon.
  if (isWebSceneKey(scene.path)) {
    if (!video) {
      auto* web = new WebSceneImage(scene.path, Qt::KeepAspectRatioByExpanding, this);
      web->setGeometry(faceRect().toRect().adjusted(1, 1, -1, -1));
      webImage_ = web;
    }
  } else if (!video) {
    picture_ = sceneTilePicture(scene.path);
  } else if (scene.thumbPath) {
    picture_ = sceneTilePicture(*scene.thumbPath);
  }
  // Lines the button up with the widget's top right corner, so it juts out past the face by the
  // overlap.
  remove_->move(S::kTileSide + S::kRemoveOverlap - S::kRemoveSide, 0);
  // The button was created before the web view, which would otherwise be stacked above it.
  remove_->raise();
  // The tile only reports the request with its scene and does not remove itself.
  connect(remove_, &QAbstractButton::clicked, this, [this] { emit removeRequested(scene_); });
}

QSize SceneTile::sizeHint() const {
  return {S::kTileSide + S::kRemoveOverlap, S::kTileSide + S::kRemoveOverlap};
}

bool SceneTile::showsFilmIcon() const {
  return isWebSceneKey(scene_.path) && scene_.kind == AmbientScene::Kind::video;
}

// The surface colour goes down first and stays visible when there is no picture, as for a local
// video without a thumbnail.
void SceneTile::paintFace(QPainter& painter, const QRectF& face) {
  painter.fillRect(face, QColor::fromRgba(colors_.surface));
  if (!picture_.isNull()) drawCovering(painter, face, picture_);
  if (showsFilmIcon()) {
    ThemedIcon::paintGlyph(painter, face, QStringLiteral("movie"), 22,
                           QColor::fromRgba(colors_.textSecondary));
  }
  if (scene_.kind == AmbientScene::Kind::video) {
    const QRectF mark(face.left() + 4, face.bottom() - 20, 16, 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tileShade(0.55));
    painter.drawEllipse(mark);
    ThemedIcon::paintGlyph(painter, mark, QStringLiteral("play_arrow"), 12, Qt::white);
  }
}

// ---- AddTile ----

AddTile::AddTile(const QString& icon, const QString& tooltip, const TarpinColors& colors,
                 QWidget* parent)
    : StripTile(colors, QSize(S::kTileSide, S::kTileSide), parent), icon_(icon) {
  setFixedSize(sizeHint());
  setToolTip(tooltip);
  // The tile has no text, so its accessible name has to be set explicitly.
  setAccessibleName(tooltip);
}

QSize AddTile::sizeHint() const {
  return {S::kTileSide, S::kTileSide};
}

void AddTile::paintFace(QPainter& painter, const QRectF& face) {
  ThemedIcon::paintGlyph(painter, face, icon_, 22, QColor::fromRgba(colors_.textSecondary));
}

// ---- ModePill ----

ModePill::ModePill(const QString& icon, const QString& label, const TarpinColors& colors,
                   QWidget* parent)
    : QAbstractButton(parent), icon_(icon), colors_(colors) {
  setText(label);
  setCursor(Qt::PointingHandCursor);
  setFixedHeight(S::kPillHeight);
  change_.setDuration(S::kPillChangeMs);
  // This curve doesn't overshoot, so the tint stays between 0 and 1, as the alpha and colour
  // mixing in paintEvent require.
  change_.setEasingCurve(QEasingCurve::OutCubic);
  connect(&change_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    tint_ = value.toDouble();
    update();
  });
}

// Fades from the current tint rather than from an end point, so a change made halfway through a
// fade turns back without a jump. A pill that isn't visible takes its final tint at once.
void ModePill::setSelected(bool selected) {
  if (selected == selected_) return;
  selected_ = selected;
  // Must come before the tint is set directly, or a running fade would go on overwriting it.
  change_.stop();
  if (!isVisible()) {
    tint_ = selected ? 1 : 0;
    update();
    return;
  }
  change_.setStartValue(tint_);
  change_.setEndValue(selected ? 1.0 : 0.0);
  change_.start();
}

QSize ModePill::sizeHint() const {
  return {120, S::kPillHeight};
}

void ModePill::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QColor fill = QColor::fromRgba(colors_.accent);
  fill.setAlphaF(static_cast<float>(0.16 * tint_));
  QColor edge = QColor::fromRgba(colors_.border);
  const QColor accent = QColor::fromRgba(colors_.accent);
  edge = QColor::fromRgbF(edge.redF() + (accent.redF() - edge.redF()) * tint_,
                          edge.greenF() + (accent.greenF() - edge.greenF()) * tint_,
                          edge.blueF() + (accent.blueF() - edge.blueF()) * tint_);
  painter.setPen(QPen(edge, 1 + tint_ * 0.5));
  painter.setBrush(fill);
  painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);

  QFont font = painter.font();
  setLiftedPixelSize(font, S::kBodyPx);
  font.setWeight(selected_ ? QFont::DemiBold : QFont::Normal);
  painter.setFont(font);
  const QColor ink = selected_ ? accent : QColor::fromRgba(colors_.textSecondary);
  const double textWidth = QFontMetricsF(font).horizontalAdvance(text());
  // Centres icon, 6 px gap and text as one group. With a width of 120 and text of 50, the group is
  // 72 wide, so the icon starts at 24 and the text at 46.
  const double left = (width() - (16 + 6 + textWidth)) / 2;
  ThemedIcon::paintGlyph(painter, QRectF(left, (height() - 16) / 2.0, 16, 16), icon_, 16, ink);
  painter.setPen(ink);
  painter.drawText(QRectF(left + 22, 0, textWidth + 2, height()), Qt::AlignVCenter, text());
}

}  // namespace nolvex
