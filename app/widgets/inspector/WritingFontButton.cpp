/*
 * A click on the button builds a fresh menu from the stored companion settings and pops it up
 * below. Choosing a font row or a size chip writes that one setting back through the task
 * repository and closes the menu. Nothing about the choice is kept in the button, so the marks in
 * the menu are right only because the menu is built anew for each click.
 */
#include "widgets/inspector/WritingFontButton.h"

#include <QColor>
#include <QHBoxLayout>
#include <QMenu>
#include <QPalette>
#include <QWidgetAction>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "models/companion/CompanionSettings.h"
#include "state/companion/CompanionSettingsCells.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "theme/AppFonts.h"
#include "theme/AppTheme.h"
#include "theme/BundledFonts.h"
#include "theme/ThemeColors.h"
#include "theme/ColorMath.h"
#include "theme/TarpinColors.h"
#include "theme/WritingLook.h"
#include "widgets/inspector/WritingFontRow.h"

namespace nolvex {
namespace {

constexpr int kWritingFontIconSize = 16;
constexpr double kWritingFontHoverOpacity = 0.12;
constexpr int kWritingChipSide = 32;
constexpr int kWritingChipRadius = 6;

}  // namespace

WritingFontButton::WritingFontButton(Container& container, QWidget* parent)
    : QToolButton(parent), container_(container) {
  setAutoRaise(true);
  QFont icons(kIconFontFamily);
  icons.setPixelSize(kWritingFontIconSize);
  setFont(icons);
  setText(QStringLiteral("text_fields"));
  setToolTip(QStringLiteral("Writing font and size"));
  setCursor(Qt::PointingHandCursor);
  connect(this, &QToolButton::clicked, this, [this] {
    QMenu* menu = buildMenu();
    // popup() returns at once, so the menu cannot be deleted here; it goes when it closes. Qt
    // defers that deletion to the event loop, which lets the handlers in buildMenu close the menu
    // from within its own children's signals.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Just below the button, its right edge on the button's: the strip holds the box's corner.
    menu->popup(mapToGlobal(QPoint(width() - menu->sizeHint().width(), height())));
  });
}

QMenu* WritingFontButton::buildMenu() {
  auto* menu = new QMenu(this);
  const CompanionSettings settings = container_.read(companionSettingsProvider);
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  // The menu wears the colour set, as the popups of the planner do.
  QPalette palette = menu->palette();
  for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button}) {
    palette.setColor(role, QColor::fromRgba(colors.raised));
  }
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(role, QColor::fromRgba(colors.text));
  }
  palette.setColor(QPalette::Mid, QColor::fromRgba(colors.border));
  palette.setColor(QPalette::Dark, QColor::fromRgba(colors.border));
  menu->setPalette(palette);
  const WritingFontRowLook look{colors.text, colors.textMuted, colors.accent,
                                withAlphaF(colors.accent, kWritingFontHoverOpacity).rgba()};
  // Without a matching row this is empty, and an empty optional equals no row number, so no row
  // gets the check.
  const std::optional<int> marked = writingFontRow(settings.writingFont);
  const auto& fonts = writingFonts();
  for (int row = 0; row < int(fonts.size()); ++row) {
    const AppFont& font = fonts[std::size_t(row)];
    // The "match" row shows the app font's family, as its text would draw.
    auto* shown = new WritingFontRow(font.label, font.description,
                                     AppTheme::writingFamily(font.id).value_or(QString()),
                                     marked == row, look, menu);
    auto* action = new QWidgetAction(menu);
    action->setText(font.label);
    action->setDefaultWidget(shown);
    menu->addAction(action);
    // A copy for the handler, which runs long after the loop's reference has gone out of scope.
    const QString id = font.id;
    // The row widget fills the action's place and takes the mouse itself, so its click has to be
    // passed on. Storing hangs on the action, so triggering it by other means than a click does
    // the same.
    connect(shown, &QAbstractButton::clicked, action, &QAction::trigger);
    connect(action, &QAction::triggered, menu, [this, menu, id] {
      storeFont(id);
      menu->close();
    });
  }
  menu->addSeparator();

  // The chips row cannot itself be chosen; each chip stores its size and closes the menu.
  auto* chips = new QWidget(menu);
  // Mouse events that no child handles would otherwise travel up to the menu; a click in the gap
  // between two chips stops here.
  chips->setAttribute(Qt::WA_NoMousePropagation);
  auto* layout = new QHBoxLayout(chips);
  const QRgb accent = colors.accent;
  for (int size : kWritingSizes) {
    auto* chip = new QToolButton(chips);
    QFont face = chip->font();
    // Each chip's letter is drawn at the size it stands for, so the row doubles as a preview.
    face.setPixelSize(size);
    face.setWeight(QFont::DemiBold);
    chip->setFont(face);
    chip->setText(QStringLiteral("A"));
    chip->setFixedSize(kWritingChipSide, kWritingChipSide);
    chip->setToolTip(QString::number(size));
    chip->setCheckable(true);
    // Has to come before the style sheet, which reads isChecked() once to pick the outline colour
    // and does not follow later changes. A click toggles the chip, but the menu closes right
    // after, so the stale outline does not matter.
    chip->setChecked(writingSizeMarked(size, settings.writingSize));
    // Every chip is outlined; the stored size's chip in the accent colour.
    chip->setStyleSheet(
        QStringLiteral("QToolButton { border: 1px solid %1; border-radius: %2px; background: %3;"
                       " color: %4; } QToolButton:hover { background: %5; }")
            .arg(QColor::fromRgb(chip->isChecked() ? accent : colors.border).name())
            .arg(kWritingChipRadius)
            .arg(QColor::fromRgb(colors.raised).name())
            .arg(QColor::fromRgb(colors.text).name())
            .arg(withAlphaF(colors.accent, kWritingFontHoverOpacity).name(QColor::HexArgb)));
    // With the menu as context the connection ends when the menu is deleted; size is captured by
    // value, so each chip stores its own.
    connect(chip, &QToolButton::clicked, menu, [this, menu, size] {
      storeSize(size);
      menu->close();
    });
    layout->addWidget(chip);
  }
  auto* chipsAction = new QWidgetAction(menu);
  chipsAction->setDefaultWidget(chips);
  menu->addAction(chipsAction);
  return menu;
}

void WritingFontButton::storeFont(const QString& fontId) {
  // The settings are stored as a whole, so the current ones are read at the moment of the choice
  // and one field is replaced. Reusing the copy from when the menu was built could undo a change
  // made since.
  CompanionSettings next = container_.read(companionSettingsProvider);
  next.writingFont = fontId;
  const Status stored = container_.read(taskRepositoryProvider)->settings().setCompanionSettings(next);
  // A failure is only printed: the caller is not told, and the menu closes all the same.
  if (!stored) printDiagnostic(QStringLiteral("could not store the writing font"), stored.error());
}

void WritingFontButton::storeSize(int size) {
  CompanionSettings next = container_.read(companionSettingsProvider);
  next.writingSize = size;
  // Goes the same way as storeFont, leaving the font and all other settings as they were read.
  const Status stored = container_.read(taskRepositoryProvider)->settings().setCompanionSettings(next);
  if (!stored) printDiagnostic(QStringLiteral("could not store the writing size"), stored.error());
}

}  // namespace nolvex
