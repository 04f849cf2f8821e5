#pragma once
// What the readers of other tools' exports take and hand to the repository: a picked file, one
// page read from a Markdown file, or one table read from a CSV file.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

#include "models/page/PageBlock.h"

namespace nolvex {

struct ImportedPage {
  QString title;
  QList<PageBlock> blocks;
  int imagesLeftBehind = 0;
  // In first-seen order, without repeats.
  QStringList tags;
};

// One file picked for an import: its base name, and its text or none when it could not be read.
struct PickedFile {
  QString name;
  std::optional<QString> text;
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
