/*
 * Searches the built-in stickers and shows the matches whose picture is on disk. load() looks up
 * or fetches the pictures of the current matches and records their files in loaded_; redraw()
 * derives shown_ from query_ and loaded_, makes or hides tiles and has placeTiles() arrange them.
 * A finished fetch comes back the same way, through loaded_ and redraw(). pick() sets busy_, which
 * turns the tiles off until the pick action answers.
 */
#include "widgets/palette/StickerSheet.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <algorithm>
#include <exception>

#include "core/cells/Container.h"
#include "state/stickers/StickerCache.h"
#include "theme/ThemeColors.h"
#include "utils/stickers/NotoAnimatedEmoji.h"
#include "widgets/palette/PaletteColumn.h"
#include "widgets/palette/PaletteField.h"
#include "widgets/palette/PaletteMetrics.h"
#include "widgets/palette/PaletteOverlay.h"
#include "widgets/palette/StickerTile.h"

namespace nolvex {
namespace {

const QString kStickerAttribution = QStringLiteral("Noto Animated Emoji by Google — Apache 2.0");
// Room kept for the thin scroll bar, so tiles keep their size whether it shows or not.
constexpr int kStickerScrollReserve = 8;

QLabel* stickerFooterLabel(const QString& text, const TarpinColors& colors, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  QFont small = label->font();
  small.setPixelSize(PaletteMetrics::kFooterTextPx);
  label->setFont(small);
  label->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                           .arg(QColor::fromRgba(colors.textMuted).name(QColor::HexArgb)));
  return label;
}

}  // namespace

StickerSheet::StickerSheet(Container& container, StickerPickAction pick, QWidget* parent)
    : QWidget(parent),
      cache_(container.read(stickerCacheProvider)),
      pick_(std::move(pick)),
      colors_(container.read(themeColorsProvider).state()) {
  setObjectName(QStringLiteral("StickerSheet"));
  field_ = new PaletteField(QStringLiteral("search"), QStringLiteral("Search stickers"), colors_,
                            this);
  field_->setOutlined(true);

  area_ = new QStackedWidget(this);
  area_->setObjectName(QStringLiteral("StickerArea"));
  area_->setFixedHeight(PaletteMetrics::kStickerAreaHeight);
  scroll_ = new QScrollArea(area_);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  scroll_->viewport()->setAutoFillBackground(false);
  grid_ = new QWidget(scroll_);
  grid_->setObjectName(QStringLiteral("StickerGrid"));
  scroll_->setWidget(grid_);
  // Set after setWidget, which turns it on: the card shows through the grid.
  grid_->setAutoFillBackground(false);
  // The scroll area does not resize the grid itself, so its own resizes are watched to lay the
  // tiles out again.
  scroll_->installEventFilter(this);
  area_->addWidget(scroll_);
  // The cast is not checked at run time: paletteNote() has to go on returning a QLabel.
  note_ = static_cast<QLabel*>(
      paletteNote({}, PaletteMetrics::kStickerNoteTextPx, colors_.textMuted, area_));
  note_->setObjectName(QStringLiteral("StickerNote"));
  note_->setAlignment(Qt::AlignCenter);
  note_->setContentsMargins(32, 0, 32, 0);
  area_->addWidget(note_);

  auto* footer = new QWidget(this);
  footer->setObjectName(QStringLiteral("StickerFooter"));
  footer->setAttribute(Qt::WA_StyledBackground);
  footer->setStyleSheet(QStringLiteral("QWidget#StickerFooter { background: %1; "
                                       "border-top: 1px solid %2; }")
                            .arg(QColor::fromRgba(colors_.surface).name(QColor::HexArgb),
                                 QColor::fromRgba(colors_.border).name(QColor::HexArgb)));
  auto* line = new QHBoxLayout(footer);
  line->setContentsMargins(16, 8, 16, 9);
  line->addWidget(stickerFooterLabel(kStickerAttribution, colors_, footer), 1);
  count_ = stickerFooterLabel({}, colors_, footer);
  count_->setObjectName(QStringLiteral("StickerCount"));
  line->addWidget(count_);

  layOutPaletteColumn(this, field_, area_, footer, colors_);
  setFocusProxy(field_);
  connect(field_, &PaletteField::changed, this, &StickerSheet::setQuery);
  // Comes last because it redraws at once, which uses the note, the count, the stack and the grid.
  prime();
}

QSize StickerSheet::sizeHint() const {
  return QSize(PaletteMetrics::kCardMaxWidth, QWidget::sizeHint().height());
}

QStringList StickerSheet::shownIds() const {
  return shown_;
}

QString StickerSheet::emptyMessage() const {
  return area_->currentWidget() == note_ ? note_->text() : QString();
}

QString StickerSheet::countText() const {
  return count_->text();
}

QString StickerSheet::attribution() const {
  return kStickerAttribution;
}

void StickerSheet::setQuery(const QString& query) {
  query_ = query;
  // Shows the matches already loaded before the disk is searched, and is the one redraw of a new
  // query when there is no folder, as load() then returns early.
  redraw();
  load();
}

void StickerSheet::prime() {
  // Without a folder, load() does nothing, so no picture is looked up or fetched.
  folder_ = cache_->store();
  redraw();
  load();
}

