#include "widgets/inspector/CollectionSection.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>
#include <array>

#include "core/Clock.h"
#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "data/TaskQueries.h"
#include "models/collection/Collection.h"
#include "models/collection/CollectionTable.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskCells.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/shell/Selection.h"
#include "widgets/common/SnackBarHost.h"
#include "widgets/inspector/CollectionCellField.h"
#include "widgets/inspector/CollectionColumnDialogs.h"
#include "widgets/inspector/CollectionFormDialog.h"
#include "state/webapi/NolvexApi.h"

namespace nolvex {

namespace {

struct CollectionKindText {
  const char* label;
  const char* hint;
};

constexpr std::array<CollectionKindText, 7> kCollectionKindTexts{{
    {"Text", "—"},
    {"Number", "0"},
    {"Date", "yyyy-mm-dd"},
    {"Yes / no", "yes / no"},
    {"Choice", "—"},
    {"Link", "https://"},
    {"Related", "link a task"},
}};

QString collectionRowsText(qsizetype count) {
  return QString::number(count) + (count == 1 ? QStringLiteral(" row") : QStringLiteral(" rows"));
}

QLabel* collectionCellLabel(const QString& text, QWidget* parent, int width) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setFixedWidth(width);
  label->setText(label->fontMetrics().elidedText(text, Qt::ElideRight, width - 8));
  label->setToolTip(text);
  return label;
}

void reportCollectionWrite(const QString& phrase, const QString& error) {
  printDiagnostic(phrase, error);
}

}  // namespace

QString collectionCellHint(PropertyKind kind) {
  return QString::fromUtf8(kCollectionKindTexts[static_cast<std::size_t>(kind)].hint);
}

QString collectionKindLabel(PropertyKind kind) {
  return QString::fromUtf8(kCollectionKindTexts[static_cast<std::size_t>(kind)].label);
}

