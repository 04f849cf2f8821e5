/*
 * Builds the lower half of the ambient dialog: switches for the theme's layers, chips for
 * particles and sounds, and sliders for the look. The small controls only display and report; the
 * section turns their signals into AmbientTuningChanges, and store() applies those to the current
 * tuning and writes the result. The cells then announce the change and refresh() sets the controls
 * again. This circle stays quiet because the methods that show a state do not send the signals
 * that report a user's action.
 */
#include "widgets/hero/AmbientLayersSection.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "state/ambience/AmbienceCells.h"
#include "state/ambience/BunnyCoatCells.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/settings/AppStatsCells.h"
#include "theme/AmbientSound.h"
#include "theme/AmbientTuning.h"
#include "theme/LiveSceneKind.h"
#include "theme/ThemeCells.h"
#include "widgets/common/FlowLayout.h"
#include "widgets/common/LiftedText.h"
#include "widgets/common/TabularFigures.h"
#include "widgets/common/dialog/DialogParts.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/hero/AmbientDialogStyle.h"
#include "widgets/hero/AmbientLayerTexts.h"

namespace nolvex {

namespace {

namespace S = AmbientDialogStyle;

constexpr int kLayerRowHeight = 52;
constexpr int kLayerIconPx = 18;
constexpr int kMiniChipHeight = 28;
constexpr int kMiniChipGap = 6;
constexpr int kLayerBoxRadius = 11;
constexpr double kLayerBoxOpacity = 0.65;
// All sliders share this resolution whatever their range: one step is 0.001 of motion speed (most
// 3) and 0.12 degrees of hue (most 360).
constexpr int kSliderSteps = 3000;
// Has to equal the number of SoundGroup values, since buildBox() casts 0 to 4 to that type.
constexpr int kSoundGroupCount = 5;

QColor layerColor(QRgb rgb, double opacity = 1.0) {
  QColor color = QColor::fromRgba(rgb);
  color.setAlphaF(static_cast<float>(opacity * color.alphaF()));
  return color;
}

// A text link in a colour, with an optional leading icon.
class AmbientLink final : public QAbstractButton {
 public:
  AmbientLink(const QString& text, const QString& icon, QRgb color, QWidget* parent)
      : QAbstractButton(parent), icon_(icon), color_(color) {
    setText(text);
    setCursor(Qt::PointingHandCursor);
    QFont font = this->font();
    setLiftedPixelSize(font, S::kBodyPx);
    font.setWeight(QFont::DemiBold);
    setFont(font);
  }
  QSize sizeHint() const override {
    // Room for the 16 pixel icon and a gap of 6; paintEvent() starts the text at the same 22. A
    // text 100 wide thus asks for 124 with an icon and 102 without.
    const int iconWidth = icon_.isEmpty() ? 0 : 22;
    return {iconWidth + fontMetrics().horizontalAdvance(text()) + 2, 24};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    double left = 0;
    if (!icon_.isEmpty()) {
      ThemedIcon::paintGlyph(painter, QRectF(0, (height() - 16) / 2.0, 16, 16), icon_, 16,
                             QColor::fromRgba(color_));
      left = 22;
    }
    painter.setFont(font());
    painter.setPen(QColor::fromRgba(color_));
    painter.drawText(QRectF(left, 0, width() - left, height()), Qt::AlignVCenter, text());
  }

 private:
  QString icon_;
  QRgb color_;
};

QFrame* layerDivider(QRgb color, QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFixedHeight(1);
  line->setStyleSheet(QStringLiteral("background: %1;").arg(cssColor(color)));
  return line;
}

// The box of the theme layers: the surface colour at 65 % with a thin border.
class LayerBox final : public QWidget {
 public:
  LayerBox(const TarpinColors& colors, QWidget* parent) : QWidget(parent), colors_(colors) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(layerColor(colors_.border), 1));
    painter.setBrush(layerColor(colors_.surface, kLayerBoxOpacity));
    // A 1 pixel pen is centred on its path, so the half pixel inset puts the line on whole pixels
    // within the widget. At a width of 100 the path runs from 0.5 to 99.5 and the line covers 0 to
    // 100.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kLayerBoxRadius,
                            kLayerBoxRadius);
  }

 private:
  TarpinColors colors_;
};

