#pragma once
// The editor of the five chart blocks (bar chart, line chart, pie, progress, stats): the title,
// the kind's picture, a row per bar when the chart keeps its own numbers, and the add button or
// the line that says the numbers come from a table.

#include <QList>

#include "widgets/inspector/pageblocks/BlockEditor.h"

class QLabel;
class QVBoxLayout;

namespace nolvex {

class BlockField;
class BlockGlyphButton;
class GhostButton;
struct BlockFieldInput;

// The line chart, the full width and 110 high.
class LineChartView final : public QWidget {
  Q_OBJECT

 public:
  LineChartView(Container& container, QWidget* parent = nullptr);
  void setBars(const QList<PageBlockBar>& bars);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Container& container_;
  QList<PageBlockBar> bars_;
};

// One line of the pie's legend: swatch, label (or "—"), share.
class PieLegendRow final : public QWidget {
  Q_OBJECT

 public:
  PieLegendRow(Container& container, QWidget* parent = nullptr);
  void setEntry(QRgb swatch, const QString& label, const QString& share);
  const QString& label() const { return label_; }
  const QString& share() const { return share_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Container& container_;
  QRgb swatch_;
  QString label_;
  QString share_;
};

// The 118-pixel pie and its scrolling legend of the bars above 0.
class PieChartView final : public QWidget {
  Q_OBJECT

 public:
  PieChartView(Container& container, QWidget* parent = nullptr);
  void setBars(const QList<PageBlockBar>& bars);
  QList<PieLegendRow*> legend() const { return rows_; }
  QWidget* pie() const { return pie_; }

 private:
  Container& container_;
  QWidget* pie_;
  QWidget* list_;
  QVBoxLayout* listColumn_;
  QList<PieLegendRow*> rows_;
};

// A stats figure: the value over its label, in an outlined card.
class StatCard final : public QWidget {
  Q_OBJECT

 public:
  StatCard(Container& container, QWidget* parent = nullptr);
  void setBar(const PageBlockBar& bar);
  const QString& valueText() const { return value_; }
  const QString& labelText() const { return label_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Container& container_;
  QString value_;
  QString label_;
};

// The rounded track of one bar, filled from the left to its share.
class BarTrack final : public QWidget {
  Q_OBJECT

 public:
  BarTrack(Container& container, QWidget* parent = nullptr);
  void setFill(double fill);
  double fill() const { return fill_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Container& container_;
  double fill_ = 0;
};

class ChartEditor final : public BlockEditor {
  Q_OBJECT

 public:
  static const QString kLinkedText;

  ChartEditor(Container& container, BlockEditorInput input, QWidget* parent = nullptr);
  // Saves what was typed while the editor is still whole.
  ~ChartEditor() override;

  struct Row {
    QWidget* row = nullptr;
    BlockField* label = nullptr;
    // None for stats.
    BarTrack* track = nullptr;
    BlockField* value = nullptr;
    BlockGlyphButton* remove = nullptr;
  };
  BlockField* titleField() const { return title_; }
  // The kind's picture: none for bar charts and progress.
  LineChartView* lineChart() const { return line_; }
  PieChartView* pieChart() const { return pie_; }
  QList<StatCard*> statCards() const { return cards_; }
  // Empty while the chart reads from a table.
  const QList<Row>& rows() const { return rows_; }
  // None while the chart reads from a table.
  GhostButton* addButton() const;
  // The line shown while the chart reads from a table.
  QWidget* linkedLine() const;

  // Puts the bar at that index and reports the chart.
  void setBar(int index, const PageBlockBar& bar);
  void addBar();
  void removeBar(int index);

 protected:
  void inputChanged() override;

 private:
  void sync();
  void syncRows();
  void syncCards();
  void flushRows();
  void change(const QList<PageBlockBar>& bars);
  BlockFieldInput titleInput();
  BlockFieldInput labelInput(int index);
  BlockFieldInput valueInput(int index);

  QVBoxLayout* column_;
  BlockField* title_;
  LineChartView* line_ = nullptr;
  PieChartView* pie_ = nullptr;
  QWidget* cardBox_ = nullptr;
  QList<StatCard*> cards_;
  QWidget* rowBox_;
  QVBoxLayout* rowColumn_;
  QList<Row> rows_;
  QWidget* addRow_;
  GhostButton* add_;
  QWidget* linked_;
};

}  // namespace nolvex
