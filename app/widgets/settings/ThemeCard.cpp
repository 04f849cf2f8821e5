/*
 * Draws and measures one clickable theme card and fetches the image its preview needs. The
 * constructor settles whether the pack wants a picture, a scene frame or neither, works out the
 * card's size, and then asks ThemeCardPreviews for the image, which is there at once or comes
 * later through a callback that repaints and emits previewArrived. Measuring and painting share
 * the same helpers for text height and name width, so the text fits the height that heightForWidth
 * reports. The scene frame depends on the preview's size and is asked for again when that changes;
 * the picture is asked for once and cropped while painting.
 */
#include "widgets/settings/ThemeCard.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "core/cells/Container.h"
#include "theme/ColorMath.h"
#include "widgets/common/LiftedText.h"
#include "widgets/common/icons/IconGlyph.h"
#include "widgets/settings/SettingsControls.h"
#include "widgets/settings/ThemeCardPreviews.h"

namespace nolvex {

namespace {

constexpr int kThemeCardPadding = 6;
constexpr int kThemePreviewHeight = 64;
constexpr double kThemePreviewRadius = 9;
constexpr double kThemeCardRadius = 12;
constexpr int kThemeNameSize = 12;
constexpr int kThemeTaglineSize = 10;
constexpr int kThemeTextGap = 6;
constexpr int kThemeLineHeight = 16;
constexpr int kThemeGlowSize = 44;
constexpr int kThemeCheckSize = 17;
constexpr int kThemeSunSize = 12;
constexpr double kCurrentSurfaceAlpha = 0.92;
constexpr double kOtherSurfaceAlpha = 0.52;
constexpr double kCurrentBorder = 1.5;
const QRgb kDefaultPreviewTrio[] = {0xFF141418, 0xFF2E2E38, 0xFF0A0A0D};
constexpr int kWrappedFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;

QFont nameFont(bool current) {
  QFont font;
  setLiftedPixelSize(font, kThemeNameSize);
  font.setWeight(current ? QFont::Bold : QFont::DemiBold);
  return font;
}

QFont taglineFont() {
  QFont font;
  setLiftedPixelSize(font, kThemeTaglineSize);
  return font;
}

double textLeft() { return kThemeCardPadding + 2; }

// The same inset on both sides: a card 180 wide leaves 180 - 2 * 8 = 164 for text.
double textWidthIn(int cardWidth) { return cardWidth - 2 * textLeft(); }

// A band of text under the preview: one line's height, or as many lines as the words take with
// the same room below the last.
int wrappedHeight(const QFont& font, const QString& text, double width) {
  // The rectangle's height of 1e6 is only there to put no limit on the lines, and the width is
  // kept to at least 1 so a card without room can still be measured. With a font 15 high, one line
  // gives 15 + 16 - 15 = 16 and two lines of 30 in all give 31.
  const QFontMetricsF metrics(font);
  const double lines =
      metrics.boundingRect(QRectF(0, 0, std::max(1.0, width), 1e6), kWrappedFlags, text).height();
  return std::max(kThemeLineHeight,
                  static_cast<int>(std::ceil(lines + kThemeLineHeight - metrics.height())));
}

}  // namespace

// The initialisers lean on the order in which the members are declared: pack_ takes over the
// argument first, then wantsPicture_ and wantsScene_ read pack_. A pack with both an image and a
// live scene wants only the image.
ThemeCard::ThemeCard(Container& container, ThemePack pack, int width, bool current,
                     QWidget* parent)
    : QAbstractButton(parent),
      container_(container),
      pack_(std::move(pack)),
      current_(current),
      wantsPicture_(pack_.backdrop.hasImage()),
      wantsScene_(pack_.backdrop.liveScene && !wantsPicture_),
      colors_(settingsColors(container)),
      fade_(container, *this) {
  setText(pack_.name);
  setAccessibleName(pack_.name);
  setToolTip(pack_.tagline);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  // size_ has to be set before requestScene below, because the preview box is worked out from it.
  size_ = QSize(width, heightForWidth(width));
  setFixedSize(size_);
  fade_.setSelected(current);
  if (wantsPicture_) {
    // A picture kept from before comes at once; one that cannot be had may answer at once too.
    const std::optional<QImage> kept =
        themeCardPicture(container, *pack_.backdrop.image, this, [this](QImage picture) {
          picture_ = std::move(picture);
          update();
          emit previewArrived();
        });
    // Assigned only when there is a kept picture: if the callback has already run inside the call,
    // kept is empty and must not wipe what the callback stored.
    if (kept) picture_ = kept;
  }
  requestScene();
}

// A light pack gives up 12 + 4 = 16 px for the sun, so on a card 180 wide its name wraps at 148
// instead of 164.
double ThemeCard::nameRoom(int width) const {
  const bool light = pack_.colors && !pack_.colors->isDark();
  return textWidthIn(width) - (light ? kThemeSunSize + 4 : 0);
}

// With one line each for name and tagline this comes to 2 * 6 + 64 + 6 + 16 + 16 = 114. paintEvent
// steps down the card by the same amounts, so the two have to change together.
int ThemeCard::heightForWidth(int width) const {
  // Measured in the bolder weight, so the card keeps its height when it becomes the current one.
  return 2 * kThemeCardPadding + kThemePreviewHeight + kThemeTextGap +
         wrappedHeight(nameFont(true), pack_.name, nameRoom(width)) +
         wrappedHeight(taglineFont(), pack_.tagline, textWidthIn(width));
}

QSize ThemeCard::sizeHint() const { return size_; }

// The border and surface follow the fade, while the check badge and the weight of the name read
// current_ and switch with the next repaint.
void ThemeCard::setCurrent(bool current) {
  if (current == current_) return;
  current_ = current;
  fade_.setSelected(current);
  update();
}

// A change of height alone asks for no new scene frame, since the preview's height is fixed and
// only the width alters its box.
void ThemeCard::setCardSize(QSize size) {
  if (size == size_) return;
  size_ = size;
  setFixedSize(size_);
  requestScene();
}

// An image that has arrived but is null counts as ready too, so a picture that cannot be had does
// not keep anyone waiting.
bool ThemeCard::previewReady() const {
  return (!wantsPicture_ || picture_.has_value()) && (!wantsScene_ || scene_.has_value());
}

// Taken from size_ and not from the widget's geometry, so it already holds in the constructor,
// before any layout has run.
QRectF ThemeCard::previewBox() const {
  return {static_cast<double>(kThemeCardPadding), static_cast<double>(kThemeCardPadding),
          static_cast<double>(size_.width() - 2 * kThemeCardPadding),
          static_cast<double>(kThemePreviewHeight)};
}

void ThemeCard::requestScene() {
  const QSize size = previewBox().size().toSize();
  // Nothing to do for the size last asked for, nor for a card too narrow to have a preview: a
  // width of 0 gives a box -12 wide, which counts as empty.
  if (!wantsScene_ || size == sceneSize_ || size.isEmpty()) return;
  // Noted before the request, because the callback compares against it. The old frame goes too, so
  // until the new one comes the gradient shows and not a frame of the wrong size.
  sceneSize_ = size;
  scene_.reset();
  const std::optional<QImage> kept = themeCardSceneFrame(
      pack_.id, *pack_.backdrop.liveScene, size, devicePixelRatioF(), this,
      [this, size](QImage frame) {
        // A frame ordered for an earlier width can arrive after the card was resized; it is
        // dropped.
        if (size != sceneSize_) return;
        scene_ = std::move(frame);
        update();
        emit previewArrived();
      });
  if (kept) scene_ = kept;
}

QString ThemeCard::badge() const {
  // The image is tested first, in line with the constructor, so a pack with both an image and a
  // scene reads PHOTO.
  if (pack_.backdrop.hasImage()) return QStringLiteral("PHOTO");
  if (pack_.backdrop.liveScene || pack_.id == QStringLiteral("default")) {
    return QStringLiteral("LIVE");
  }
  return {};
}

void ThemeCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // Runs from 0 for an ordinary card to 1 for the current one. Halfway, the border is 1.25 px wide
  // and the surface alpha is 0.72; the border's colour is not blended but switches once the value
  // passes 0.5.
  const double chosen = fade_.value();
  const double border = 1 + (kCurrentBorder - 1) * chosen;
  // A pen is centred on its path, so the frame is drawn in by half the border; otherwise the outer
  // half of the stroke would fall outside the widget.
  const QRectF frame = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
  painter.setPen(QPen(chosen > 0.5 ? QColor::fromRgba(colors_.accent)
                                   : QColor::fromRgba(colors_.border),
                      border));
  painter.setBrush(withAlphaF(colors_.surface,
                              kOtherSurfaceAlpha +
                                  (kCurrentSurfaceAlpha - kOtherSurfaceAlpha) * chosen));
  painter.drawRoundedRect(frame, kThemeCardRadius, kThemeCardRadius);

