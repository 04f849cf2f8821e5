/*
 * Reads picked files under the size limits and hands back content, a refusal with a sentence for
 * the user, an unreadable result, or a stop. Size and encoding are dealt with before the content
 * is looked into, so parsing works on text that passed both. Cancellation is polled between the
 * costly steps, except for challenge packs, whose reader takes no watch. For a set of notes, one
 * limit passed refuses the whole set.
 */
#include "models/imports/ImportReaders.h"

#include <QFileInfo>

#include "models/calendar/IcsParser.h"
#include "utils/import/ImportFileText.h"
#include "utils/import/ImportLimits.h"

namespace nolvex {

namespace {

// Carries a failed read over to the reader's own content type T. Too large becomes a refusal
// naming the limit; any other failure is unreadable with the error the read gave. Call it only
// when the read has no content.
template <class T, class U>
ImportReading<T> failedRead(const ImportFileRead<U>& read, const QString& name, qint64 limit) {
  if (read.tooLarge) return ImportReading<T>::refused(ImportLimits::fileTooLarge(name, limit));
  return ImportReading<T>::unreadable(read.error);
}

}  // namespace

ImportReading<IcsParseResult> readCalendarFile(const QString& path, const QString& name,
                                               const WorkWatch& watch) {
  using Reading = ImportReading<IcsParseResult>;
  const ImportFileRead<QByteArray> bytes = readWholeFileBytes(path, ImportLimits::kCalendarBytes);
  if (!bytes) return failedRead<IcsParseResult>(bytes, name, ImportLimits::kCalendarBytes);
  if (watch.cancelled()) return Reading::stopped();
  bool overLong = false;
  const std::optional<QString> text =
      readIcsBytes(*bytes.content, ImportLimits::kCalendarLineBytes, &overLong);
  // Looked at before text, so that a line past the limit is reported as such and not as a wrong
  // encoding.
  if (overLong) {
    return Reading::refused(name + QStringLiteral(" has a line longer than ") +
                            QString::number(ImportLimits::kCalendarLineBytes / ImportLimits::kMiB) +
                            QStringLiteral(" MiB, the most that can be imported"));
  }
  if (!text) return Reading::unreadable(QStringLiteral("the file is not UTF-8 text"));
  IcsParseResult parsed = parseIcs(*text, watch);
  // Asked again because parseIcs takes the watch too, and a parse cut short must not pass as the
  // whole calendar.
  if (watch.cancelled()) return Reading::stopped();
  if (parsed.tooManyEvents) {
    return Reading::refused(
        ImportLimits::tooMany(name, ImportLimits::kCalendarEvents, QStringLiteral("events")));
  }
  return Reading::of(std::move(parsed));
}

ImportReading<QByteArray> readJsonExportFile(const QString& path, const QString& name,
                                             const WorkWatch& watch) {
  using Reading = ImportReading<QByteArray>;
  ImportFileRead<QByteArray> bytes = readWholeFileBytes(path, ImportLimits::kJsonBytes);
  if (!bytes) return failedRead<QByteArray>(bytes, name, ImportLimits::kJsonBytes);
  if (watch.cancelled()) return Reading::stopped();
  // Only the encoding is checked here; UTF-8 text that is not JSON passes, and
  // JsonImport::readRows then gives no rows for it.
  if (!isUtf8(*bytes.content)) {
    return Reading::unreadable(QStringLiteral("the file is not UTF-8 text"));
  }
  return Reading::of(std::move(*bytes.content));
}

ImportReading<QList<PickedFile>> readNoteFiles(const QStringList& paths, const WorkWatch& watch) {
  using Reading = ImportReading<QList<PickedFile>>;
  if (paths.size() > ImportLimits::kNoteFiles) {
    return Reading::refused(QStringLiteral("More than ") +
                            QString::number(ImportLimits::kNoteFiles) +
                            QStringLiteral(" files were picked, the most that can be imported "
                                           "at once"));
  }
  QList<PickedFile> files;
  qint64 total = 0;
  for (qsizetype i = 0; i < paths.size(); ++i) {
    if (watch.cancelled()) return Reading::stopped();
    watch.progress(i, paths.size());
    const QString& path = paths[i];
    const QString name = QFileInfo(path).fileName();
    const ImportFileRead<QString> text = readImportText(path, ImportLimits::kNoteFileBytes);
    // An oversized note ends the whole read, while one that can't be read stays in the list
    // without text.
    if (text.tooLarge) {
      return Reading::refused(ImportLimits::fileTooLarge(name, ImportLimits::kNoteFileBytes));
    }
    // Adds the size on disk, and only for files that gave text. The total is checked after each
    // file, so reading ends at the first one that passes it.
    total += text ? QFileInfo(path).size() : 0;
    if (total > ImportLimits::kNotesBytes) {
      return Reading::refused(QStringLiteral("Those files hold more than ") +
                              QString::number(ImportLimits::kNotesBytes / ImportLimits::kMiB) +
                              QStringLiteral(" MiB together, the most that can be imported at "
                                             "once"));
    }
    files.append({name, text.content});
  }
  return Reading::of(std::move(files));
}

ImportReading<std::optional<ChallengePack>> readChallengePackFile(const QString& path,
                                                                  const QString& name) {
  using Reading = ImportReading<std::optional<ChallengePack>>;
  const ImportFileRead<QString> text = readImportText(path, ImportLimits::kPackBytes);
  if (!text) return failedRead<std::optional<ChallengePack>>(text, name, ImportLimits::kPackBytes);
  // A value of the wrong type makes the text as much a non-pack as text that is not JSON.
  const auto decoded = ChallengePack::decode(*text.content);
  // A decoding error and an empty pack both end as a successful read holding none, which callers
  // can tell from a file that could not be read.
  if (!decoded || !decoded.value()) return Reading::of(std::nullopt);
  if (const std::optional<QString> refusal = decoded.value()->refusal()) {
    return Reading::refused(*refusal);
  }
  return Reading::of(decoded.value());
}

}  // namespace nolvex