// Uses the same size, weight and letter spacing as ambientCaption() in the dialog's source; change
// both together to keep the headings alike.
QLabel* layerCaption(const QString& text, QRgb color, QWidget* parent) {
  QLabel* label = dialogText(text, S::kCaptionPx, color, parent, QFont::DemiBold);
  QFont font = label->font();
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
  label->setFont(font);
  return label;
}

}  // namespace

// ---- AmbientSwitch ----

AmbientSwitch::AmbientSwitch(const TarpinColors& colors, QWidget* parent)
    : QAbstractButton(parent), colors_(colors) {
  // A checkable button flips itself on a click, before the setting is stored; the next showState()
  // sets it to the stored value.
  setCheckable(true);
  setCursor(Qt::PointingHandCursor);
  setFixedSize(sizeHint());
}

void AmbientSwitch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
  painter.setPen(Qt::NoPen);
  painter.setBrush(isChecked() ? layerColor(colors_.accent) : layerColor(colors_.border));
  painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
  // The knob leaves 2 pixels to the track on each side. In a widget of 40 × 24 the track is 38 ×
  // 22 and the knob 18, which sits at x = 3 when off and x = 19 when on.
  const double knob = track.height() - 4;
  const double x = isChecked() ? track.right() - knob - 2 : track.left() + 2;
  // A light accent would swallow a white knob; it then takes the dark background colour.
  const bool lightTrack = isChecked() && layerColor(colors_.accent).lightnessF() > 0.7;
  // Lightness is the mean of the largest and smallest channel: an accent of (200, 220, 255) has
  // about 0.89 and gets the dark knob, a pure yellow has 0.5 and keeps the white one.
  painter.setBrush(lightTrack ? layerColor(colors_.background) : QColor(Qt::white));
  painter.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
}

// ---- LayerSwitchRow ----

LayerSwitchRow::LayerSwitchRow(const QString& icon, const QString& title,
                               const TarpinColors& colors, QWidget* parent)
    : QWidget(parent), icon_(icon), colors_(colors) {
  setMinimumHeight(kLayerRowHeight);
  auto* row = new QHBoxLayout(this);
  // The left margin of 42 keeps the column free where paintEvent() draws the icon, which is no
  // widget of its own.
  row->setContentsMargins(12 + kLayerIconPx + 12, 6, 12, 6);
  row->setSpacing(10);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(1);
  title_ = dialogText(title, S::kBodyPx, colors.text, this, QFont::DemiBold);
  subtitle_ = dialogText(QString(), S::kCaptionPx, colors.textMuted, this);
  subtitle_->setMinimumWidth(40);
  // The subtitle's text must not influence the width of the row, or a long one would push the
  // dialog wider instead of being cut.
  subtitle_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  texts->addWidget(title_);
  texts->addWidget(subtitle_);
  row->addLayout(texts, 1);
  switch_ = new AmbientSwitch(colors, this);
  row->addWidget(switch_, 0, Qt::AlignVCenter);
  // Listens to clicked and not to the button's toggled signal, because setChecked() in showState()
  // sends the latter too. A refresh would then be taken for a user's choice and stored.
  connect(switch_, &QAbstractButton::clicked, this, [this](bool on) { emit toggled(on); });
}

QString LayerSwitchRow::title() const {
  return title_->text();
}

QString LayerSwitchRow::subtitle() const {
  // Gives the whole text; the label may hold a shortened one.
  return fullSubtitle_;
}

