#pragma once
// The moves that put a staged restore in place, written down in the staging folder before the
// first one, so that a run killed half way through them is finished (or put back) by the next
// start instead of leaving the folder part old, part new.

#include <QString>
#include <QStringList>
#include <vector>

#include "core/Result.h"

namespace nolvex {

struct RestoreMoves {
  struct Item {
    QString relativePath;
    bool isFolder = false;
  };

  QString supportFolder;
  // Holds "content" (what is moved in) and "previous" (what it replaces, set aside).
  QString stagingFolder;
  std::vector<Item> items;
  // Top-level files set aside without a replacement (the old database's journal files).
  QStringList setAsideNames;
  // Folders the moves make, deepest last; putting the moves back removes them when empty.
  QStringList newFolders;

  // The moves of the staged items, with the folders on their way that do not lie there now.
  static RestoreMoves plan(QString supportFolder, QString stagingFolder, std::vector<Item> items,
                           QStringList setAsideNames);

  static QString contentFolderName();
  static QString previousFolderName();
  static QString journalFileName();

  // Writes the list into the staging folder and makes it durable, before any move.
  Status writeJournal() const;
  // The list a staging folder's journal holds, for the support folder it lies beside; a failure
  // when there is none or it does not read.
  static Result<RestoreMoves> readJournal(const QString& stagingFolder,
                                          const QString& supportFolder);
  // Removes the journal, durably: the moves are done or put back and must not run again.
  Status dropJournal() const;

  // Makes every move that is not made yet, in order, and makes them durable; each step looks
  // at what lies where, so a second run after a kill takes up where the first stopped.
  Status forward() const;
  // Puts back every move made so far, the latest first; also safe to run again.
  void backward() const;
};

// Finds the staging folders that restores killed before they ended left beside the support
// folder, finishes the moves of each one that had begun them (putting them back when that
// fails), and removes the folders. One line per folder found, saying what was done.
QStringList recoverInterruptedRestores(const QString& supportFolder);

// A link lies at the path (it is not followed).
bool linkLiesAt(const QString& path);

// The staging folders' name pattern beside a support folder of that name ("XXXXXX" at the end).
QString restoreStagingTemplate(const QString& supportFolderName);

}  // namespace nolvex
