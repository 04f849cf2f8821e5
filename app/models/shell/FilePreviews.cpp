/*
 * Sorts a file into a preview kind from its name alone and words the notice for one that has no
 * preview. The extension is looked up in a fixed list first, and only an extension missing there
 * goes to Qt's media type database. The notice builds on the same name and on the size text, so
 * neither path reads the file's contents.
 */
#include "models/shell/FilePreviews.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <cmath>

namespace nolvex::FilePreviews {

namespace {

const QStringList kTextExtensions{
    ".dart",  ".py",   ".js",  ".ts",   ".tsx",  ".jsx", ".rs",   ".go",        ".java", ".kt",
    ".swift", ".c",    ".h",   ".cpp",  ".hpp",  ".cs",  ".rb",   ".php",       ".sh",   ".ps1",
    ".sql",   ".html", ".css", ".scss", ".yaml", ".yml", ".toml", ".ini",       ".cfg",  ".md",
    ".txt",   ".csv",  ".tsv", ".json", ".xml",  ".log", ".env",  ".gitignore", ".lock"};

const QStringList kTextApplicationTypes{
    "application/json", "application/xml",    "application/javascript", "application/x-sh",
    "application/toml", "application/x-yaml", "application/yaml"};

// The extension with its dot, in lower case; a dot-file such as ".env" is all extension.
QString extensionOf(const QString& filePath) {
  const QString name = QFileInfo(filePath).fileName();
  const int dot = name.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? QString() : name.mid(dot).toLower();
}

}  // namespace

PreviewKind of(const QString& filePath) {
  const QString extension = extensionOf(filePath);
  // The list wins over the media type because an extension such as ".ts" also belongs to a video
  // format.
  if (kTextExtensions.contains(extension)) return PreviewKind::Text;
  if (extension.isEmpty()) return PreviewKind::None;
  const QMimeType mime = QMimeDatabase().mimeTypeForFile(filePath, QMimeDatabase::MatchExtension);
  // An unknown extension gets the database's default type, which says nothing about the content,
  // so it counts as no preview.
  if (!mime.isValid() || mime.isDefault()) return PreviewKind::None;
  const QString type = mime.name().toLower();
  if (type.startsWith(QLatin1String("image/"))) return PreviewKind::Image;
  if (type.startsWith(QLatin1String("video/"))) return PreviewKind::Video;
  if (type.startsWith(QLatin1String("audio/"))) return PreviewKind::Audio;
  if (type == QLatin1String("application/pdf")) return PreviewKind::PdfText;
  if (type.startsWith(QLatin1String("text/")) || kTextApplicationTypes.contains(type)) {
    return PreviewKind::Text;
  }
  return PreviewKind::None;
}

QString sizeText(qint64 sizeBytes) {
  if (sizeBytes < 1024) return QStringLiteral("%1 B").arg(sizeBytes);
  if (sizeBytes < 1048576) {
    // Rounds to the nearest whole number: 1536 bytes are 1.5 and give "2 KB", and 1048575 bytes
    // still give "1024 KB".
    return QStringLiteral("%1 KB").arg(std::llround(static_cast<double>(sizeBytes) / 1024.0));
  }
  return QStringLiteral("%1 MB").arg(static_cast<double>(sizeBytes) / 1048576.0, 0, 'f', 1);
}

QString cannotShow(qint64 sizeBytes, const QString& filePath) {
  const QString fileName = QFileInfo(filePath).fileName();
  const int dot = fileName.lastIndexOf(QLatin1Char('.'));
  const QString name = dot < 0 ? QStringLiteral("this") : fileName.mid(dot + 1).toUpper();
  // Both values go into one arg call, so a percent sign in the extension is not taken for a
  // placeholder.
  return QStringLiteral("No preview for %1, %2. It is still here, and Nolvex can still send it.")
      .arg(name, sizeText(sizeBytes));
}

}  // namespace nolvex::FilePreviews
