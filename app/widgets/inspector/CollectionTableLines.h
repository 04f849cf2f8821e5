#pragma once
// The lines of the collection table: the header, one row, the rollup line and its cells. Each
// is as wide as its fixed columns and draws its own thin rule.

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

#include "theme/TarpinColors.h"

class QHBoxLayout;
class QLabel;

namespace nolvex {

class CollectionCellField;
class CollectionSmallAction;
struct CollectionRollupCell;
struct CollectionTable;

// "NAME", then each column in capitals with its kind label, then each formula column in
// capitals with its formula, the second part in a dimmer accent; a rule under it.
class CollectionHeaderRow final : public QWidget {
  Q_OBJECT

 public:
  CollectionHeaderRow(const CollectionTable& table, const TarpinColors& colors,
                      QWidget* parent = nullptr);

  // Each cell as "NAME  Kind" (two spaces), "NAME" alone for the first.
  QStringList cellTexts() const;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  struct HeaderCell {
    QString name;
    QString detail;
  };
  QRect cellRect(int index) const;

  QList<HeaderCell> cells_;
  TarpinColors colors_;
};

// One table line: the open control, then the editors and formula cells the section places; a
// rule under it.
class CollectionRow final : public QWidget {
  Q_OBJECT

 public:
  CollectionRow(const QString& id, const TarpinColors& colors, std::function<void()> open,
                QWidget* parent = nullptr);

  CollectionSmallAction* openControl() const { return open_; }
  // Lays out the title and field editors (kept by the section across emissions) and fresh
  // read-only formula cells, in this order.
  void place(const QList<CollectionCellField*>& editors,
             const QList<std::optional<QString>>& formulaCells);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TarpinColors colors_;
  QHBoxLayout* line_;
  CollectionSmallAction* open_;
  QList<QLabel*> formulas_;
};

// One rollup cell: the rollup's label in small dim capitals, then its result in bold; empty
// when the rollup has nothing to say.
class CollectionRollupCellView final : public QWidget {
  Q_OBJECT

 public:
  CollectionRollupCellView(const CollectionRollupCell& cell, const TarpinColors& colors,
                           QWidget* parent = nullptr);

  // "DONE 2 of 3", or empty.
  QString text() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString label_;
  QString value_;
  TarpinColors colors_;
};

// The count of rows under the first column and one rollup cell per field column; a rule over it.
class CollectionRollupRow final : public QWidget {
  Q_OBJECT

 public:
  CollectionRollupRow(const CollectionTable& table, const TarpinColors& colors,
                      QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TarpinColors colors_;
};

// "1 row", else the number and " rows".
QString collectionRowsText(qsizetype count);
// The table's natural width: the first column and every field and formula column.
int collectionTableWidth(const CollectionTable& table);

}  // namespace nolvex