CollectionSection::CollectionSection(Container& container, const TaskBlock& collection,
                                     bool editable, QWidget* parent)
    : QWidget(parent), container_(container), collection_(collection), editable_(editable) {
  setObjectName(QStringLiteral("CollectionSection"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  auto* top = new QHBoxLayout();
  count_ = new QLabel(this);
  count_->setTextFormat(Qt::PlainText);
  top->addWidget(count_);
  top->addStretch(1);
  if (editable_) {
    auto* addColumn = new QPushButton(QStringLiteral("Column"), this);
    addColumn->setFlat(true);
    connect(addColumn, &QPushButton::clicked, this, [this] { askForColumn(); });
    top->addWidget(addColumn);
    formula_ = new QPushButton(QStringLiteral("Formula"), this);
    formula_->setFlat(true);
    connect(formula_, &QPushButton::clicked, this, [this] { askForFormula(); });
    top->addWidget(formula_);
    if (container_.read(nolvexApiProvider)->isLive()) {
      auto* form = new QPushButton(QStringLiteral("Form"), this);
      form->setFlat(true);
      connect(form, &QPushButton::clicked, this, [this] { openFormDialog(); });
      top->addWidget(form);
    }
  }
  column->addLayout(top);

  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid_host_ = new QWidget(scroll);
  grid_ = new QGridLayout(grid_host_);
  grid_->setContentsMargins(0, 0, 0, 0);
  grid_->setHorizontalSpacing(0);
  scroll->setWidget(grid_host_);
  column->addWidget(scroll);

  if (editable_) {
    new_row_ = new QPushButton(QStringLiteral("New row"), this);
    new_row_->setFlat(true);
    connect(new_row_, &QPushButton::clicked, this, [this] {
      const auto added = container_.read(taskRepositoryProvider)->pages().addRow(collection_.id, {});
      if (!added) reportCollectionWrite(QStringLiteral("could not add a collection row"), added.error());
    });
    column->addWidget(new_row_, 0, Qt::AlignLeft);
  }

  container_.listen(allBlocksProvider, this, [this](const auto&) { rebuild(); });
  rebuild();
}

void CollectionSection::setCollection(const TaskBlock& collection) {
  collection_ = collection;
  rebuild();
}

QString CollectionSection::countText() const { return count_->text(); }

void CollectionSection::rebuild() {
  const auto& tasks = container_.read(allBlocksProvider);
  static const TaskBlocks kNoTasks;
  const QDateTime now = container_.read(clockProvider)->now().toLocalTime();
  const TaskBlocks& live = tasks.hasValue() ? tasks.value() : kNoTasks;
  // The list also carries the collection's own row: newer than the panel's between its builds.
  for (const TaskBlock& task : live) {
    if (task.id == collection_.id) {
      collection_ = task;
      break;
    }
  }
  const CollectionTable table = CollectionTable::derive(collection_, live, now);
  count_->setText(collectionRowsText(table.rows.size()));
  if (formula_) formula_->setVisible(table.computed.size() < Collection::kMaxComputed);
  placeTable(table);
}

CollectionCellField* CollectionSection::keptCell(const QString& key, const QString& value,
                                                 const QString& hint, bool bold,
                                                 std::function<void(const QString&)> commit) {
  CollectionCellField* field = cells_.value(key);
  if (!field) {
    field = new CollectionCellField(value, hint, editable_, bold, std::move(commit), grid_host_);
    field->setObjectName(key);
    cells_.insert(key, field);
  } else {
    field->setCommit(std::move(commit));
    field->setPlaceholderText(hint);
    field->setValue(value);
  }
  return field;
}

void CollectionSection::placeTable(const CollectionTable& table) {
  while (QLayoutItem* item = grid_->takeAt(0)) {
    QWidget* shown = item->widget();
    delete item;
    if (!shown || qobject_cast<CollectionCellField*>(shown)) continue;
    shown->deleteLater();
  }
  QSet<QString> used;
  int line = 0;
  int at = 2;
  grid_->addWidget(collectionCellLabel(QStringLiteral("NAME"), grid_host_, kFirstColumnWidth), line, 0, 1, 2);
  for (const QString& column : table.columns) {
    grid_->addWidget(collectionCellLabel(column.toUpper() + QStringLiteral("  ") +
                                             collectionKindLabel(table.kindOf(column)),
                                         grid_host_, kFieldColumnWidth),
                     line, at++);
  }
  for (const ComputedColumn& computed : table.computed) {
    grid_->addWidget(collectionCellLabel(computed.name.toUpper() + QStringLiteral("  ") +
                                             computed.formula,
                                         grid_host_, kFieldColumnWidth),
                     line, at++);
  }
  ++line;

  for (const CollectionTableRow& row : table.rows) {
    at = 0;
    const QString id = row.task.id;
    auto* open = new QPushButton(QStringLiteral("↗"), grid_host_);
    open->setObjectName(QStringLiteral("open-") + id);
    open->setFlat(true);
    open->setFixedWidth(kOpenControlWidth);
    open->setToolTip(QStringLiteral("Open"));
    connect(open, &QPushButton::clicked, this,
            [this, id] { container_.read(selectionProvider).selectOnly(id); });
    grid_->addWidget(open, line, at++);
    const QString titleKey = QStringLiteral("title-") + id;
    used.insert(titleKey);
    CollectionCellField* title = keptCell(titleKey, row.task.title, QStringLiteral("Untitled"), true,
                                          [this, id](const QString& text) {
                                            const auto done = container_.read(taskRepositoryProvider)->tasks().setTitle(id, text);
                                            if (!done) reportCollectionWrite(QStringLiteral("could not rename a collection row"), done.error());
                                          });
    title->setFixedWidth(kFirstColumnWidth - kOpenControlWidth);
    title->show();
    grid_->addWidget(title, line, at++);
    for (const QString& column : table.columns) {
      const QString key = id + QLatin1Char('-') + column;
      used.insert(key);
      CollectionCellField* cell =
          keptCell(key, row.valueOf(column), collectionCellHint(table.kindOf(column)), false,
                   [this, id, column](const QString& text) {
                     const auto done = container_.read(taskRepositoryProvider)->tasks().setProperty(id, column, text);
                     if (!done) reportCollectionWrite(QStringLiteral("could not set a collection field"), done.error());
                   });
      cell->setFixedWidth(kFieldColumnWidth);
      cell->show();
      grid_->addWidget(cell, line, at++);
    }
    for (const std::optional<QString>& result : row.formulaCells) {
      QLabel* cell = collectionCellLabel(result.value_or(QString()), grid_host_, kFieldColumnWidth);
      QFont italic = cell->font();
      italic.setItalic(true);
      cell->setFont(italic);
      grid_->addWidget(cell, line, at++);
    }
    ++line;
  }

  if (table.rows.isEmpty()) {
    auto* empty = new QLabel(QStringLiteral("Nothing in here yet."), grid_host_);
    empty->setObjectName(QStringLiteral("collectionEmpty"));
    empty->setTextFormat(Qt::PlainText);
    grid_->addWidget(empty, line++, 0, 1, -1);
  } else {
    grid_->addWidget(collectionCellLabel(collectionRowsText(table.rows.size()), grid_host_,
                                         kFirstColumnWidth),
                     line, 0, 1, 2);
    at = 2;
    for (const CollectionRollupCell& rollup : table.rollups) {
      const QString text =
          rollup.value ? Rollups::label(rollup.rollup).toUpper() + QLatin1Char(' ') + *rollup.value
                       : QString();
      QLabel* cell = collectionCellLabel(text, grid_host_, kFieldColumnWidth);
      cell->setObjectName(QStringLiteral("rollup-") + rollup.column);
      grid_->addWidget(cell, line, at++);
    }
    ++line;
  }
  grid_->setColumnStretch(grid_->columnCount(), 1);

  for (auto kept = cells_.begin(); kept != cells_.end();) {
    if (used.contains(kept.key())) {
      ++kept;
    } else {
      kept.value()->deleteLater();
      kept = cells_.erase(kept);
    }
  }
}

void CollectionSection::askForColumn() {
  auto* dialog = new NewColumnDialog(this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::accepted, this, [this, dialog] {
    const QString name = dialog->name();
    if (name.trimmed().isEmpty()) return;
    const auto added = container_.read(taskRepositoryProvider)->pages().addField(collection_.id, name);
    if (!added) reportCollectionWrite(QStringLiteral("could not add a collection column"), added.error());
  });
  dialog->open();
}

void CollectionSection::askForFormula() {
  auto* dialog = new FormulaColumnDialog(this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::accepted, this, [this, dialog] {
    const auto added = container_.read(taskRepositoryProvider)
                           ->pages()
                           .addComputedColumn(collection_.id, dialog->name(), dialog->formula());
    if (added && *added) return;
    if (!added) reportCollectionWrite(QStringLiteral("could not add a formula column"), added.error());
    showSnackBar(container_, this,
                 QStringLiteral("That formula doesn't work — check the column names, and that it "
                                "is arithmetic over columns this table has."));
  });
  dialog->open();
}

void CollectionSection::openFormDialog() {
  const auto& tasks = container_.read(allBlocksProvider);
  static const TaskBlocks kNoFormTasks;
  const CollectionTable table = CollectionTable::derive(
      collection_, tasks.hasValue() ? tasks.value() : kNoFormTasks,
      container_.read(clockProvider)->now().toLocalTime());
  auto* dialog = new CollectionFormDialog(container_, collection_, table.columns, table.schema, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowModality(Qt::WindowModal);
  dialog->open();
}

}  // namespace nolvex
