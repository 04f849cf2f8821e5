#pragma once
// The body of the settings' "Local Data" card: the exports, the imports, the local archive with
// restore and reset, the daily backup line, and the retention and attachment choices. Long work
// runs on workers; a button ignores taps while its own work runs.

#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>
#include <functional>

#include "models/export/ExportFormat.h"

namespace nolvex {

class Container;
class AutoBackupRow;
class SettingsButton;

// "Couldn't save — " and the first line of the reason.
QString couldntSaveMessage(const QString& reason);

// The PDF's confirmation: "Saved to <path>", and when some characters have no glyph, which ones
// (the first six, then how many more) and what to do about it.
QString savedPdfMessage(const QString& path, const QStringList& undrawable);

// The file name of a path written with slashes or backslashes.
QString backupFileNameOf(const QString& path);

class LocalDataSection final : public QWidget {
  Q_OBJECT

 public:
  // The work a button starts; one of each runs at a time.
  enum class Work {
    json,
    markdown,
    calendar,
    pdf,
    board,
    notes,
    calendarImport,
    jsonImport,
    challenge,
    archive,
    restore,
    reset,
  };

  explicit LocalDataSection(Container& container, QWidget* parent = nullptr);

  const QList<SettingsButton*>& exportButtons() const { return exports_; }
  const QList<SettingsButton*>& importButtons() const { return imports_; }
  const QList<SettingsButton*>& archiveButtons() const { return archive_; }
  AutoBackupRow& autoBackupRow() const { return *autoBackup_; }
  bool running(Work work) const { return running_.contains(int(work)); }

  void _exportPdf(std::function<void()> done);
  void _exportBoard(std::function<void()> done);
  void _backupEverything(std::function<void()> done);
  void _confirmRestore(std::function<void()> done);
  void _confirmReset(std::function<void()> done);

 private:
  // A button that runs its work unless it already runs; the work calls done when it has ended.
  SettingsButton* workButton(const QString& icon, const QString& label, Work work,
                             std::function<void(std::function<void()> done)> run,
                             bool danger = false);
  void exportTimelineAs(ExportFormat format, std::function<void()> done);
  void say(const QString& message, int milliseconds);
  void say(const QString& message);
  void wipeEverything();

  Container& container_;
  QList<SettingsButton*> exports_;
  QList<SettingsButton*> imports_;
  QList<SettingsButton*> archive_;
  AutoBackupRow* autoBackup_;
  QSet<int> running_;  // the Work values running
};

// The card's body for the settings panel.
QWidget* _dataDetail(Container& container);

}  // namespace nolvex