// Takes on a state without emitting toggled, so refresh() may call it at any time.
void LayerSwitchRow::showState(bool on, const QString& subtitle) {
  switch_->setChecked(on);
  fullSubtitle_ = subtitle;
  subtitle_->setToolTip(subtitle);
  elide();
  // The icon's colour depends on the switch, so the row itself has to be painted again.
  update();
}

// Cuts from the stored full text and not from the label's, so that a row that gets wider again
// shows more words.
void LayerSwitchRow::elide() {
  subtitle_->setText(subtitle_->fontMetrics().elidedText(fullSubtitle_, Qt::ElideRight,
                                                         std::max(0, subtitle_->width())));
}

void LayerSwitchRow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  elide();
}

void LayerSwitchRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  ThemedIcon::paintGlyph(
      painter, QRectF(12, (height() - kLayerIconPx) / 2.0, kLayerIconPx, kLayerIconPx), icon_,
      kLayerIconPx, layerColor(switch_->isChecked() ? colors_.accent : colors_.textSecondary));
}

// ---- MiniChoiceChip ----

MiniChoiceChip::MiniChoiceChip(const QString& label, const QString& value,
                               const TarpinColors& colors, QWidget* parent)
    : QAbstractButton(parent), value_(value), colors_(colors) {
  setText(label);
  setCursor(Qt::PointingHandCursor);
  QFont font = this->font();
  font.setPixelSize(12);
  setFont(font);
  // Comes last because sizeHint() measures the text in the chip's font; a later change of either
  // would not resize the chip.
  setFixedSize(sizeHint());
}

void MiniChoiceChip::setSelected(bool selected) {
  if (selected == selected_) return;
  selected_ = selected;
  update();
}

QSize MiniChoiceChip::sizeHint() const {
  // Leaves 11 pixels on each side of the label: a text 60 wide makes a chip of 82 × 28.
  return {fontMetrics().horizontalAdvance(text()) + 22, kMiniChipHeight};
}

void MiniChoiceChip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(layerColor(selected_ ? colors_.accent : colors_.border), 1));
  painter.setBrush(selected_ ? layerColor(colors_.accent, 0.18) : QColor(Qt::transparent));
  // Half the height as radius gives fully round ends.
  painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
  painter.setFont(font());
  painter.setPen(layerColor(selected_ ? colors_.accent : colors_.textSecondary));
  painter.drawText(rect(), Qt::AlignCenter, text());
}

// ---- TuningSlider ----

TuningSlider::TuningSlider(const QString& label, double most, const TarpinColors& colors,
                           QWidget* parent)
    : QWidget(parent), most_(most) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 2, 0, 2);
  column->setSpacing(2);
  auto* top = new QHBoxLayout;
  label_ = dialogText(label, 12, colors.textSecondary, this);
  top->addWidget(label_, 1);
  value_ = new TabularLabel(this);
  QFont font = value_->font();
  font.setPixelSize(12);
  value_->setLabelFont(font);
  value_->setColor(layerColor(colors.text));
  top->addWidget(value_);
  column->addLayout(top);
  slider_ = new QSlider(Qt::Horizontal, this);
  slider_->setRange(0, kSliderSteps);
  slider_->setFixedHeight(18);
  slider_->setStyleSheet(
      QStringLiteral(
          "QSlider::groove:horizontal { height: 3px; background: %1; border-radius: 1px; }"
          "QSlider::sub-page:horizontal { background: %2; border-radius: 1px; }"
          "QSlider::handle:horizontal { background: %2; width: 12px; height: 12px;"
          " margin: -5px 0; border-radius: 6px; }")
          .arg(cssColor(colors.border), cssColor(colors.accent)));
  column->addWidget(slider_);
  connect(slider_, &QSlider::valueChanged, this,
          [this](int step) { emit moved(most_ * step / kSliderSteps); });
}

QString TuningSlider::label() const {
  return label_->text();
}

