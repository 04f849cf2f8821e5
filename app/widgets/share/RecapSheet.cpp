/*
 * Lets the user choose a period, layout, background and highlights for a recap, and shows and
 * saves the resulting card. Changing the period or the highlights rebuilds the recap from the
 * repository on a later turn of the event loop, while layout, background and mark only repaint the
 * recap already held. Preview and saved image go through the same paint method and read the same
 * members, so they show the same card. Until a recap has been built, that method draws nothing and
 * there is no image to save.
 */
#include "widgets/share/RecapSheet.h"

#include <QLabel>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "state/ambience/AmbienceCells.h"
#include "state/repository/HabitStore.h"
#include "state/repository/TaskRepository.h"
#include "theme/ThemeColors.h"
#include "widgets/common/BusySpinner.h"
#include "widgets/common/dialog/DialogLayer.h"
#include "widgets/common/dialog/DialogParts.h"
#include "widgets/share/CardBackgroundPicker.h"
#include "widgets/share/CardExport.h"
#include "widgets/share/CardSaveButton.h"
#include "widgets/share/CardSheetParts.h"
#include "widgets/share/HighlightPickerDialog.h"
#include "widgets/share/RecapCard.h"
#include "widgets/share/ShareCardStyle.h"
#include "widgets/theme/ThemedPopupSurface.h"

namespace nolvex {

namespace {

// The chips are created in this order but looked up by the enum's numeric value, so the two orders
// must agree.
constexpr const RecapPeriod kRecapPeriods[] = {RecapPeriod::day, RecapPeriod::week,
                                               RecapPeriod::month};

// The two small bars under the layout's name, the current one long and in the accent.
class RecapLayoutBars final : public QWidget {
 public:
  RecapLayoutBars(QRgb accent, QRgb border, QWidget* parent) : QWidget(parent), accent_(accent), border_(border) {
    // Room for one long bar, the gap and one short bar. The total is 23 whichever bar is current,
    // so the widget never has to resize.
    setFixedSize(14 + 4 + 5, 5);
  }
  void setCurrent(RecapTemplate layout) {
    current_ = layout;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Each bar starts where the previous one ended plus the gap: with the poster current they
    // begin at 0 and 18, with the stack current at 0 and 9.
    double x = 0;
    for (const RecapTemplate layout : {RecapTemplate::poster, RecapTemplate::stack}) {
      const bool current = layout == current_;
      const double width = current ? 14 : 5;
      painter.setBrush(QColor(current ? accent_ : border_));
      painter.drawRoundedRect(QRectF(x, 0, width, 5), 2.5, 2.5);
      x += width + 4;
    }
  }

 private:
  QRgb accent_;
  QRgb border_;
  RecapTemplate current_ = RecapTemplate::poster;
};

QPushButton* recapArrow(const QString& glyph, const QString& name, QRgb colour, QWidget* parent) {
  auto* arrow = new QPushButton(glyph, parent);
  // The glyph alone tells a screen reader nothing about what the button does.
  arrow->setAccessibleName(name);
  arrow->setFlat(true);
  arrow->setCursor(Qt::PointingHandCursor);
  arrow->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-size: %2px; border: none; "
                                      "background: transparent; padding: 0 8px; }")
                           .arg(cssColor(colour))
                           .arg(ShareCardStyle::kRecapArrowPx));
  return arrow;
}

// The highlight button's sparkle, drawn in the accent.
QIcon recapSparkle(QRgb colour) {
  constexpr int kSparkleSide = 28;
  QPixmap sparkle(kSparkleSide, kSparkleSide);
  // Must be set before the painter opens: 28 pixels at ratio 2 give a drawing area of 14 by 14
  // units, which the coordinates below rely on.
  sparkle.setDevicePixelRatio(2);
  // A new pixmap has undefined contents, so it is cleared before anything is drawn on it.
  sparkle.fill(Qt::transparent);
  QPainter painter(&sparkle);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath star;
  // A quarter of the pixel side is the centre in drawing units: 28 / 4 = 7. The radius of 6.5
  // leaves half a unit free at the edges for smoothing.
  const double c = kSparkleSide / 4.0;
  const double r = c - 0.5;
  // Control points this close to the centre, 1.82 units away on each axis, pull the four curves
  // inward and give the star its thin points.
  const double pinch = r * 0.28;
  star.moveTo(c, c - r);
  star.quadTo(c + pinch, c - pinch, c + r, c);
  star.quadTo(c + pinch, c + pinch, c, c + r);
  star.quadTo(c - pinch, c + pinch, c - r, c);
  star.quadTo(c - pinch, c - pinch, c, c - r);
  painter.fillPath(star, QColor(colour));
  return QIcon(sparkle);
}

}  // namespace

