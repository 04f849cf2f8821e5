#pragma once
// The files sheet: every file the planner keeps for its tasks, searchable and narrowed by kind
// and lane, each opened in the viewer, shown on disk, followed to its task or taken off it; the
// tray of unscheduled tasks above. The list is read when the sheet opens and after a removal,
// its sizes measured in a worker.

#include <QFutureWatcher>
#include <QWidget>
#include <optional>

#include "models/task/StoredFileFilter.h"
#include "theme/TarpinColors.h"

class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace nolvex {

class Container;
class FileRow;
class PaletteField;
class PaletteFooter;
class SheetToggleChip;
class UnscheduledSection;

class FilesSheet final : public QWidget {
  Q_OBJECT

 public:
  explicit FilesSheet(Container& container, QWidget* parent = nullptr);
  ~FilesSheet() override;

  QSize sizeHint() const override;
  PaletteField* field() const { return field_; }
  UnscheduledSection* unscheduled() const { return unscheduled_; }
  PaletteFooter* footer() const { return footer_; }
  bool isReading() const { return reading_; }
  const StoredFileFilter& filter() const { return filter_; }
  QList<FileRow*> rows() const;
  // The centred message in place of the list, or "" when the list or the blank shows.
  QString message() const;
  QStringList kindChipLabels() const;
  QStringList laneChipLabels() const;
  SheetToggleChip* chip(const QString& label) const;

  void setQuery(const QString& query);
  // Reads the kept files again; the list shows a blank until the sizes are measured.
  void reload();
  // Leads to the file's task: selects it, centres the timeline on its start and closes; a task
  // that is gone or in the trash does nothing.
  void goToTask(const StoredFile& file);
  // Takes the file off its task (the file stays on disk) and reads the list again.
  void remove(const StoredFile& file);

 private:
  void refillLaneChips();
  void refillList();
  void chooseKind(std::optional<PreviewKind> kind);
  void chooseLane(std::optional<QString> lane);

  Container& container_;
  TarpinColors colors_;
  StoredFileFilter filter_;
  std::optional<QList<StoredFile>> files_;
  bool reading_ = false;
  int generation_ = 0;
  QFutureWatcher<QList<StoredFile>>* watcher_ = nullptr;
  PaletteField* field_;
  UnscheduledSection* unscheduled_;
  QWidget* kindChips_;
  QWidget* laneChips_;
  QScrollArea* laneRow_;
  QHBoxLayout* laneLine_;
  QScrollArea* listScroll_;
  QWidget* list_;
  QVBoxLayout* listColumn_;
  // The rows of the present fill; those of an earlier one wait for deletion.
  QList<FileRow*> rows_;
  QLabel* message_;
  PaletteFooter* footer_;
};

}  // namespace nolvex
