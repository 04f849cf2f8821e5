/*
 * Assembles the settings view: a fixed header above a scrolling list of cards, with a footer at
 * the end of that list. The constructor builds the whole tree once and fills the theme colours
 * into the style sheets at that point. Closing goes one way: the close button, the tour button and
 * Esc all call close(), which only sets settingsOpenProvider to false. Esc is caught by an event
 * filter on the application, installed when construction ends and removed in the destructor.
 */
#include "widgets/settings/SettingsPanel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/cells/Container.h"
#include "state/shell/HomeSurfaceCells.h"
#include "state/shell/TourCells.h"
#include "theme/BundledFonts.h"
#include "theme/ColorMath.h"
#include "widgets/common/ModalLayer.h"
#include "widgets/common/TextFields.h"
#include "widgets/palette/PaletteOpeners.h"
#include "widgets/settings/AccountSection.h"
#include "widgets/settings/AppearanceSection.h"
#include "widgets/settings/FocusSoundSection.h"
#include "widgets/settings/IntegrationsSection.h"
#include "widgets/settings/LocalDataSection.h"
#include "widgets/settings/NotificationsCard.h"
#include "widgets/settings/SettingsControls.h"
#include "widgets/settings/SettingsStyle.h"
#include "widgets/theme/ThemedPopupSurface.h"

namespace nolvex {

namespace S = SettingsStyle;

namespace {

// Whether a dialog or sheet lies over the window: Esc is its to close first.
bool aModalIsOpen(const QWidget* window) {
  // The search covers the window's whole widget tree. A layer that is already closing does not
  // count, so it no longer holds Esc back from the panel.
  for (const ModalLayer* layer : window->findChildren<ModalLayer*>()) {
    if (layer->isVisible() && !layer->isClosing()) return true;
  }
  return false;
}

// Centres its one child at most 560 wide.
QWidget* centred(QWidget* child) {
  // The host has no parent yet; the layout it is added to gives it one. The child becomes the
  // host's own through addWidget() below.
  auto* host = new QWidget;
  auto* row = new QHBoxLayout(host);
  row->setContentsMargins(0, 0, 0, 0);
  row->addStretch(1);
  child->setMaximumWidth(S::kMaxEntryWidth);
  // Only the horizontal policy is replaced, so the child goes on sizing its height as before.
  child->setSizePolicy(QSizePolicy::Expanding, child->sizePolicy().verticalPolicy());
  // The stretch of 100 against 1 on each side gives the child nearly all the width until it
  // reaches its maximum. With a maximum of 560, a row 800 wide leaves 240, shared as 120 on each
  // side.
  row->addWidget(child, 100);
  row->addStretch(1);
  return host;
}

}  // namespace

SettingsPanel::SettingsPanel(Container& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("SettingsPanel"));
  const TarpinColors& colors = settingsColors(container);

  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(S::kPanelPadding, 8, S::kPanelPadding, S::kPanelPadding);
  column->setSpacing(8);

