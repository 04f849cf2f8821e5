#pragma once
// The file viewer in the palette card: the file's name over a body chosen by how the file can be
// previewed (picture, text, PDF text, sound, video, or a note on why not); a file that is gone
// says so.

#include <QWidget>

namespace nolvex {

class Container;

class FileViewer final : public QWidget {
  Q_OBJECT

 public:
  FileViewer(Container& container, const QString& path, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  const QString& path() const { return path_; }
  // The body shown under the name (or the whole note for a file that is gone).
  QWidget* body() const { return body_; }

 private:
  QString path_;
  QWidget* body_ = nullptr;
  bool gone_ = false;
};

}  // namespace nolvex
