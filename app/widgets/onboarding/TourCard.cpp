/*
 * Builds the card of one stop in its constructor, as a column running from the demo at the top to
 * the buttons and dots at the bottom. What the column holds depends on whether the stop is the
 * first, the last or one between. Clicks leave through the callbacks handed in, so the card itself
 * never changes stop. Afterwards only its opacity is driven from outside, and an event filter on
 * the first stop's demo keeps the bunny in place.
 */
#include "widgets/onboarding/TourCard.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/cells/Container.h"
#include "state/ambience/BunnyCoatCells.h"
#include "theme/AppTheme.h"
#include "theme/ColorMath.h"
#include "theme/ThemeColors.h"
#include "widgets/companion/CompanionView.h"
#include "widgets/onboarding/DemoPainter.h"
#include "widgets/onboarding/TourCardParts.h"
#include "widgets/onboarding/TourDemoView.h"
#include "widgets/onboarding/TourStops.h"

namespace nolvex {
namespace {

constexpr int kCardPadding = 16;
constexpr double kCardRadius = 16;
constexpr double kCardEdgeAlpha = 0.45;
constexpr int kFirstDemoHeight = 150;
constexpr int kDemoHeight = 132;
constexpr int kBunnySize = 44;
constexpr int kBunnyRight = 10;
constexpr int kBunnyBottom = 6;
constexpr int kFirstTitleSize = 22;
constexpr int kTitleSize = 17;
constexpr int kBodySize = 13;

// HexArgb writes #AARRGGBB, which style sheets accept, so a translucent theme colour keeps its
// alpha.
QString colourName(QRgb colour) { return QColor::fromRgba(colour).name(QColor::HexArgb); }

QPushButton* tourButton(const QString& text, const QString& name, const QString& style,
                        QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  // The overlay keeps the keyboard: its keys must reach it whatever was clicked.
  button->setFocusPolicy(Qt::NoFocus);
  button->setCursor(Qt::PointingHandCursor);
  button->setStyleSheet(style);
  return button;
}

}  // namespace

// `index` is used unchecked to look up the stop, so it must lie within tourStops(). `total` serves
// to tell the last stop and to count the dots. With a total of 10, index 0 is first and 9 is last.
TourCard::TourCard(Container& container, int index, int total, TourCardActions actions,
                   QWidget* parent)
    : QFrame(parent), index_(index) {
  // Read once, not listened to: the labels, the buttons and the painted edge keep these colours
  // for the card's lifetime, while the demo follows the theme by itself.
  const TarpinColors& colours = container.read(themeColorsProvider).state();
  raised_ = colours.raised;
  accent_ = colours.accent;
  const TourStop& stop = tourStops()[static_cast<std::size_t>(index)];
  const bool first = index == 0;
  const bool last = index + 1 == total;
  setObjectName(QStringLiteral("tourCard"));
  // paintEvent draws the background, so the style sheet engine is not asked for one.
  setAttribute(Qt::WA_StyledBackground, false);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(kCardPadding, kCardPadding, kCardPadding, kCardPadding);
  column->setSpacing(10);

  auto* demo = new TourDemoView(container, stop.demo, first ? kFirstDemoHeight : kDemoHeight, this);
  column->addWidget(demo);
  if (first) {
    // A child of the demo but in no layout, so its position is set by hand in the demo's
    // coordinates. The demo is transparent for mouse events, and that covers its children too.
    auto* bunny = new CompanionView(container,
                                    {.animation = QStringLiteral("happy"),
                                     .returnTo = QStringLiteral("idle"),
                                     .size = kBunnySize,
                                     .coat = container.read(bunnyCoatProvider),
                                     .replay = 0,
                                     .mirror = false},
                                    demo);
    bunny->setObjectName(QStringLiteral("tourBunny"));
    // Kept in the demo's bottom-right corner as the card settles its width.
    demo->installEventFilter(this);
    // Both pointers stay null on the other stops, where no filter is installed either.
    bunny_ = bunny;
    demo_ = demo;
  }

  auto* title = new QLabel(stop.title, this);
  title->setObjectName(QStringLiteral("tourTitle"));
  // Plain text, so characters that look like markup are shown as written.
  title->setTextFormat(Qt::PlainText);
  QFont titleFont(AppTheme::displayFamily());
  titleFont.setPixelSize(first ? kFirstTitleSize : kTitleSize);
  titleFont.setWeight(QFont::Bold);
  title->setFont(titleFont);
  title->setStyleSheet(QStringLiteral("color: %1;").arg(colourName(colours.text)));
  column->addWidget(title);

  auto* body = new QLabel(stop.body, this);
  body->setObjectName(QStringLiteral("tourBody"));
  body->setTextFormat(Qt::PlainText);
  // Wrapping makes the label's height depend on its width, and with it the height of the whole
  // card.
  body->setWordWrap(true);
  QFont bodyFont;
  bodyFont.setPixelSize(kBodySize);
  body->setFont(bodyFont);
  body->setStyleSheet(QStringLiteral("color: %1;").arg(colourName(colours.textSecondary)));
  column->addWidget(body);

  // Without keys no widget is added at all, as an empty row would still cost the column's spacing.
  if (!stop.keys.isEmpty()) {
    auto* chips = new KeyChips(stop.keys, colours.text, colours.accent, this);
    chips->setObjectName(QStringLiteral("tourKeys"));
    column->addWidget(chips);
  }

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(8);
  if (!last) {
    auto* skip = tourButton(QStringLiteral("Skip"), QStringLiteral("tourSkip"),
                            QStringLiteral("QPushButton { color: %1; background: transparent; "
                                           "border: none; padding: 6px 4px; }")
                                .arg(colourName(colours.textMuted)),
                            this);
    // The lambda keeps its own copy of the callback. It is called without a test, and an empty
    // std::function throws, so `skip` must be set on all but the last stop and `next` on every
    // stop.
    connect(skip, &QPushButton::clicked, this, [skip = actions.skip] { skip(); });
    buttons->addWidget(skip);
  }
  // Pushes what follows to the right edge, also on the last stop, where no Skip stands on the
  // left.
  buttons->addStretch(1);
  // An empty `back` is how the caller asks for no Back button; the last stop has none even if it
  // is set.
  if (actions.back && !last) {
    auto* back = tourButton(QStringLiteral("Back"), QStringLiteral("tourBack"),
                            QStringLiteral("QPushButton { color: %1; background: transparent; "
                                           "border: 1px solid %2; border-radius: 8px; "
                                           "padding: 6px 12px; }")
                                .arg(colourName(colours.text), colourName(colours.border)),
                            this);
    connect(back, &QPushButton::clicked, this, [back = actions.back] { back(); });
    buttons->addWidget(back);
  }
  // First is tested before last, so a tour of a single stop would read "Show me".
  const QString mainLabel = first  ? QStringLiteral("Show me")
                            : last ? QStringLiteral("Start planning")
                                   : QStringLiteral("Next");
  auto* next = tourButton(mainLabel, QStringLiteral("tourNext"),
                          QStringLiteral("QPushButton { color: %1; background: %2; border: none; "
                                         "border-radius: 8px; padding: 6px 14px; "
                                         "font-weight: 600; }")
                              .arg(colourName(DemoPainter::on(colours.accent)),
                                   colourName(colours.accent)),
                          this);
  connect(next, &QPushButton::clicked, this, [next = actions.next] { next(); });
  buttons->addWidget(next);
  column->addLayout(buttons);

  if (!first && !last) {
    // The dots count only the stops between the first and the last: of 10 stops they show 8, with
    // stop 1 on pill 0 and stop 8 on pill 7.
    auto* dots = new TourDots(index - 1, total - 2, colours.accent, this);
    dots->setObjectName(QStringLiteral("tourDots"));
    column->addWidget(dots);
    dots_ = dots;
  }
}

// Values outside the range are clamped first, so a repeated 1 or an overshoot to 1.2 returns early
// and leaves the effect alone.
void TourCard::setOpacity(double opacity) {
  opacity = std::clamp(opacity, 0.0, 1.0);
  if (opacity == opacity_) return;
  opacity_ = opacity;
  // The effect renders the card through an offscreen pass: only while it is see-through.
  if (opacity >= 1) {
    // Qt deletes the installed effect here, so the next value below 1 has to create a new one.
    setGraphicsEffect(nullptr);
    return;
  }
  // Null when no effect is installed; during a fade the same effect is reused from frame to frame.
  auto* effect = qobject_cast<QGraphicsOpacityEffect*>(graphicsEffect());
  if (!effect) {
    effect = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(effect);
  }
  effect->setOpacity(opacity);
}

// The resize event arrives once the demo has its new size, so width() and height() are current. A
// demo 328 wide and 150 high puts the bunny at 274, 100. The event is only watched and still
// reaches the demo.
bool TourCard::eventFilter(QObject* watched, QEvent* event) {
  if (watched == demo_ && bunny_ && event->type() == QEvent::Resize) {
    bunny_->move(demo_->width() - kBunnyRight - kBunnySize,
                 demo_->height() - kBunnyBottom - kBunnySize);
  }
  return QFrame::eventFilter(watched, event);
}

void TourCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(withAlphaF(accent_, kCardEdgeAlpha), 1));
  painter.setBrush(QColor::fromRgba(raised_));
  // The half-pixel inset keeps the one-wide edge inside the widget; on the bare rectangle its
  // outer half would be cut off.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCardRadius,
                          kCardRadius);
}

}  // namespace nolvex