  auto* header = new QWidget;
  header->setFixedHeight(S::kHeaderHeight);
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(0, 0, 0, 0);
  auto* title = new QLabel(QStringLiteral("Settings"));
  title->setObjectName(QStringLiteral("settingsTitle"));
  title->setTextFormat(Qt::PlainText);
  // Ignored keeps the title's text from setting a minimum width for the panel. With the stretch
  // below, the title takes the free space and pushes the close button to the right edge.
  title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  title->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; font-weight: 700;")
                           .arg(styleSheetColor(colors.text))
                           .arg(S::kTitleSize));
  headerRow->addWidget(title, 1);
  auto* closeButton = new QToolButton;
  closeButton->setObjectName(QStringLiteral("settingsClose"));
  // This text is drawn in the icon font set below; the accessible name gives the button its
  // readable one.
  closeButton->setText(QStringLiteral("close"));
  closeButton->setToolTip(QStringLiteral("Close (Esc)"));
  closeButton->setAccessibleName(QStringLiteral("Close"));
  closeButton->setCursor(Qt::PointingHandCursor);
  closeButton->setAutoRaise(true);
  // The markers are filled by number and not by position: %1 is the colour and %2 the font family,
  // though %2 comes first in the string.
  closeButton->setStyleSheet(QStringLiteral("QToolButton { font-family: '%2'; "
                                            "font-size: 20px; color: %1; border: none; }")
                                 .arg(styleSheetColor(colors.textSecondary), kIconFontFamily));
  connect(closeButton, &QToolButton::clicked, this, [this] { close(); });
  headerRow->addWidget(closeButton);
  column->addWidget(centred(header));

  auto* list = new QWidget;
  auto* cards = new QVBoxLayout(list);
  cards->setContentsMargins(0, 0, 0, 0);
  cards->setSpacing(S::kEntryGap);
  // Each body gets a caption and box, then the width limit. The order of the calls below is the
  // order on screen.
  const auto card = [&](const QString& titleText, QWidget* body) {
    cards->addWidget(centred(new SettingsSectionCard(container, titleText, body)));
  };
  card(QStringLiteral("Account"), new AccountSection(container));
  card(QStringLiteral("Appearance"), new AppearanceSection(container));
  card(QStringLiteral("Focus & Sound"), new FocusSoundSection(container));
  card(QStringLiteral("Notifications"), new NotificationsCard(container));
  card(QStringLiteral("Integrations (MCP & API)"), new IntegrationsSection(container));
  card(QStringLiteral("Local Data"), _dataDetail(container));

  auto* footer = new QWidget;
  auto* footerRow = new QHBoxLayout(footer);
  footerRow->setContentsMargins(0, 0, 0, 0);
  auto* product = new QLabel(QStringLiteral("Nolvex"));
  product->setObjectName(QStringLiteral("settingsProduct"));
  product->setStyleSheet(QStringLiteral("color: %1; font-size: %2px;")
                             .arg(styleSheetColor(colors.textMuted))
                             .arg(S::kNoteTextSize));
  tour_ = new SettingsButton(container, QStringLiteral("school"), QStringLiteral("Take the tour"),
                             [this] {
                               // Closed first, so the tour's first stop shows over the home screen.
                               close();
                               // container_ is read through this after close() has returned, so
                               // setting the provider must not delete the panel on the spot.
                               startProTour(container_);
                             });
  shortcuts_ =
      new SettingsButton(container, QStringLiteral("keyboard"), QStringLiteral("Shortcuts (F1)"),
                         [this] { showShortcutSheet(container_, this); });
  footerRow->addWidget(product);
  footerRow->addStretch(1);
  footerRow->addWidget(tour_);
  // Equal stretches on both sides put the tour button midway between its neighbours, which is not
  // the middle of the row when they differ in width.
  footerRow->addStretch(1);
  footerRow->addWidget(shortcuts_);
  cards->addWidget(centred(footer));
  // Takes up the spare height when the list is shorter than the view, so the cards stay together
  // at the top.
  cards->addStretch(1);

  entries_ = new QScrollArea;
  entries_->setObjectName(QStringLiteral("settingsEntries"));
  entries_->setWidget(list);
  // The list follows the width of the view, so its text wraps there. With the horizontal bar off,
  // anything that cannot shrink that far would be cut off.
  entries_->setWidgetResizable(true);
  entries_->setFrameShape(QFrame::NoFrame);
  entries_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // A clear list with a thin, quiet scroll bar.
  entries_->setStyleSheet(
      QStringLiteral("QScrollArea { background: transparent; } "
                     "QScrollBar:vertical { background: transparent; width: 6px; margin: 2px 0; } "
                     "QScrollBar::handle:vertical { background: %1; border-radius: 3px; "
                     "min-height: 24px; } "
                     "QScrollBar::add-line, QScrollBar::sub-line { height: 0; } "
                     "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
          .arg(styleSheetColor(colors.border)));
  entries_->viewport()->setAutoFillBackground(false);
  // Has to come after setWidget(), which turns the list's background filling on; set earlier, it
  // would be undone and cover the surface behind.
  list->setAutoFillBackground(false);
  column->addWidget(entries_, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new ThemedPopupSurface(container, content, S::kPanelRadius));

  // Installed on the application, so Esc is seen whichever widget has the focus, not just when the
  // panel has it.
  qApp->installEventFilter(this);
}

// Removed before the base class takes the children down, so no event reaches a half-destroyed
// panel.
SettingsPanel::~SettingsPanel() { qApp->removeEventFilter(this); }

QStringList SettingsPanel::captions() const {
  QStringList out;
  // Walks the whole tree under the panel, since the cards sit several levels down inside their
  // centring hosts.
  for (const auto* card : findChildren<SettingsSectionCard*>()) out << card->caption();
  return out;
}

// Hides QWidget::close() rather than overriding it, as that one is not virtual: a call through a
// QWidget pointer would close the widget and leave the provider unchanged.
void SettingsPanel::close() { container_.set(settingsOpenProvider, false); }

bool SettingsPanel::eventFilter(QObject* watched, QEvent* event) {
  // The filter sees the application's events of every type, so others leave at once. The cast
  // below is valid only after this test.
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  // Auto-repeat is left out so that holding Esc to close a dialog does not go on to close the
  // panel. A focused text field keeps Esc for itself. The search for open layers comes last, as it
  // walks the widget tree.
  if (key->key() != Qt::Key_Escape || key->isAutoRepeat() ||
      isInsideTextField(QApplication::focusWidget()) || !isVisible() || aModalIsOpen(window())) {
    return QWidget::eventFilter(watched, event);
  }
  close();
  // Ends the key press here, so the widget it was meant for does not act on the same Esc.
  return true;
}

}  // namespace nolvex
