#pragma once
// The files of each import read and checked on a worker thread before anything of them is
// written: each stays within ImportLimits, and a file (or a set of files) past them is refused
// whole with a sentence that says which limit.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "models/calendar/IcsEvent.h"
#include "models/challenge/ChallengePack.h"
#include "models/imports/ImportedContent.h"
#include "utils/WorkWatch.h"
#include "utils/import/ImportReading.h"

namespace nolvex {

// A calendar file's events; unreadable when the file cannot be read or is not UTF-8.
ImportReading<IcsParseResult> readCalendarFile(const QString& path, const QString& name,
                                               const WorkWatch& watch = {});

// The planner's own JSON export as its bytes, checked to be UTF-8 text; its entries are read
// once the user has confirmed (JsonImport::readRows).
ImportReading<QByteArray> readJsonExportFile(const QString& path, const QString& name,
                                             const WorkWatch& watch = {});

// The picked notes, each with its text, or none when it cannot be read or is not UTF-8.
ImportReading<QList<PickedFile>> readNoteFiles(const QStringList& paths,
                                               const WorkWatch& watch = {});

// A challenge pack file's pack; the read content is none when the file is not a pack (a value
// of the wrong type included). A pack past ChallengePack's bounds is refused.
ImportReading<std::optional<ChallengePack>> readChallengePackFile(const QString& path,
                                                                  const QString& name);

}  // namespace nolvex