QString TuningSlider::valueText() const {
  return value_->text();
}

// Moves the handle to a stored value without emitting moved. A value that is not finite goes to 0
// and one out of range to the nearer end, while the text is shown as given.
void TuningSlider::showValue(double value, const QString& text) {
  const double held = std::isfinite(value) ? std::clamp(value, 0.0, most_) : 0.0;
  // Without the blocker a refresh would store again, and a rounded value at that: a hue of 200.05
  // lands on step 1667 and would come back as 200.04. It would also switch mono off through the
  // hue handler.
  const QSignalBlocker quiet(slider_);
  slider_->setValue(static_cast<int>(std::lround(held / most_ * kSliderSteps)));
  value_->setText(text);
}

// Does what a user's drag does: the signal is not blocked, so moved follows if the step changes.
void TuningSlider::drag(double value) {
  slider_->setValue(
      static_cast<int>(std::lround(std::clamp(value, 0.0, most_) / most_ * kSliderSteps)));
}

// ---- AmbientLayersSection ----

AmbientLayersSection::AmbientLayersSection(Container& container, const TarpinColors& colors,
                                           QWidget* parent)
    : QWidget(parent), container_(container), colors_(colors) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  column->addWidget(layerCaption(QStringLiteral("THEME LAYERS"), colors_.textMuted, this));
  // Creates the switches, chips and the volume slider that refresh() uses, so it has to run before
  // the refresh() at the end.
  column->addWidget(buildBox());

  // The column's spacing of 8 is part of the gap, so 6 are added to make 14.
  column->addSpacing(S::kSectionGap - column->spacing());
  auto* header = new QHBoxLayout;
  header->addWidget(layerCaption(QStringLiteral("ADJUST"), colors_.textMuted, this), 1);
  reset_ = new AmbientLink(QStringLiteral("Reset"), QString(), colors_.accent, this);
  header->addWidget(reset_);
  column->addLayout(header);
  connect(reset_, &QAbstractButton::clicked, this, [this] {
    // Replaces the whole tuning at once. The sound volume and the active scene are stored apart
    // from it and stay as they are.
    const Status stored = container_.read(taskRepositoryProvider)
                              ->settings()
                              .setAmbientTuning(AmbientTuning::defaults());
    if (!stored)
      printDiagnostic(QStringLiteral("could not reset the scene tuning"), stored.error());
  });

  // The second argument is the top of each range, which starts at 0; saturation can thus go up to
  // double and motion to three times.
  opacity_ = new TuningSlider(QStringLiteral("Opacity"), 1, colors_, this);
  hue_ = new TuningSlider(QStringLiteral("Hue"), 360, colors_, this);
  saturation_ = new TuningSlider(QStringLiteral("Saturation"), 2, colors_, this);
  marble_ = new LayerSwitchRow(QStringLiteral("contrast"), QStringLiteral("Black & white marble"),
                               colors_, this);
  speed_ = new TuningSlider(QStringLiteral("Motion speed"), 3, colors_, this);
  for (QWidget* control : {static_cast<QWidget*>(opacity_), static_cast<QWidget*>(hue_),
                           static_cast<QWidget*>(saturation_), static_cast<QWidget*>(marble_),
                           static_cast<QWidget*>(speed_)}) {
    column->addWidget(control);
  }
  connect(opacity_, &TuningSlider::moved, this, [this](double value) {
    AmbientTuningChanges changes;
    changes.opacity = value;
    store(changes);
  });
  connect(hue_, &TuningSlider::moved, this, [this](double value) {
    AmbientTuningChanges changes;
    changes.hue = value;
    // Hue and saturation both end the black and white look; marble_ shows the same flag, so its
    // switch goes off at the next refresh.
    changes.mono = false;
    store(changes);
  });
  connect(saturation_, &TuningSlider::moved, this, [this](double value) {
    AmbientTuningChanges changes;
    changes.saturation = value;
    changes.mono = false;
    store(changes);
  });
  connect(marble_, &LayerSwitchRow::toggled, this, [this](bool on) {
    AmbientTuningChanges changes;
    changes.mono = on;
    store(changes);
  });
  connect(speed_, &TuningSlider::moved, this, [this](double value) {
    AmbientTuningChanges changes;
    changes.waveSpeed = value;
    store(changes);
  });

  column->addSpacing(8 - column->spacing());
  template_ = new AmbientLink(QStringLiteral("Get a size template, for making your own"),
                              QStringLiteral("straighten"), colors_.accent, this);
  column->addWidget(template_, 0, Qt::AlignLeft);
  // The section only passes the wish on; the dialog renders and saves, as it owns the spinner.
  connect(template_, &QAbstractButton::clicked, this, [this] { emit templateRequested(); });

  // Each of the five cells feeds something that refresh() shows, so a new source read there needs
  // a listener here as well.
  const auto again = [this](const auto&) { refresh(); };
  container_.listen(ambientTuningProvider, this, again);
  container_.listen(ambientBackgroundProvider, this, again);
  container_.listen(activeThemePackProvider, this, again);
  container_.listen(bunnyOnProvider, this, again);
  container_.listen(appStatsProvider, this, again);
  refresh();
}