void StickerSheet::load() {
  if (!folder_) return;
  for (const Sticker& sticker : NotoAnimatedEmoji::search(query_)) {
    if (loaded_.contains(sticker.id) || requested_.contains(sticker.id)) continue;
    if (std::optional<QString> file = StickerCache::cached(sticker, *folder_)) {
      loaded_.insert(sticker.id, *file);
      continue;
    }
    // Tried once per opening: a sticker that fails stays requested until the sheet reopens.
    requested_.insert(sticker.id);
    // The answer may come after the sheet is destroyed, which the QPointer detects, or after it
    // has left its overlay, which isOpen() does. The query may have changed too: a picture fetched
    // for an earlier search is still recorded, but redraw() shows it only if it matches the
    // present one.
    QPointer<StickerSheet> self(this);
    cache_->fetch(sticker, [self, id = sticker.id](std::optional<QString> file) {
      if (!file || !self || !self->isOpen()) return;
      self->loaded_.insert(id, *file);
      self->redraw();
    });
  }
  redraw();
}

void StickerSheet::redraw() {
  shown_.clear();
  const std::vector<Sticker> matching = NotoAnimatedEmoji::search(query_);
  for (const Sticker& sticker : matching) {
    if (loaded_.contains(sticker.id)) shown_.append(sticker.id);
  }
  for (auto it = tiles_.cbegin(); it != tiles_.cend(); ++it) {
    // Tiles that drop out are hidden and kept, so they can be shown again when a later query
    // matches them.
    if (!shown_.contains(it.key())) it.value()->hide();
  }
  for (const QString& id : shown_) {
    StickerTile* tile = tileOf(id);
    tile->setInteractive(!busy_);
    tile->show();
  }
  if (shown_.isEmpty()) {
    // Tells a search without matches from one whose matches have no picture yet.
    note_->setText(matching.empty()
                       ? QStringLiteral("Nothing matches \"%1\".").arg(query_)
                       : QStringLiteral("Nothing loaded yet. These come from the web, so this "
                                        "stays empty without a connection."));
    area_->setCurrentWidget(note_);
  } else {
    area_->setCurrentWidget(scroll_);
  }
  count_->setText(QStringLiteral("%1 loaded").arg(shown_.size()));
  // Must follow the loop that calls tileOf(): placeTiles() takes for granted that each id in
  // shown_ has a tile.
  placeTiles();
}

// Returns the sticker's tile, making it on first use. The id must already be in loaded_, because a
// tile is given its file just once, when it is made.
StickerTile* StickerSheet::tileOf(const QString& stickerId) {
  if (StickerTile* tile = tiles_.value(stickerId)) return tile;
  QString name;
  for (const Sticker& sticker : NotoAnimatedEmoji::all()) {
    if (sticker.id == stickerId) name = sticker.name;
  }
  auto* tile = new StickerTile(loaded_.value(stickerId), name, colors_, grid_);
  connect(tile, &StickerTile::tapped, this, [this, tile] { pick(tile->file(), tile->name()); });
  tiles_.insert(stickerId, tile);
  return tile;
}

void StickerSheet::placeTiles() {
  using namespace PaletteMetrics;
  const int width = scroll_->width() - kStickerScrollReserve;
  // Shares out what margins and gaps leave. With 5 columns, margins of 10, gaps of 8 and a width
  // of 400, a tile gets (400 - 20 - 32) / 5 = 69 px, and tile 7 stands in row 1, column 2, at x =
  // 10 + 2 * 77 = 164. The floor of 1 covers an area too narrow for its columns.
  const int size = std::max(
      1, (width - 2 * kStickerGridMargin - (kStickerColumns - 1) * kStickerGap) / kStickerColumns);
  for (int i = 0; i < shown_.size(); ++i) {
    const int row = i / kStickerColumns;
    const int column = i % kStickerColumns;
    tiles_.value(shown_[i])->setGeometry(kStickerGridMargin + column * (size + kStickerGap),
                                         kStickerGridMargin + row * (size + kStickerGap), size,
                                         size);
  }
  // Rounds up, so 11 tiles in 5 columns make 3 rows. With no tiles the height below would fall one
  // gap short of the margins, hence its floor of 0.
  const int rows = (static_cast<int>(shown_.size()) + kStickerColumns - 1) / kStickerColumns;
  grid_->resize(std::max(0, width),
                2 * kStickerGridMargin + std::max(0, rows * size + (rows - 1) * kStickerGap));
}

void StickerSheet::pick(const QString& file, const QString& name) {
  if (busy_) return;
  busy_ = true;
  redraw();
  // Shared by all copies of finished, so the first answer counts and later ones are ignored, such
  // as the failure reported when an action answers and then throws.
  auto answered = std::make_shared<bool>(false);
  QPointer<StickerSheet> self(this);
  auto finished = [self, answered](Status outcome) {
    if (*answered) return;
    *answered = true;
    if (!self) return;
    if (outcome && self->isOpen()) openOverlayOf(self)->dismiss();
    // After a failure the sheet is still open, so its tiles are turned on again for another try.
    if (self->isOpen()) {
      self->busy_ = false;
      self->redraw();
    }
  };
  // An exception counts as a failed answer; otherwise busy_ would stay set and block further
  // picks.
  try {
    pick_(file, name, finished);
  } catch (const std::exception& error) {
    finished(Status::failure(QString::fromUtf8(error.what())));
  } catch (...) {
    finished(Status::failure(QStringLiteral("unknown error")));
  }
}

bool StickerSheet::isOpen() const {
  // Open means standing in an overlay, whether or not the sheet is visible.
  return openOverlayOf(this) != nullptr;
}

bool StickerSheet::eventFilter(QObject* watched, QEvent* event) {
  if (watched == scroll_ && event->type() == QEvent::Resize) placeTiles();
  return QWidget::eventFilter(watched, event);
}

}  // namespace nolvex