RecapSheet::RecapSheet(Container& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("RecapSheet"));
  const TarpinColors& colors = container.read(themeColorsProvider).state();
  // Set before the picker and the preview are created, since both take their starting background
  // from it.
  look_.background = defaultCardBackground(container.read(ambientBackgroundProvider));
  look_.accent = QColor(colors.accent);
  look_.accent2 = QColor(colors.accent2);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(ShareCardStyle::kSheetPadding, ShareCardStyle::kSheetPadding, ShareCardStyle::kSheetPadding,
                             ShareCardStyle::kSheetPadding);
  column->setSpacing(ShareCardStyle::kSheetGap);
  column->addWidget(cardSheetTitleRow(container, QStringLiteral("Recap"),
                                      [this] { emit closeRequested(); }, this));

  auto* chipRow = new QHBoxLayout;
  chipRow->setSpacing(8);
  // Only the text and click handling are set here; refreshControls gives the chips their colours,
  // as those depend on which period is current.
  for (const RecapPeriod period : kRecapPeriods) {
    auto* chip = new QPushButton(RecapPeriodX::label(period), this);
    chip->setCursor(Qt::PointingHandCursor);
    connect(chip, &QPushButton::clicked, this, [this, period] { setPeriod(period); });
    chips_.push_back(chip);
    chipRow->addWidget(chip);
  }
  chipRow->addStretch(1);
  column->addLayout(chipRow);

  auto* switcher = new QHBoxLayout;
  QPushButton* back = recapArrow(QStringLiteral("‹"), QStringLiteral("Previous layout"),
                                 colors.textSecondary, this);
  QPushButton* forward = recapArrow(QStringLiteral("›"), QStringLiteral("Next layout"),
                                    colors.textSecondary, this);
  connect(back, &QPushButton::clicked, this, [this] { stepLayout(false); });
  connect(forward, &QPushButton::clicked, this, [this] { stepLayout(true); });
  auto* middle = new QVBoxLayout;
  middle->setSpacing(4);
  layoutLabel_ = dialogText(QString(), ShareCardStyle::kRecapLayoutPx, colors.text, this, QFont::DemiBold);
  layoutLabel_->setAlignment(Qt::AlignCenter);
  layoutBars_ = new RecapLayoutBars(colors.accent, colors.border, this);
  middle->addWidget(layoutLabel_, 0, Qt::AlignHCenter);
  middle->addWidget(layoutBars_, 0, Qt::AlignHCenter);
  switcher->addWidget(back);
  switcher->addStretch(1);
  switcher->addLayout(middle);
  switcher->addStretch(1);
  switcher->addWidget(forward);
  column->addLayout(switcher);

  // The callbacks here and in the mark switch use preview_, and this one also picker_, which are
  // assigned only later in this constructor. They must therefore not be called before construction
  // is over.
  picker_ = new CardBackgroundPicker(
      container, look_.background,
      [this](const CardBackground& chosen) {
        look_.background = chosen;
        picker_->setCurrent(chosen);
        preview_->setBackground(chosen);
      },
      this);
  column->addWidget(picker_);
  column->addWidget(cardMarkSwitchRow(
      container,
      [this](bool on) {
        look_.scope.shown = on;
        preview_->update();
      },
      &markSwitch_, this));

  // Page 0 is the spinner and page 1 the card. Other methods switch by these numbers, so the pages
  // must be added in this order; the first one added shows until a recap arrives.
  cardArea_ = new QStackedWidget(this);
  auto* loading = new QWidget(cardArea_);
  loading->setFixedHeight(ShareCardStyle::kRecapLoadingHeight);
  auto* loadingLayout = new QVBoxLayout(loading);
  loadingLayout->addWidget(new BusySpinner(container, ShareCardStyle::kRecapSpinnerSide, colors.accent, loading), 0,
                           Qt::AlignCenter);
  cardArea_->addWidget(loading);
  auto* shown = new QWidget(cardArea_);
  auto* shownLayout = new QVBoxLayout(shown);
  shownLayout->setContentsMargins(0, 0, 0, 0);
  highlight_ = new QPushButton(shown);
  highlight_->setFlat(true);
  highlight_->setCursor(Qt::PointingHandCursor);
  highlight_->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; background: "
                                           "transparent; font-size: %2px; font-weight: 600; }")
                                .arg(cssColor(colors.accent))
                                .arg(ShareCardStyle::kRecapChipPx));
  highlight_->setIcon(recapSparkle(colors.accent));
  connect(highlight_, &QPushButton::clicked, this, [this] { pickHighlights(); });
  shownLayout->addWidget(highlight_, 0, Qt::AlignHCenter);
  // The preview asks for the card each time it paints, so after a change of look or layout an
  // update() is enough.
  preview_ = new CardPreview([this](QPainter& painter) { paintCard(painter); }, shown);
  preview_->setBackground(look_.background);
  shownLayout->addWidget(preview_, 0, Qt::AlignHCenter);
  cardArea_->addWidget(shown);
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget "
                                       "{ background: transparent; }"));
  scroll->setWidget(cardArea_);
  column->addWidget(scroll, 1);

  save_ = new CardSaveButton(
      container, [this] { return capture(); }, QStringLiteral("Save recap image"),
      [] { return QStringLiteral("nolvex-recap"); }, this);
  column->addWidget(save_);
  // Comes after the chips, the layout label and the bars exist, because it styles all of them.
  refreshControls();
  reload();
}

