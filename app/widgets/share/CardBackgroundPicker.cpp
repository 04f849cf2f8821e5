/*
 * Builds a scrolling strip of swatches with a caption and turns taps into background choices. A
 * tap never changes the picker's own state: the choice goes to the callback, and the display
 * follows once the owner calls setCurrent. Photos take a detour through the file picker and are
 * reported only after a trial read succeeds. Theme changes and setCurrent both end in refresh,
 * which brings swatches, tooltips and caption in line with the current background.
 */
#include "widgets/share/CardBackgroundPicker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "platform/FilePicker.h"
#include "platform/PlatformCells.h"
#include "theme/TarpinColors.h"
#include "theme/ThemeColors.h"
#include "widgets/share/CardBackgroundSwatch.h"
#include "widgets/share/CardPhoto.h"
#include "widgets/share/ShareCardStyle.h"

namespace nolvex {

namespace {

// The largest picture a card is saved at: a photo must read at this size to be chosen.
constexpr QSize kCardPhotoProbeSize(1080, 1920);

}  // namespace

CardBackgroundPicker::CardBackgroundPicker(Container& container, CardBackground current,
                                           std::function<void(const CardBackground&)> onChange,
                                           QWidget* parent)
    : QWidget(parent),
      container_(container),
      current_(std::move(current)),
      onChange_(std::move(onChange)),
      caption_(new QLabel(this)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(ShareCardStyle::kCaptionGap);
  // Has no parent yet; the scroll area takes ownership in setWidget, which comes after the strip
  // has its layout, as Qt requires.
  auto* strip = new QWidget;
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(ShareCardStyle::kSwatchGap);
  for (int place = 0; place < static_cast<int>(kCardSwatches.size()); ++place) {
    auto* swatch = new CardBackgroundSwatch(container_, kCardSwatches[place], strip);
    // The place is captured by value since the loop variable is gone when the click comes. It
    // indexes kCardSwatches, the same order in which swatches_ is filled.
    connect(swatch, &QAbstractButton::clicked, this, [this, place] { choose(place); });
    row->addWidget(swatch);
    swatches_.append(swatch);
  }
  // Takes up the spare width so the swatches stay together at the left.
  row->addStretch(1);
  auto* scroller = new QScrollArea(this);
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Lets the strip fill a wide picker; it scrolls only when the swatches no longer fit.
  scroller->setWidgetResizable(true);
  scroller->setWidget(strip);
  scroller->setFixedHeight(ShareCardStyle::kSwatchSide);
  scroller->setStyleSheet(QStringLiteral("background: transparent;"));
  column->addWidget(scroller);
  QFont font = caption_->font();
  font.setPixelSize(ShareCardStyle::kCaptionSize);
  caption_->setFont(font);
  caption_->setTextFormat(Qt::PlainText);
  // One line, cut at the picker's width.
  caption_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  column->addWidget(caption_);
  container_.listen(themeColorsProvider, this, [this](const auto&) { refresh(); });
  // Fills in the selection, tooltips and caption for the first time, once all the widgets exist.
  refresh();
}

// Does not call onChange_, so the owner can call it from inside that callback without starting a
// loop.
void CardBackgroundPicker::setCurrent(const CardBackground& current) {
  current_ = current;
  refresh();
}

QString CardBackgroundPicker::caption() const { return cardBackgroundCaption(current_); }

void CardBackgroundPicker::choose(int place) {
  const CardSwatch swatch = kCardSwatches[static_cast<std::size_t>(place)];
  if (swatch == CardSwatch::photo) {
    pickPhoto();
    return;
  }
  // The choice is worked out from current_, so luxe moves on only after the owner has passed the
  // previous choice back. It is held in a local, which stays intact if the callback replaces
  // current_.
  if (const std::optional<CardBackground> chosen = cardSwatchChoice(swatch, current_)) {
    if (onChange_) onChange_(*chosen);
  }
}

void CardBackgroundPicker::pickPhoto() {
  // The answer may come after the picker has been destroyed; the guard is then null and the result
  // is dropped.
  QPointer<CardBackgroundPicker> guard(this);
  platformPlugin<FilePicker>(container_)->pickFiles(
      FileKind::Image, false, [guard](const QStringList& paths) {
        // An empty list means nothing was picked. Trimming serves only this test; the path is used
        // as it was given.
        if (!guard || paths.isEmpty() || paths.front().trimmed().isEmpty()) return;
        const QString path = paths.front();
        QString reason;
        // A picture that cannot be read (or is too large to decode) keeps the background.
        if (readCardPhoto(path, kCardPhotoProbeSize, &reason).isNull()) {
          printDiagnostic(QStringLiteral("card photo unusable"), reason);
          return;
        }
        // The false flag marks the user's own photo, which is drawn sharp instead of enlarged and
        // blurred.
        if (guard->onChange_) guard->onChange_(CardPhotoBackground{path, false});
      });
}

void CardBackgroundPicker::refresh() {
  for (CardBackgroundSwatch* swatch : swatches_) {
    swatch->setSelected(cardSwatchSelected(swatch->swatch(), current_));
    swatch->setToolTip(cardSwatchTooltip(swatch->swatch(), current_));
  }
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  // Edits a copy of the palette, so the label changes colour only through setPalette.
  QPalette palette = caption_->palette();
  palette.setColor(QPalette::WindowText, QColor::fromRgba(colors.textMuted));
  caption_->setPalette(palette);
  caption_->setText(caption());
}

}  // namespace nolvex
