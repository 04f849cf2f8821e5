/*
 * Lays out a fixed-height bar whose children are placed by hand. The constructor builds them for
 * the desktop preset, and applyMetrics passes a preset's height and mark size on to those that
 * depend on it. Positions come from the bar's current size in resizeEvent, so a new width or
 * height moves everything, while a change in the left-hand buttons alone goes through
 * placeFirstTimer. The settings button talks to the rest of the program through a shared cell, not
 * a signal of the bar.
 */
#include "widgets/home/TopBar.h"

#include <QToolButton>
#include <QVBoxLayout>

#include "core/cells/Container.h"
#include "state/shell/HomeSurfaceCells.h"
#include "theme/ThemeColors.h"
#include "theme/UiMetrics.h"
#include "widgets/common/TourAnchor.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/home/FirstTimerButtons.h"
#include "widgets/home/Logomark.h"
#include "widgets/theme/ThemeTextureView.h"

namespace nolvex {

namespace {

constexpr int kEdgeInset = 12;
constexpr double kSettingsIconSize = 17;
constexpr int kSettingsPadding = 4;
constexpr double kDesktopMarkSize = 19;
constexpr double kTouchMarkSize = 14;

QToolButton* makeSettingsButton(Container& container) {
  auto* button = new QToolButton();
  button->setObjectName(QStringLiteral("settingsButton"));
  button->setToolTip(QStringLiteral("Settings"));
  button->setAccessibleName(QStringLiteral("Settings"));
  button->setAutoRaise(true);
  button->setCursor(Qt::PointingHandCursor);
  button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
  auto* layout = new QVBoxLayout(button);
  layout->setContentsMargins(kSettingsPadding, kSettingsPadding, kSettingsPadding,
                             kSettingsPadding);
  auto* icon = new ThemedIcon(container, QStringLiteral("settings"), kSettingsIconSize,
                              container.read(themeColorsProvider).state().textSecondary, button);
  // The icon covers the button's middle and would otherwise take the mouse events itself, so
  // clicks on it would miss the button.
  icon->setAttribute(Qt::WA_TransparentForMouseEvents);
  layout->addWidget(icon);
  // 17 + 2 * 4 gives a square of 25 pixels, the icon with its padding on both sides.
  const int side = static_cast<int>(kSettingsIconSize) + 2 * kSettingsPadding;
  button->setFixedSize(side, side);
  // Flips the value read at click time, so a second click undoes the first. The container is held
  // by reference and must outlive the button.
  QObject::connect(button, &QToolButton::clicked, button, [&container] {
    container.set(settingsOpenProvider, !container.read(settingsOpenProvider));
  });
  return button;
}

}  // namespace

TopBar::TopBar(Container& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      strip_(new ThemedEdgeStrip(
          container, [](const ThemePack& pack) { return pack.topBarBackground; },
          UiMetrics::desktop().topBarHeight, this)),
      logomark_(new Logomark(container, kDesktopMarkSize, this)),
      settingsButton_(makeSettingsButton(container)),
      settingsAnchor_(new TourAnchor(container, TourTarget::Settings, settingsButton_, this)),
      firstTimer_(new FirstTimerButtons(container, this)) {
  setObjectName(QStringLiteral("TopBar"));
  // New content can change the size hint while the bar keeps its size, and then no resize event
  // would place the buttons again.
  connect(firstTimer_, &FirstTimerButtons::contentChanged, this, [this] { placeFirstTimer(); });
  applyMetrics(UiMetrics::desktop());
}

void TopBar::applyMetrics(const UiMetrics& metrics) {
  setFixedHeight(static_cast<int>(metrics.topBarHeight));
  strip_->setStripHeight(metrics.topBarHeight);
  logomark_->setMarkSize(metrics.touch ? kTouchMarkSize : kDesktopMarkSize);
  firstTimer_->setBarHeight(metrics.topBarHeight);
}

void TopBar::resizeEvent(QResizeEvent*) {
  strip_->setGeometry(0, 0, width(), height());
  const QSize mark = logomark_->sizeHint();
  // Centred on the whole bar, whatever the side items take up: in a bar 800 wide, a mark 100 wide
  // starts at 350.
  logomark_->setGeometry((width() - mark.width()) / 2, (height() - mark.height()) / 2, mark.width(),
                         mark.height());
  placeFirstTimer();
  const QSize button = settingsButton_->size();
  // The anchor that was given the button is placed, at the button's fixed size: in a bar 800 wide
  // it starts at 800 - 12 - 25 = 763.
  settingsAnchor_->setGeometry(width() - kEdgeInset - button.width(),
                               (height() - button.height()) / 2, button.width(), button.height());
}

void TopBar::placeFirstTimer() {
  const QSize size = firstTimer_->sizeHint();
  firstTimer_->setGeometry(kEdgeInset, (height() - size.height()) / 2, size.width(),
                           size.height());
}

}  // namespace nolvex