  const QRectF preview = previewBox();
  paintPreview(painter, preview);

  const double left = textLeft();
  double top = preview.bottom() + kThemeTextGap;
  const QFont name = nameFont(current_);
  const double room = nameRoom(width());
  // Always the height of the bold name, as in heightForWidth, so the tagline below does not move
  // when the card becomes the current one. In a row with a taller card, the spare room stays at
  // the bottom.
  const int nameHeight = wrappedHeight(current_ ? name : nameFont(true), pack_.name, room);
  painter.setFont(name);
  painter.setPen(QColor::fromRgba(colors_.text));
  painter.drawText(QRectF(left, top, room, nameHeight), kWrappedFlags, pack_.name);
  if (pack_.colors && !pack_.colors->isDark()) {
    // After a name of one line; at the end of the first line of a longer one.
    const double sunLeft =
        left + std::min(QFontMetricsF(name).horizontalAdvance(pack_.name), room) + 4;
    drawIconGlyph(painter, QStringLiteral("light_mode"),
                  QPointF(sunLeft, top + (kThemeLineHeight - kThemeSunSize) / 2.0), kThemeSunSize,
                  QColor::fromRgba(colors_.textSecondary));
  }
  top += nameHeight;
  const double textWidth = textWidthIn(width());
  const QFont tagline = taglineFont();
  painter.setFont(tagline);
  painter.setPen(QColor::fromRgba(colors_.textMuted));
  const int taglineHeight = wrappedHeight(tagline, pack_.tagline, textWidth);
  painter.drawText(QRectF(left, top, textWidth, taglineHeight), kWrappedFlags, pack_.tagline);
}

