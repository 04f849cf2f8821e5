/*
 * Saves a text that could not be decoded in full to a file of its own, with the access keys taken
 * out first. keep() scrubs the text, looks for an equal copy among the earlier files and writes a
 * new one only when none matches. Scrubbing edits the parsed object where the text is a JSON
 * object and falls back to patterns on the raw text where it is not.
 */
#include "state/companion/CompanionTextSafekeeping.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include "core/Diagnostics.h"
#include "core/Json.h"
#include "platform/PlatformCells.h"

namespace nolvex {

namespace {

// One key field as it appears in raw text: its quoted name, a pattern for the field with a
// complete value, and the emptied form that replaces it.
struct LegacyKey {
  QLatin1String name;
  QRegularExpression whole;
  QLatin1String emptied;
};

const std::array<LegacyKey, 2>& legacyKeys() {
  // Quoted strings are matched as units, so a brace or an escaped quote inside a key does not end
  // the match early.
  static const std::array<LegacyKey, 2> keys{
      LegacyKey{QLatin1String("\"apiKeys\""),
                QRegularExpression(
                    QStringLiteral(R"("apiKeys"\s*:\s*\{(?:[^{}"]|"(?:[^"\\]|\\.)*")*\})")),
                QLatin1String("\"apiKeys\":{}")},
      LegacyKey{QLatin1String("\"teacherApiKey\""),
                QRegularExpression(QStringLiteral(R"("teacherApiKey"\s*:\s*"(?:[^"\\]|\\.)*")")),
                QLatin1String("\"teacherApiKey\":\"\"")}};
  return keys;
}

Result<QString> writePrivateFile(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return Result<QString>::failure(file.errorString());
  // Narrowed before the first byte is written, not after the file is in place.
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  if (file.write(bytes) != bytes.size() || !file.commit()) {
    return Result<QString>::failure(file.errorString());
  }
  return Result<QString>::success(path);
}

}  // namespace

QString withoutAccessKeys(const QString& text) {
  Json object = parseJson(text);
  if (object.is_object()) {
    object.erase("apiKeys");
    object.erase("teacherApiKey");
    return dumpJson(object);
  }
  QString scrubbed = text;
  for (const auto& key : legacyKeys()) {
    scrubbed.replace(key.whole, key.emptied);
    // A name still not followed by its emptied form has a value the pattern could not match, such
    // as one cut off. Then the text ends before the name: {"a":1,"teacherApiKey":"xy becomes
    // {"a":1, and nothing of the value stays.
    for (qsizetype at = scrubbed.indexOf(key.name); at >= 0;
         at = scrubbed.indexOf(key.name, at + key.emptied.size())) {
      if (!QStringView(scrubbed).mid(at).startsWith(key.emptied)) {
        scrubbed.truncate(at);
        break;
      }
    }
  }
  return scrubbed;
}

Result<QString> CompanionTextSafekeeping::keep(const QString& text, const QStringList& droppedKeys,
                                               const QDateTime& now) {
  const QByteArray copy = withoutAccessKeys(text).toUtf8();
  const auto folder = folders_->applicationSupport();
  if (!folder) return Result<QString>::failure(folder.error());
  const QDir dir(*folder);
  const QString prefix = QString::fromLatin1(kFilePrefix);
  // Compares the scrubbed bytes, so the same bad text met at every start leaves one file and
  // prints its diagnostic once; texts that differ only in their keys count as equal too.
  for (const QString& name : dir.entryList({prefix + u'*'}, QDir::Files)) {
    QFile existing(dir.filePath(name));
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == copy) {
      return Result<QString>::success(existing.fileName());
    }
  }
  const QString name =
      prefix + now.toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")) + QStringLiteral(".json");
  auto written = writePrivateFile(dir.filePath(name), copy);
  const QString what = droppedKeys.isEmpty()
                           ? QStringLiteral("not a JSON object")
                           : QStringLiteral("wrong type under ") + droppedKeys.join(u", ");
  if (written) {
    printDiagnostic(QStringLiteral("companion settings could not be read in full"),
                    what + QStringLiteral("; a copy is kept in ") + *written);
  } else {
    printDiagnostic(QStringLiteral("could not keep a copy of unreadable companion settings"),
                    written.error());
  }
  return written;
}

const Cell<std::shared_ptr<CompanionTextSafekeeping>> companionTextSafekeepingProvider{
    "companionTextSafekeepingProvider", [](Ref& ref) {
      return std::make_shared<CompanionTextSafekeeping>(ref.watch(appFoldersProvider));
    }};

}  // namespace nolvex
