/*
 * Shows a collection as a table of editable cells and passes edits to the repository. The
 * constructor, setCollection and the provider subscription all lead to rebuild, which derives a
 * CollectionTable from the latest rows and has placeTable lay it out. Writes go the other way:
 * cell commits and buttons call the repository, and changed data returns through the subscription.
 * Rows and cells are kept by key between rebuilds and reused, while the header and the last line
 * are made anew.
 */
#include "widgets/inspector/CollectionSection.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "core/Clock.h"
#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "data/TaskQueries.h"
#include "models/collection/Collection.h"
#include "models/collection/CollectionTable.h"
#include "state/repository/CollectionCells.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"
#include "state/shell/Selection.h"
#include "state/webapi/NolvexApi.h"
#include "theme/ThemeColors.h"
#include "widgets/common/SnackBarHost.h"
#include "widgets/common/ThemedScrollBars.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/inspector/CollectionCellField.h"
#include "widgets/inspector/CollectionColumnDialogs.h"
#include "widgets/inspector/CollectionFormDialog.h"
#include "widgets/inspector/CollectionSmallAction.h"
#include "widgets/inspector/CollectionStyle.h"
#include "widgets/inspector/CollectionTableLines.h"

namespace nolvex {

namespace {

struct CollectionKindText {
  const char* label;
  const char* hint;
};

// Indexed by the number behind PropertyKind, so the entries must stay in the order of that enum,
// one for each kind: value 1 gives the label "Number" and the hint "0". A kind added there needs
// an entry here, or the two lookups below would read past the end.
constexpr std::array<CollectionKindText, 7> kCollectionKindTexts{{
    {"Text", "—"},
    {"Number", "0"},
    {"Date", "yyyy-mm-dd"},
    {"Yes / no", "yes / no"},
    {"Choice", "—"},
    {"Link", "https://"},
    {"Related", "link a task"},
}};

QLabel* collectionPlainLabel(const QString& text, int px, QRgb color, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  QFont font = label->font();
  font.setPixelSize(px);
  label->setFont(font);
  QPalette ink = label->palette();
  ink.setColor(QPalette::WindowText, QColor::fromRgba(color));
  label->setPalette(ink);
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

// Reads the theme colours into colors_, which later rebuilds use for new rows and cells. rebuild
// comes last, since it fills the count, the buttons' state and the layout created before it.
CollectionSection::CollectionSection(Container& container, const TaskBlock& collection,
                                     bool editable, QWidget* parent)
    : QWidget(parent),
      container_(container),
      collection_(collection),
      editable_(editable),
      colors_(container.read(themeColorsProvider).state()) {
  setObjectName(QStringLiteral("CollectionSection"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(CollectionStyle::kTopSpacing);
  auto* top = new QHBoxLayout();
  top->setSpacing(CollectionStyle::kTopSpacing);
  top->addWidget(new ThemedIcon(container_, QStringLiteral("table_chart"),
                                CollectionStyle::kTopIconPx, colors_.textSecondary, this),
                 0, Qt::AlignVCenter);
  count_ = collectionPlainLabel(QString(), CollectionStyle::kCountPx, colors_.textSecondary, this);
  count_->setObjectName(QStringLiteral("collectionCount"));
  top->addWidget(count_);
  top->addStretch(1);
  // A read-only section gets neither these buttons nor new_row_, which is why rebuild tests
  // formula_ before using it.
  if (editable_) {
    auto* addColumn = new CollectionSmallAction(QStringLiteral("view_column"),
                                                QStringLiteral("Column"), colors_.accent, this);
    connect(addColumn, &QPushButton::clicked, this, [this] { askForColumn(); });
    top->addWidget(addColumn);
    formula_ = new CollectionSmallAction(QStringLiteral("functions"), QStringLiteral("Formula"),
                                         colors_.accent, this);
    connect(formula_, &QPushButton::clicked, this, [this] { askForFormula(); });
    top->addWidget(formula_);
    if (container_.read(nolvexApiProvider)->isLive()) {
      auto* form = new CollectionSmallAction(QStringLiteral("assignment"), QStringLiteral("Form"),
                                             colors_.accent, this);
      connect(form, &QPushButton::clicked, this, [this] { openFormDialog(); });
      top->addWidget(form);
    }
  }
  column->addLayout(top);

  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  // No vertical scrolling: fitTable makes the area as tall as the table instead, so only the width
  // can overflow.
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  themeScrollBars(container, *scroll_);
  scroll_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  scroll_->viewport()->setAutoFillBackground(false);
  table_host_ = new QWidget(scroll_);
  table_host_->setObjectName(QStringLiteral("collectionTable"));
  table_host_->setAutoFillBackground(false);
  lines_ = new QVBoxLayout(table_host_);
  lines_->setContentsMargins(0, 0, 0, 0);
  lines_->setSpacing(0);
  scroll_->setWidget(table_host_);
  column->addWidget(scroll_);

  if (editable_) {
    new_row_ = new CollectionSmallAction(QStringLiteral("add"), QStringLiteral("New row"),
                                         colors_.accent, this);
    connect(new_row_, &QPushButton::clicked, this, [this] {
      // Nothing is placed in the table here; the new row shows up once the subscription reports
      // the changed list and rebuild runs.
      const auto added = container_.read(taskRepositoryProvider)->pages().addRow(collection_.id, {});
      if (!added) reportCollectionWrite(QStringLiteral("could not add a collection row"), added.error());
    });
    column->addWidget(new_row_, 0, Qt::AlignLeft);
  }

  rebuild();
}

void CollectionSection::setCollection(const TaskBlock& collection) {
  collection_ = collection;
  rebuild();
}

QString CollectionSection::countText() const { return count_->text(); }

void CollectionSection::watchCollection() {
  // rebuild calls this each time, also from inside the subscription's own callback, so an active
  // subscription to the same id is left alone rather than replaced while it is running.
  if (collection_.id == watchedId_ && watched_.active()) return;
  watchedId_ = collection_.id;
  watched_ = container_.subscribe(collectionWithRowsProvider(watchedId_),
                                  [this](const auto&) { rebuild(); });
}

void CollectionSection::rebuild() {
  watchCollection();
  const auto& tasks = container_.read(collectionWithRowsProvider(collection_.id));
  // Static, so that live has a lasting empty list to refer to when the provider holds no value.
  static const SharedTaskList kNoTasks;
  const QDateTime now = container_.read(clockProvider)->now().toLocalTime();
  const SharedTaskList& live = tasks.hasValue() ? tasks.value() : kNoTasks;
  // The list also carries the collection's own row: newer than the panel's between its builds.
  for (const TaskBlock& task : live) {
    if (task.id == collection_.id) {
      collection_ = task;
      break;
    }
  }
  const CollectionTable table = CollectionTable::derive(collection_, live, now);
  count_->setText(collectionRowsText(table.rows.size()));
  // The button goes away at the limit: were kMaxComputed 3, two formula columns would still show
  // it and three would hide it.
  if (formula_) formula_->setVisible(table.computed.size() < Collection::kMaxComputed);
  placeTable(table);
}

// Returns the field stored under key, or makes one. A reused field gets the new commit, hint and
// value, and setValue leaves its text alone while it has focus; bold and editable are settled when
// the field is made. The key must be unique within the table, as it finds the field again on the
// next rebuild.
CollectionCellField* CollectionSection::keptCell(const QString& key, const QString& value,
                                                 const QString& hint, bool bold,
                                                 std::function<void(const QString&)> commit) {
  CollectionCellField* field = cells_.value(key);
  if (!field) {
    field = new CollectionCellField(value, hint, editable_, bold, std::move(commit), table_host_);
    field->setObjectName(key);
    QFont font = field->font();
    font.setPixelSize(CollectionStyle::kCellPx);
    field->setFont(font);
    QPalette ink = field->palette();
    ink.setColor(QPalette::Base, Qt::transparent);
    ink.setColor(QPalette::Text, QColor::fromRgba(colors_.text));
    ink.setColor(QPalette::PlaceholderText, QColor::fromRgba(colors_.textMuted));
    field->setPalette(ink);
    field->setTextMargins(CollectionStyle::kCellTextMarginStart, 0, CollectionStyle::kCellPaddingEnd, 0);
    cells_.insert(key, field);
  } else {
    field->setCommit(std::move(commit));
    field->setPlaceholderText(hint);
    field->setValue(value);
  }
  return field;
}

// Empties the layout, makes a new header and last line, and walks the rows in order, reusing what
// rows_ and cells_ hold and noting each used key. Entries not noted are deleted at the end: if
// rows a and b remain and c has left the table, c's line and cells go.
void CollectionSection::placeTable(const CollectionTable& table) {
  while (QLayoutItem* item = lines_->takeAt(0)) delete item;
  // Deleting a layout item leaves its widget alive, so the rows and cells survive the loop above.
  // The header and the last line are not reused and have to be deleted by hand.
  delete header_;
  delete tail_;
  tail_ = nullptr;
  header_ = new CollectionHeaderRow(table, colors_, table_host_);
  lines_->addWidget(header_);

  QSet<QString> usedCells;
  QSet<QString> usedRows;
  for (const CollectionTableRow& row : table.rows) {
    // Copied, since the lambdas below outlive the table this row belongs to.
    const QString id = row.task.id;
    usedRows.insert(id);
    CollectionRow* line = rows_.value(id);
    if (!line) {
      line = new CollectionRow(id, colors_, [this, id] {
        container_.read(selectionProvider).selectOnly(id);
      }, table_host_);
      rows_.insert(id, line);
    }
    QList<CollectionCellField*> editors;
    // The title key puts a word before the id, the other keys put the column after it: for id 7
    // and column Rating they are "title-7" and "7-Rating".
    const QString titleKey = QStringLiteral("title-") + id;
    usedCells.insert(titleKey);
    CollectionCellField* title = keptCell(
        titleKey, row.task.title, QStringLiteral("Untitled"), true,
        [this, id](const QString& text) {
          const auto done = container_.read(taskRepositoryProvider)->fields().setTitle(id, text);
          if (!done)
            reportCollectionWrite(QStringLiteral("could not rename a collection row"),
                                  done.error());
        });
    // The title and the open control share the first column, so their widths add up to
    // kFirstColumnWidth.
    title->setFixedWidth(CollectionStyle::kFirstColumnWidth - CollectionStyle::kOpenControlWidth);
    editors.append(title);
    for (const QString& column : table.columns) {
      const QString key = id + QLatin1Char('-') + column;
      usedCells.insert(key);
      CollectionCellField* cell = keptCell(
          key, row.valueOf(column), collectionCellHint(table.kindOf(column)), false,
          [this, id, column](const QString& text) {
            const auto done =
                container_.read(taskRepositoryProvider)->fields().setProperty(id, column, text);
            if (!done)
              reportCollectionWrite(QStringLiteral("could not set a collection field"),
                                    done.error());
          });
      cell->setFixedWidth(CollectionStyle::kFieldColumnWidth);
      editors.append(cell);
    }
    line->place(editors, row.formulaCells);
    lines_->addWidget(line);
  }

  // An empty table ends in a line of text, any other in the rollup row. tail_ holds whichever it
  // is, so the next call can delete it without asking.
  if (table.rows.isEmpty()) {
    auto* empty = collectionPlainLabel(QStringLiteral("Nothing in here yet."),
                                       CollectionStyle::kEmptyTextPx, colors_.textMuted, table_host_);
    empty->setObjectName(QStringLiteral("collectionEmpty"));
    empty->setContentsMargins(CollectionStyle::kOpenControlWidth, CollectionStyle::kEmptyPaddingV,
                              0, CollectionStyle::kEmptyPaddingV);
    tail_ = empty;
  } else {
    tail_ = new CollectionRollupRow(table, colors_, table_host_);
  }
  lines_->addWidget(tail_);
  lines_->addStretch(1);

  // Waits until the rows are placed, as usedCells is complete only then. erase returns the next
  // entry, so that branch does not advance the iterator itself.
  for (auto kept = cells_.begin(); kept != cells_.end();) {
    if (usedCells.contains(kept.key())) {
      ++kept;
    } else {
      delete kept.value();
      kept = cells_.erase(kept);
    }
  }
  // Rows go after cells: Qt deletes children with their parent, so a row that is the parent of its
  // fields would take them along and leave dead pointers in cells_ if it went first.
  for (auto kept = rows_.begin(); kept != rows_.end();) {
    if (usedRows.contains(kept.key())) {
      ++kept;
    } else {
      delete kept.value();
      kept = rows_.erase(kept);
    }
  }
  table_width_ = collectionTableWidth(table);
  fitTable();
}

// The section can be built before it sits in its final window, so the window is looked up on show,
// and the resize filter moves along when the window has changed.
void CollectionSection::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  QWidget* shownIn = window();
  if (shownIn != watched_window_) {
    if (watched_window_) watched_window_->removeEventFilter(this);
    watched_window_ = shownIn;
    watched_window_->installEventFilter(this);
  }
  fitTable();
}

bool CollectionSection::eventFilter(QObject* watched, QEvent* event) {
  // The table's minimum width is a share of the window, so the window's own resizes matter too.
  // The event still goes on to the base class and is not swallowed.
  if (watched == watched_window_ && event->type() == QEvent::Resize) fitTable();
  return QWidget::eventFilter(watched, event);
}

// Gives the table the larger of its own width and a share of the window, then matches the area's
// height to it. Suppose the share were 0.5 in a window 1000 wide: a table of 720 keeps 720 and, in
// an area 600 wide, needs the scroll bar's height added; a table of 400 is stretched to 500 and
// needs no bar.
void CollectionSection::fitTable() {
  const int share = static_cast<int>(window()->width() * CollectionStyle::kMinimumWindowShare);
  table_host_->setMinimumWidth(std::max(table_width_, share));
  // Brings the layout up to date, so the size hint counts the lines just added.
  lines_->activate();
  const int contentHeight = table_host_->sizeHint().height();
  const bool wider = table_host_->minimumWidth() > scroll_->width();
  scroll_->setFixedHeight(contentHeight +
                          (wider ? scroll_->horizontalScrollBar()->sizeHint().height() : 0));
}

void CollectionSection::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitTable();
}

void CollectionSection::askForColumn() {
  auto* dialog = new NewColumnDialog(this);
  // open() does not wait, so the dialog deletes itself on close, and the handler below reads the
  // name while it still exists.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::accepted, this, [this, dialog] {
    const QString name = dialog->name();
    // Spaces alone count as no name; any other text is passed on untrimmed.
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
    // Two results are nested: added fails when the write itself failed, and *added is false when
    // the formula was refused. A failed write is also logged, and both cases end in the message
    // below.
    if (added && *added) return;
    if (!added) reportCollectionWrite(QStringLiteral("could not add a formula column"), added.error());
    showSnackBar(container_, this,
                 QStringLiteral("That formula doesn't work — check the column names, and that it "
                                "is arithmetic over columns this table has."));
  });
  dialog->open();
}

void CollectionSection::openFormDialog() {
  const auto& tasks = container_.read(collectionWithRowsProvider(collection_.id));
  // Derived again rather than kept from the last rebuild, so the questions match the columns at
  // the moment of the click.
  const CollectionTable table = CollectionTable::derive(
      collection_, tasks.hasValue() ? tasks.value() : SharedTaskList(),
      container_.read(clockProvider)->now().toLocalTime());
  auto* dialog = new CollectionFormDialog(container_, collection_, table.columns, table.schema, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowModality(Qt::WindowModal);
  dialog->open();
}

}  // namespace nolvex