// Paints from the back to the front: gradient, then scene, picture or glow, then the bottom line
// and the badge. The gradient comes first in every case, so a preview still on its way, or one
// that failed, leaves colour instead of a hole.
void ThemeCard::paintPreview(QPainter& painter, const QRectF& box) {
  painter.save();
  QPainterPath clip;
  clip.addRoundedRect(box, kThemePreviewRadius, kThemePreviewRadius);
  painter.setClipPath(clip);
  painter.setPen(Qt::NoPen);

  QLinearGradient wash(box.topLeft(), box.bottomRight());
  const auto& gradient = pack_.backdrop.gradientColors;
  // Two colours at least, since the stops are spaced by size - 1 and a single colour would divide
  // by zero. Three colours land at 0, 0.5 and 1.
  if (gradient && gradient->size() >= 2) {
    for (std::size_t i = 0; i < gradient->size(); ++i) {
      wash.setColorAt(static_cast<double>(i) / (gradient->size() - 1),
                      QColor::fromRgba((*gradient)[i]));
    }
  } else {
    for (int i = 0; i < 3; ++i) wash.setColorAt(i / 2.0, QColor::fromRgb(kDefaultPreviewTrio[i]));
  }
  painter.fillRect(box, wash);

  const TarpinColors& packColors = pack_.colorsOrDefault();
  const bool hasImage = pack_.backdrop.hasImage();
  if (wantsScene_ && scene_) painter.drawImage(box.topLeft(), *scene_);
  if (hasImage) {
    if (picture_ && !picture_->isNull()) {
      const QSizeF source = picture_->size();
      // The larger of the two scales fills the box, and the overhang is cut evenly from both
      // sides. A 480 x 270 picture in a 168 x 64 box has scales of 0.35 and 0.24; at 0.35 about
      // 183 of its 270 rows show, starting near row 44.
      const double scale = std::max(box.width() / source.width(), box.height() / source.height());
      const QSizeF shown(box.width() / scale, box.height() / scale);
      const QRectF crop(QPointF((source.width() - shown.width()) / 2,
                                (source.height() - shown.height()) / 2),
                        shown);
      painter.drawImage(box, *picture_, crop);
    }
    QLinearGradient darken(box.topLeft(), box.bottomLeft());
    darken.setColorAt(0, QColor(0, 0, 0, qRound(255 * 0.16)));
    darken.setColorAt(0.5, QColor(0, 0, 0, 0));
    darken.setColorAt(1, QColor(0, 0, 0, qRound(255 * 0.28)));
    painter.fillRect(box, darken);
  } else if (!pack_.backdrop.liveScene) {
    // Reaches 8 px past the right edge and 10 px above the top; the clip set above cuts it to the
    // rounded corner.
    const QRectF glow(box.right() + 8 - kThemeGlowSize, box.top() - 10, kThemeGlowSize,
                      kThemeGlowSize);
    QRadialGradient light(glow.center(), kThemeGlowSize / 2.0);
    light.setColorAt(0, withAlphaF(packColors.accent, 0.55));
    light.setColorAt(1, withAlphaF(packColors.accent, 0));
    painter.setBrush(light);
    painter.drawEllipse(glow);
  }
  const bool lightPack = !packColors.isDark();
  painter.fillRect(QRectF(box.left(), box.bottom() - 1, box.width(), 1),
                   lightPack ? QColor(0, 0, 0, 20) : QColor(255, 255, 255, 20));

  const QString tag = badge();
  if (!tag.isEmpty()) {
    QFont font;
    setLiftedPixelSize(font, 8);
    font.setWeight(QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    const double textWidth = QFontMetricsF(font).horizontalAdvance(tag);
    // The 18 px beyond the text are 12 before it, where the dot sits, and 6 after it. The radius
    // of 7 is half the height of 14, which rounds the ends fully.
    const QRectF pill(box.left() + 5, box.top() + 5, textWidth + 18, 14);
    painter.setBrush(QColor(0, 0, 0, 150));
    painter.drawRoundedRect(pill, 7, 7);
    painter.setBrush(QColor::fromRgba(packColors.accent));
    painter.drawEllipse(QPointF(pill.left() + 7, pill.center().y()), 2.5, 2.5);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(pill.adjusted(12, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, tag);
    painter.setPen(Qt::NoPen);
  }
  painter.restore();

  if (current_) {
    const QRectF check(box.right() - 5 - kThemeCheckSize, box.top() + 5, kThemeCheckSize,
                       kThemeCheckSize);
    // Restoring the painter brought back the card's border pen, which would otherwise outline the
    // badge.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(colors_.accent));
    painter.drawEllipse(check);
    // Black on a bright accent and white on a dark one, so the check stands out either way.
    const QColor ink = relativeLuminance(colors_.accent) > 0.5 ? Qt::black : Qt::white;
    drawIconGlyph(painter, QStringLiteral("check"), check.topLeft() + QPointF(2, 2),
                  kThemeCheckSize - 4, ink);
  }
}

}  // namespace nolvex