QPushButton* RecapSheet::periodChip(RecapPeriod period) const {
  // value() returns null for an index outside the list, where operator[] would not check it.
  return chips_.value(static_cast<int>(period));
}

void RecapSheet::setPeriod(RecapPeriod period) {
  // Choosing the current period again keeps the picked highlights and avoids a rebuild.
  if (period == period_) return;
  period_ = period;
  // The picks are task ids chosen from the old period's finished tasks, so the new period starts
  // without any and the recap brings its own highlights.
  pickedIds_.reset();
  refreshControls();
  reload();
}

// No reload is needed: the recap holds the same data for both layouts, and the layout matters only
// when the card is painted.
void RecapSheet::stepLayout(bool forward) {
  layout_ = forward ? RecapTemplateX::next(layout_) : RecapTemplateX::previous(layout_);
  refreshControls();
  preview_->update();
}

void RecapSheet::setPicked(const std::optional<QStringList>& ids) {
  // No list means that nothing was decided, so the current picks stay. An empty list is different:
  // it is stored as a choice of no tasks and rebuilds the recap.
  if (!ids) return;
  pickedIds_ = ids;
  reload();
}

void RecapSheet::reload() {
  ++loads_;
  // Each call takes the next number. If two calls happen before the event loop turns, say 4 and 5,
  // the first callback sees latest_ at 5 and returns without building. The card on show stays in
  // place meanwhile.
  const int request = ++latest_;
  // Built after the event loop turns, so that the sheet shows at once; an answer overtaken by a
  // later request is dropped.
  QTimer::singleShot(0, this, [this, request] {
    if (request != latest_) return;
    Result<Recap> built =
        container_.read(taskRepositoryProvider)->habits().buildRecap(period_, pickedIds_);
    if (!built) {
      printDiagnostic(QStringLiteral("could not build the recap"), built.error());
      // Without this, the recap of an earlier request would remain and could still be saved under
      // the newly chosen period.
      recap_.reset();
      cardArea_->setCurrentIndex(0);
      return;
    }
    present(std::move(built).value());
  });
}

