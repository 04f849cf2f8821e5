#pragma once
// The dashboard's list, chart and opener tiles: four short lists of tasks or lanes, the focus
// trend and the activity grid under a header, and the moodboard, media and games openers.

#include <QWidget>

#include "models/dashboard/HeroTile.h"
#include "theme/TarpinColors.h"
#include "widgets/hero/SummaryTileTexts.h"

namespace nolvex {

class Container;

// A header over at most four rows (title left, detail right), or the empty message.
class MiniList final : public QWidget {
  Q_OBJECT

 public:
  MiniList(Container& container, HeroTile tile, QWidget* parent = nullptr);

  const MiniListContent& content() const { return content_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void refresh();

  Container& container_;
  HeroTile tile_;
  MiniListContent content_;
  TarpinColors colors_;
};

// A header over a chart: the focus trend or the activity grid.
class WidePanel final : public QWidget {
  Q_OBJECT

 public:
  WidePanel(Container& container, HeroTile tile, QWidget* parent = nullptr);

  QString title() const;
  QWidget* chart() const { return chart_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void refresh();

  Container& container_;
  HeroTile tile_;
  QWidget* chart_ = nullptr;
  TarpinColors colors_;
};

// An icon beside a title over a caption; it takes no pointer input (the grid acts on taps).
class OpenerTile final : public QWidget {
  Q_OBJECT

 public:
  OpenerTile(Container& container, HeroTile tile, QWidget* parent = nullptr);

  const QString& icon() const { return icon_; }
  const QString& title() const { return title_; }
  const QString& caption() const { return caption_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void refresh();

  Container& container_;
  HeroTile tile_;
  QString icon_;
  QString title_;
  QString caption_;
  TarpinColors colors_;
};

}  // namespace nolvex