// Creates the box and connects its controls, but leaves their state to refresh(). Chips carry the
// name to be stored as their value, and an empty value stands for "Match theme".
QWidget* AmbientLayersSection::buildBox() {
  auto* box = new LayerBox(colors_, this);
  auto* rows = new QVBoxLayout(box);
  rows->setContentsMargins(0, 2, 0, 8);
  rows->setSpacing(0);

  background_ = new LayerSwitchRow(QStringLiteral("wallpaper"), QStringLiteral("Theme background"),
                                   colors_, box);
  particles_ = new LayerSwitchRow(QStringLiteral("auto_awesome"),
                                  QStringLiteral("Theme particles"), colors_, box);
  bunny_ =
      new LayerSwitchRow(QStringLiteral("cruelty_free"), QStringLiteral("Bunny"), colors_, box);
  sound_ =
      new LayerSwitchRow(QStringLiteral("equalizer"), QStringLiteral("Theme sound"), colors_, box);

  rows->addWidget(background_);
  rows->addWidget(layerDivider(colors_.hairline, box));
  rows->addWidget(particles_);

  auto* chipsScroll = new QScrollArea(box);
  chipsScroll->setFrameShape(QFrame::NoFrame);
  chipsScroll->setWidgetResizable(true);
  chipsScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The 12 pixels beyond the chip's height leave room for the scroll bar under the row.
  chipsScroll->setFixedHeight(kMiniChipHeight + 12);
  chipsScroll->viewport()->setAutoFillBackground(false);
  chipsScroll->setStyleSheet(QString::fromLatin1(S::kScrollSheet));
  auto* chipsBody = new QWidget(chipsScroll);
  auto* chips = new QHBoxLayout(chipsBody);
  chips->setContentsMargins(12, 0, 12, 0);
  chips->setSpacing(kMiniChipGap);
  particleChips_.append(
      new MiniChoiceChip(QStringLiteral("Match theme"), QString(), colors_, chipsBody));
  // Relies on the kinds being numbered from 0 without gaps. The stored name, not the number, is
  // what refresh() compares.
  for (int i = 0; i < kLiveSceneKindCount; ++i) {
    const auto kind = static_cast<LiveSceneKind>(i);
    particleChips_.append(new MiniChoiceChip(liveSceneParticleLabel(kind), liveSceneKindName(kind),
                                             colors_, chipsBody));
  }
  for (MiniChoiceChip* chip : particleChips_) {
    chips->addWidget(chip);
    connect(chip, &QAbstractButton::clicked, this, [this, value = chip->value()] {
      AmbientTuningChanges changes;
      // The empty value is sent as a request to clear, not as an empty name: refresh() marks
      // "Match theme" when there is no override at all.
      if (value.isEmpty()) {
        changes.clearParticleOverride = true;
      } else {
        changes.particleOverride = value;
      }
      store(changes);
    });
  }
  chips->addStretch(1);
  chipsScroll->setWidget(chipsBody);
  particleArea_ = chipsScroll;
  rows->addWidget(chipsScroll);

  rows->addWidget(layerDivider(colors_.hairline, box));
  rows->addWidget(bunny_);
  rows->addWidget(layerDivider(colors_.hairline, box));
  rows->addWidget(sound_);

  soundArea_ = new QWidget(box);
  auto* sounds = new QVBoxLayout(soundArea_);
  sounds->setContentsMargins(12, 0, 12, 0);
  sounds->setSpacing(kMiniChipGap);
  auto* match = new MiniChoiceChip(QStringLiteral("Match theme"), QString(), colors_, soundArea_);
  soundChips_.append(match);
  sounds->addWidget(match, 0, Qt::AlignLeft);
  // One heading and one wrapping row of chips for each group; a group's number in the enum decides
  // its place.
  for (int g = 0; g < kSoundGroupCount; ++g) {
    const auto soundGroup = static_cast<SoundGroup>(g);
    QLabel* heading =
        layerCaption(soundGroupHeading(soundGroup).toUpper(), colors_.textMuted, soundArea_);
    soundHeadings_.append(heading);
    sounds->addWidget(heading);
    auto* flowHolder = new QWidget(soundArea_);
    auto* flow = new FlowLayout(kMiniChipGap, flowHolder);
    flow->setContentsMargins(0, 0, 0, 0);
    // The loop ends at realChill, so that has to remain the last sound: one declared after it
    // would get no chip.
    for (int s = 0; s <= static_cast<int>(AmbientSound::realChill); ++s) {
      const auto sound = static_cast<AmbientSound>(s);
      if (group(sound) != soundGroup) continue;
      auto* chip = new MiniChoiceChip(label(sound), ambientSoundName(sound), colors_, flowHolder);
      soundChips_.append(chip);
      flow->addWidget(chip);
    }
    sounds->addWidget(flowHolder);
  }
  for (MiniChoiceChip* chip : soundChips_) {
    connect(chip, &QAbstractButton::clicked, this, [this, value = chip->value()] {
      AmbientTuningChanges changes;
      if (value.isEmpty()) {
        changes.clearSoundOverride = true;
      } else {
        changes.soundOverride = value;
      }
      store(changes);
    });
  }
  // Placed inside soundArea_, so the slider disappears together with the chips when the theme
  // sound is off.
  volume_ = new TuningSlider(QStringLiteral("Sound volume"), 1, colors_, soundArea_);
  sounds->addWidget(volume_);
  rows->addWidget(soundArea_);
  connect(volume_, &TuningSlider::moved, this, [this](double value) {
    // The volume is not part of the tuning and is stored by a call of its own; it comes back
    // through appStatsProvider.
    const Status stored =
        container_.read(taskRepositoryProvider)->settings().setAmbientVolume(value);
    if (!stored)
      printDiagnostic(QStringLiteral("could not store the sound volume"), stored.error());
  });

  connect(background_, &LayerSwitchRow::toggled, this, [this](bool on) {
    // Applies to both directions of the switch. With a photo active the switch shows off, so a
    // click turns it on: the photo is cleared first, then the theme background is stored. If
    // clearing fails, the tuning is not written.
    const Status cleared =
        container_.read(taskRepositoryProvider)->settings().setActiveAmbientScene(std::nullopt);
    if (!cleared) {
      printDiagnostic(QStringLiteral("could not clear the active scene"), cleared.error());
      return;
    }
    AmbientTuningChanges changes;
    changes.useThemeBackground = on;
    store(changes);
  });
  connect(particles_, &LayerSwitchRow::toggled, this, [this](bool on) {
    AmbientTuningChanges changes;
    changes.useThemeParticles = on;
    store(changes);
  });
  connect(bunny_, &LayerSwitchRow::toggled, this, [this](bool on) {
    AmbientTuningChanges changes;
    // Writes the flag in the tuning, whereas refresh() shows the state that bunnyOnProvider gives.
    changes.bunny = on;
    store(changes);
  });
  connect(sound_, &LayerSwitchRow::toggled, this, [this](bool on) {
    AmbientTuningChanges changes;
    changes.useThemeSound = on;
    store(changes);
  });
  return box;
}