void RecapSheet::present(Recap recap) {
  // Stored first, because the button text, the preview and any listener of the signal below read
  // it from here.
  recap_ = std::move(recap);
  const auto highlighted = static_cast<int>(recap_->highlights.size());
  highlight_->setText(highlighted > 0
                          ? QStringLiteral("Flexing %1 of %2").arg(highlighted).arg(HighlightPick::kMostPicked)
                          : QStringLiteral("Choose what to flex"));
  // Without finished tasks there is nothing to choose from, so the button is hidden.
  highlight_->setVisible(!recap_->finishedTasks.empty());
  cardArea_->setCurrentIndex(1);
  preview_->update();
  emit recapShown();
}

void RecapSheet::pickHighlights() {
  if (!recap_) return;
  // The dialog opens with what the card shows now: the user's own picks if there are any, even an
  // empty list, otherwise the highlights that came with the recap.
  QStringList initial;
  if (pickedIds_) {
    initial = *pickedIds_;
  } else {
    for (const TaskBlock& task : recap_->highlights) initial.push_back(task.id);
  }
  // The answer comes through a callback that may run after the sheet has been destroyed; the
  // guarded pointer is null by then and the answer is dropped.
  QPointer<RecapSheet> guard(this);
  askForHighlights(container_, this, recap_->finishedTasks, initial,
                   [guard](const std::optional<QStringList>& picked) {
                     if (guard) guard->setPicked(picked);
                   });
}

// Brings the chips, the layout name and the bars in line with period_ and layout_, so it has to
// run after either one changes. The theme is read again on each call.
void RecapSheet::refreshControls() {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  for (const RecapPeriod period : kRecapPeriods) {
    const bool current = period == period_;
    QColor fill(colors.accent);
    // The current chip is filled with a faint tint of the accent. The HexArgb form below carries
    // this alpha into the style sheet; the default name() would drop it and give a solid fill.
    fill.setAlphaF(0.12F);
    periodChip(period)->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: %2; border: 1px solid %3; "
                       "border-radius: 14px; padding: 5px 12px; font-size: %4px; font-weight: %5; }")
            .arg(cssColor(current ? colors.accent : colors.textSecondary),
                 current ? fill.name(QColor::HexArgb) : QStringLiteral("transparent"),
                 cssColor(current ? colors.accent : colors.border))
            .arg(ShareCardStyle::kRecapChipPx)
            .arg(current ? 600 : 400));
  }
  layoutLabel_->setText(RecapTemplateX::label(layout_));
  // The cast is unchecked and relies on the constructor storing nothing but a RecapLayoutBars in
  // this member.
  static_cast<RecapLayoutBars*>(layoutBars_)->setCurrent(layout_);
}

void RecapSheet::paintCard(QPainter& painter) const {
  if (recap_) paintRecapCard(painter, *recap_, look_, layout_);
}

std::optional<QImage> RecapSheet::capture() const {
  // An empty result means there is no recap to draw, so the save button gets no image instead of a
  // blank one.
  if (!recap_) return std::nullopt;
  return renderCardImage([this](QPainter& painter) { paintCard(painter); });
}

DialogLayer* showRecap(Container& container, QWidget* over) {
  // The layer needs a widget to lie over; without one nothing is created and the caller gets null.
  if (!over) return nullptr;
  auto* sheet = new RecapSheet(container);
  auto* surface = new ThemedPopupSurface(container, sheet, ShareCardStyle::kSheetRadius);
  auto* layer = new DialogLayer(container, over, surface, QSize(ShareCardStyle::kSheetWidth, ShareCardStyle::kRecapSheetHeight),
                                ShareCardStyle::kSheetHeightShare);
  // The sheet only signals that it wants to close, and the layer does the closing. With the layer
  // as context, the connection ends when the layer is destroyed, so the captured pointer is not
  // used after that.
  QObject::connect(sheet, &RecapSheet::closeRequested, layer, [layer] { layer->dismiss(); });
  return layer;
}

}  // namespace nolvex
