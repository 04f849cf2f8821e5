#pragma once
// The sticker sheet: a search over the built-in animated stickers whose grid shows those with a
// picture on disk, fetching the others once while it is open, and hands the one picked on.

#include <QHash>
#include <QSet>
#include <QWidget>
#include <memory>
#include <optional>

#include "theme/TarpinColors.h"
#include "widgets/palette/StickerPickAction.h"

class QLabel;
class QScrollArea;
class QStackedWidget;

namespace nolvex {

class Container;
class PaletteField;
class StickerCache;
class StickerTile;

class StickerSheet final : public QWidget {
  Q_OBJECT

 public:
  StickerSheet(Container& container, StickerPickAction pick, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  PaletteField* field() const { return field_; }
  // The ids of the stickers shown as tiles, in the list's order.
  QStringList shownIds() const;
  StickerTile* tileFor(const QString& stickerId) const { return tiles_.value(stickerId); }
  // The empty area's message, or "" while tiles are shown.
  QString emptyMessage() const;
  QString countText() const;
  QString attribution() const;
  bool isBusy() const { return busy_; }
  const QSet<QString>& requested() const { return requested_; }

  // Takes the search text as typed, shows what it matches and starts loading the rest.
  void setQuery(const QString& query);
  // Hands a sticker to the pick action and closes the sheet when it is done; nothing while a
  // pick is being handled.
  void pick(const QString& file, const QString& name);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void prime();
  void load();
  void redraw();
  void placeTiles();
  bool isOpen() const;
  StickerTile* tileOf(const QString& stickerId);

  std::shared_ptr<StickerCache> cache_;
  StickerPickAction pick_;
  TarpinColors colors_;
  PaletteField* field_;
  QStackedWidget* area_;
  QScrollArea* scroll_;
  QWidget* grid_;
  QLabel* note_;
  QLabel* count_;
  QString query_;
  QHash<QString, QString> loaded_;  // sticker id → picture file
  QSet<QString> requested_;
  QHash<QString, StickerTile*> tiles_;
  QStringList shown_;
  bool busy_ = false;
  std::optional<QString> folder_;
};

}  // namespace nolvex