// Reads the tuning afresh for each change, so quick changes to different controls build on what
// the cell holds then. It does not redraw; the listener on the tuning cell does.
void AmbientLayersSection::store(const AmbientTuningChanges& changes) {
  const AmbientTuning next = container_.read(ambientTuningProvider).copyWith(changes);
  const Status stored = container_.read(taskRepositoryProvider)->settings().setAmbientTuning(next);
  if (!stored) printDiagnostic(QStringLiteral("could not store the scene tuning"), stored.error());
}

void AmbientLayersSection::refresh() {
  const AmbientTuning& tuning = container_.read(ambientTuningProvider);
  const auto& active = container_.read(ambientBackgroundProvider);
  const ThemePack& pack = container_.read(activeThemePackProvider);
  const bool bunnyOn = container_.read(bunnyOnProvider);
  const auto& row = container_.read(appStatsProvider);
  // Until the stats row has loaded the slider stands in the middle and reads 50%.
  const double volume = row.hasValue() && row.value() ? row.value()->ambientVolume : 0.5;

  // Shows off while a scene is active even if the tuning wants the theme background, since the
  // scene takes its place.
  background_->showState(!active && tuning.useThemeBackground,
                         themeBackgroundSubtitle(tuning, pack, active));
  particles_->showState(tuning.useThemeParticles, themeParticlesSubtitle(tuning, pack));
  bunny_->showState(bunnyOn, bunnySubtitle(bunnyOn));
  sound_->showState(tuning.useThemeSound, themeSoundSubtitle(tuning, pack));

  particleArea_->setVisible(tuning.useThemeParticles);
  for (MiniChoiceChip* chip : particleChips_) {
    // Without an override just the chip with the empty value is marked; with one, the chip of the
    // same name. A name that fits no chip leaves all of them unmarked.
    chip->setSelected(chip->value().isEmpty() ? !tuning.particleOverride
                                              : tuning.particleOverride == chip->value());
  }
  soundArea_->setVisible(tuning.useThemeSound);
  for (MiniChoiceChip* chip : soundChips_) {
    chip->setSelected(chip->value().isEmpty() ? !tuning.soundOverride
                                              : tuning.soundOverride == chip->value());
  }
  volume_->showValue(volume, ambientPercentText(volume));

  // Offered only while there is something to reset.
  reset_->setVisible(!tuning.isDefault());
  opacity_->showValue(tuning.opacity, ambientPercentText(tuning.opacity));
  hue_->showValue(tuning.hue, ambientHueText(tuning.hue));
  saturation_->showValue(tuning.saturation, ambientPercentText(tuning.saturation));
  // The black and white choice is for the liquid marble, so it shows only when neither a scene nor
  // the theme background is in its place.
  marble_->setVisible(!active && !tuning.useThemeBackground);
  marble_->showState(tuning.mono, QString());
  speed_->showValue(tuning.waveSpeed, ambientSpeedText(tuning.waveSpeed));
  // Shown only where something can move. A static wallpaper hides it; a live one shows it, except
  // under a photo or video with the particles off.
  speed_->setVisible(!tuning.staticWallpaper && (!active || tuning.useThemeParticles));
}

}  // namespace nolvex
