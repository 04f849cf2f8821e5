#pragma once
// The line about the daily automatic backup in the settings' local data card: a shield, whether
// a copy was made and when, and "Open folder"; absent when there is no documents folder.

#include <QDateTime>
#include <QString>
#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;

namespace nolvex {

class Container;

// "Daily backup is on. The first copy is made shortly after launch." without a backup yet,
// else "Daily backup is on · last Mar 5 · 7 kept".
QString autoBackupLine(const std::optional<QDateTime>& lastBackup);

class AutoBackupRow final : public QWidget {
  Q_OBJECT

 public:
  // Shown once the answers are there, so it needs its parent from the start.
  AutoBackupRow(Container& container, QWidget* parent);

  // Reads the folder and the newest backup again (on a worker) and shows what it finds.
  void refresh();

  QLabel* text() const { return text_; }
  QPushButton* openFolderButton() const { return open_; }
  // The folder shown, once known; none without one.
  const std::optional<QString>& folder() const { return folder_; }

 private:
  void openFolder();

  Container& container_;
  QLabel* text_;
  QPushButton* open_;
  std::optional<QString> folder_;
  int generation_ = 0;
};

}  // namespace nolvex
