/*
 * Hands out paths inside a QTemporaryDir and fills it, so the files live only as long as the
 * object does. Both writers create the parent folders first, which lets a name contain subfolders.
 */
#pragma once
// Test helper: a temporary theme pack folder with a manifest and small image files.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

namespace nolvex::testing {

class PackFolder {
 public:
  PackFolder() { dir_.setAutoRemove(true); }

  QString path() const { return dir_.path(); }
  QString file(const QString& name) const { return QDir(dir_.path()).filePath(name); }

  void write(const QString& name, const QByteArray& content) const {
    QDir().mkpath(QFileInfo(file(name)).absolutePath());
    QFile out(file(name));
    out.open(QIODevice::WriteOnly);
    out.write(content);
  }
  void manifest(const QByteArray& json) const { write(QStringLiteral("theme.json"), json); }
  // The format is passed explicitly, so the file holds PNG data whatever suffix the name has.
  void image(const QString& name, QColor color = Qt::red, QSize size = {4, 4}) const {
    QDir().mkpath(QFileInfo(file(name)).absolutePath());
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(color);
    picture.save(file(name), "PNG");
  }

 private:
  QTemporaryDir dir_;
};

}  // namespace nolvex::testing
