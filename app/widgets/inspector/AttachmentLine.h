#pragma once
// One attached file of the attachments section: its kind, its name, the missing state, and the
// cross that detaches it; a click on a present file shows it in the file browser.

#include <QWidget>
#include <functional>

namespace nolvex {

class Container;

class AttachmentLine final : public QWidget {
  Q_OBJECT

 public:
  AttachmentLine(Container& container, QString path, std::function<void()> onDetach,
                 QWidget* parent = nullptr);

  const QString& path() const { return path_; }
  bool isMissing() const { return missing_; }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QString path_;
  bool missing_;
};

}  // namespace nolvex
