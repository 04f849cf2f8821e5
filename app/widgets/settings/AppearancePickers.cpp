/*
 * Builds five settings widgets that work in one loop: a click stores a value, the settings
 * provider reports the change, and follow() sets the controls from what is stored. No click
 * handler marks its own choice as selected, so the controls change only when the stored value
 * does. Each constructor makes its controls first, then listens, then calls follow() once for the
 * first state; follow() uses those controls, so this order must stay. Four widgets watch
 * companionSettingsProvider, while the glow switch has a provider of its own and stores through
 * the task repository.
 */
#include "widgets/settings/AppearancePickers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <array>
#include <optional>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "models/companion/CompanionSettings.h"
#include "state/companion/CompanionSettingsCells.h"
#include "state/companion/CompanionSettingsChange.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/shell/AppIconVariants.h"
#include "state/shell/StatisticsCells.h"
#include "theme/AppFonts.h"
#include "theme/AppTheme.h"
#include "theme/ColorMath.h"
#include "widgets/common/FlowLayout.h"
#include "widgets/settings/AppearanceControls.h"
#include "widgets/settings/AppearanceStyle.h"
#include "widgets/settings/CloudBackupToggle.h"
#include "widgets/settings/SettingsControls.h"

namespace nolvex {

namespace A = AppearanceStyle;

namespace {

// Pixel sizes in the order the tiles are made; follow() pairs tile i with entry i, so a stored 15
// selects the third tile. A stored size that is not listed here leaves the whole row unselected.
constexpr std::array<int, 5> kWritingSizes{12, 13, 15, 17, 20};

// A title over its subtitle, with the control at the right.
void layOutTitledRow(QWidget* row, const TarpinColors& colors, const QString& title,
                     QLabel* subtitle, QWidget* trailing) {
  // Constructed on the row, the layout makes the row the parent of the widgets placed in it,
  // including those in the nested column. The title, subtitle and control may therefore arrive
  // without a parent and are still deleted with the row.
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  texts->addWidget(settingsText(title, colors.text, A::kRowTitleSize, true));
  texts->addWidget(subtitle);
  // The texts alone carry a stretch factor, so they take the spare width and push the control to
  // the right edge.
  line->addLayout(texts, 1);
  line->addWidget(trailing, 0, Qt::AlignVCenter);
}

// The app font in use: the stored one, or the default for an unknown id.
const AppFont& appFontOf(const CompanionSettings& settings) {
  return AppTheme::fontById(settings.appFont);
}

// The family the writing sizes show: the stored writing font's, or the app font's body family
// for "match" and for an id that is no writing font.
std::optional<QString> writingFamilyOf(const CompanionSettings& settings) {
  for (const AppFont& font : writingFonts()) {
    // The "match" entry is passed over even when it is the stored id, so the loop runs out and the
    // app font answers below. The result can still be empty, because a font's family is optional.
    if (font.id != QStringLiteral("match") && font.id == settings.writingFont) return font.family;
  }
  return appFontOf(settings).family;
}

}  // namespace

// ---- _FontPicker ----

_FontPicker::_FontPicker(Container& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  auto* flow = new FlowLayout(A::kPickerGap, this);
  for (const AppFont& font : appFonts()) {
    // The handler copies the id, since it runs on a later click, when the loop variable no longer
    // exists.
    auto* card = new _FontChoice(container, font, [this, id = font.id] {
      storeCompanionChange(container_, {.appFont = id}, QStringLiteral("the app font"));
    });
    flow->addWidget(card);
    cards_ << card;
  }
  container.listen(companionSettingsProvider, this, [this](const auto&) { follow(); });
  follow();
}

void _FontPicker::follow() {
  // The comparison uses the id of the resolved font, not the stored string. An unknown stored id
  // resolves to the default font, so that card is selected instead of none.
  const QString chosen = appFontOf(container_.read(companionSettingsProvider)).id;
  for (_FontChoice* card : cards_) card->setSelected(card->id() == chosen);
}

// ---- _AppIconPicker ----

_AppIconPicker::_AppIconPicker(Container& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  const TarpinColors& colors = settingsColors(container);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(A::kIconNoteGap);
  // The tiles get a widget of their own because the flow layout wraps them as a block, while the
  // column keeps the note beneath however many lines they take.
  auto* row = new QWidget;
  auto* flow = new FlowLayout(A::kIconGap, row);
  for (const AppIconVariant& variant : appIconVariants()) {
    auto* tile = new _AppIconTile(container, variant.id, variant.label, [this, id = variant.id] {
      storeCompanionChange(container_, {.appIcon = id}, QStringLiteral("the app icon"));
    });
    flow->addWidget(tile);
    tiles_ << tile;
  }
  column->addWidget(row);
  column->addWidget(
      settingsText(QStringLiteral("Changes the window, taskbar and tray icon while Nolvex runs."),
                   colors.textMuted, A::kRowSubtitleSize, false));
  container.listen(companionSettingsProvider, this, [this](const auto&) { follow(); });
  follow();
}

void _AppIconPicker::follow() {
  // The stored id is compared as it is, without the fallback the font picker has: an id that
  // matches no variant leaves the tiles all unselected.
  const QString& chosen = container_.read(companionSettingsProvider).appIcon;
  for (_AppIconTile* tile : tiles_) tile->setSelected(tile->id() == chosen);
}

// ---- _WritingPicker ----

_WritingPicker::_WritingPicker(Container& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  const TarpinColors& colors = settingsColors(container);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(A::kWritingRowGap);
  auto* cardRow = new QWidget;
  auto* flow = new FlowLayout(A::kPickerGap, cardRow);
  for (const AppFont& font : writingFonts()) {
    auto* card = new _FontChoice(container, font, [this, id = font.id] {
      storeCompanionChange(container_, {.writingFont = id}, QStringLiteral("the writing font"));
    });
    flow->addWidget(card);
    cards_ << card;
  }
  column->addWidget(cardRow);

  auto* sizeRow = new QHBoxLayout;
  sizeRow->setSpacing(A::kFormatTileGap);
  auto* word =
      settingsText(QStringLiteral("Size"), colors.textSecondary, A::kRowSubtitleSize + 1, false);
  word->setWordWrap(false);
  sizeRow->addWidget(word);
  sizeRow->addSpacing(A::kFormatTileGap);
  for (const int size : kWritingSizes) {
    auto* tile = new _ChoiceTile(
        container, QStringLiteral("A"), QSize(A::kSizeTileWidth, A::kSizeTileHeight),
        A::kSelectedFillAlpha, [this, size] {
          storeCompanionChange(container_, {.writingSize = size},
                               QStringLiteral("the writing size"));
        });
    // The tiles all show the same "A", so the number in the accessible name is what tells them
    // apart for a screen reader.
    tile->setAccessibleName(QString::number(size));
    sizeRow->addWidget(tile);
    sizes_ << tile;
  }
  // Takes the leftover width, which keeps the tiles together at the left instead of spreading them
  // over the row.
  sizeRow->addStretch(1);
  column->addLayout(sizeRow);
  container.listen(companionSettingsProvider, this, [this](const auto&) { follow(); });
  follow();
}

void _WritingPicker::follow() {
  const CompanionSettings& settings = container_.read(companionSettingsProvider);
  const AppFont& app = appFontOf(settings);
  for (_FontChoice* card : cards_) {
    // The "match" card previews the app font, which can change while this picker is open, so its
    // families are set again on each change. The other cards keep the families they were built
    // with.
    if (card->id() == QStringLiteral("match")) card->setFamilies(app.displayFamily, app.family);
    card->setSelected(card->id() == settings.writingFont);
  }
  // Worked out once for the row: the tiles share one family and differ only in size, so the row
  // previews the chosen writing font at each size.
  const std::optional<QString> family = writingFamilyOf(settings);
  for (int i = 0; i < sizes_.size(); ++i) {
    QFont letter;
    // Without a family the letter stays in the application's default font.
    if (family) letter.setFamily(*family);
    // The index is within range because the constructor appends exactly one tile for each entry.
    // With 17 stored, the tile at index 3 draws its "A" at 17 px and is the selected one.
    letter.setPixelSize(kWritingSizes[static_cast<std::size_t>(i)]);
    sizes_[i]->setTextFont(letter);
    sizes_[i]->setSelected(settings.writingSize == kWritingSizes[static_cast<std::size_t>(i)]);
  }
}

// ---- _AmbientGlowToggle ----

_AmbientGlowToggle::_AmbientGlowToggle(Container& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  const TarpinColors& colors = settingsColors(container);
  // Created empty; the follow() call at the end of the constructor fills in the text for the
  // stored state.
  subtitle_ = settingsText(QString(), colors.textMuted, A::kRowSubtitleSize, false);
  subtitle_->setObjectName(QStringLiteral("glowSubtitle"));
  switch_ = new _SettingsSwitch(container);
  switch_->setAccessibleName(QStringLiteral("Ambient glow"));
  layOutTitledRow(this, colors, QStringLiteral("Ambient glow"), subtitle_, switch_);
  // The switch shows the stored choice; a tap asks for the other one.
  connect(switch_, &QAbstractButton::clicked, this, [this](bool on) {
    // A checkable button has already toggled itself when clicked arrives. A tap on an off switch
    // gives on = true, so setChecked(false) restores the old look until follow() turns it on.
    // setChecked() does not emit clicked, so this cannot loop.
    switch_->setChecked(!on);
    const Status stored =
        container_.read(taskRepositoryProvider)->settings().setAmbientGlowEnabled(on);
    // A failed write is only reported; the switch was already put back above, so it still shows
    // the old value.
    if (!stored) printDiagnostic(QStringLiteral("could not store the ambient glow"), stored.error());
  });
  container.listen(ambientGlowEnabledProvider, this, [this](const auto&) { follow(); });
  follow();
}

QString _AmbientGlowToggle::subtitle() const { return subtitle_->text(); }

void _AmbientGlowToggle::follow() {
  const bool on = container_.read(ambientGlowEnabledProvider);
  switch_->setChecked(on);
  subtitle_->setText(
      on ? QStringLiteral("The scene above lights the rest of the window, softly.")
         : QStringLiteral("The window keeps its own background. The scene itself is unchanged."));
}

// ---- _ClockStyleToggle ----

_ClockStyleToggle::_ClockStyleToggle(Container& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  const TarpinColors& colors = settingsColors(container);
  subtitle_ = settingsText(QString(), colors.textMuted, A::kRowSubtitleSize, false);
  subtitle_->setObjectName(QStringLiteral("timeFormatSubtitle"));
  // This helper can capture by reference because it is called only within the constructor. The
  // click handler inside it lives on with the tile, so it copies twelve.
  const auto tile = [&](const QString& text, bool twelve) {
    return new _ChoiceTile(container, text, QSize(A::kFormatTileWidth, A::kFormatTileHeight),
                           A::kFormatFillAlpha, [this, twelve] {
                             storeCompanionChange(container_, {.clock12 = twelve},
                                                  QStringLiteral("the time format"));
                           });
  };
  twelve_ = tile(QStringLiteral("12h"), true);
  twentyFour_ = tile(QStringLiteral("24h"), false);
  // The titled row takes a single trailing widget, so the two tiles are wrapped in one holder.
  auto* tiles = new QWidget;
  auto* pair = new QHBoxLayout(tiles);
  pair->setContentsMargins(0, 0, 0, 0);
  pair->setSpacing(A::kFormatTileGap);
  pair->addWidget(twelve_);
  pair->addWidget(twentyFour_);
  layOutTitledRow(this, colors, QStringLiteral("Time format"), subtitle_, tiles);
  container.listen(companionSettingsProvider, this, [this](const auto&) { follow(); });
  follow();
}

QString _ClockStyleToggle::subtitle() const { return subtitle_->text(); }

void _ClockStyleToggle::follow() {
  const bool twelve = container_.read(companionSettingsProvider).clock12;
  // Both tiles are set from the same flag, so exactly one of them is selected.
  twelve_->setSelected(twelve);
  twentyFour_->setSelected(!twelve);
  subtitle_->setText(twelve ? QStringLiteral("Clocks read 1:30, 9:00.")
                            : QStringLiteral("Clocks read 13:30, 09:00."));
}

}  // namespace nolvex
