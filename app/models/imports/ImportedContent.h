#pragma once
// What the readers of other tools' exports hand to the repository: one page read from a Markdown
// file, or one table read from a CSV file.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "models/page/PageBlock.h"

namespace nolvex {

struct ImportedPage {
  QString title;
  QList<PageBlock> blocks;
  int imagesLeftBehind = 0;
  // In first-seen order, without repeats.
  QStringList tags;
};

struct ImportedTable {
  // One data line: (column name, value) in column order, non-empty values only.
  using Row = QList<QPair<QString, QString>>;

  QString title;
  // In file order.
  QStringList columns;
  QList<Row> rows;
};

}  // namespace nolvex
