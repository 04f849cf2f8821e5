#pragma once
// Lets the companion remark on a newer build: the outdated notice once per run, the newer-build
// notice once per latest build (remembered in the stored settings across runs).

#include <QObject>
#include <QString>
#include <optional>

namespace nolvex {

class Container;

class UpdateNoticeDriver final : public QObject {
  Q_OBJECT

 public:
  UpdateNoticeDriver(Container& container, QObject* parent);

 private:
  void check();
  // Says the text after the current event while the driver still exists, then records the
  // announced build when one is given.
  void sayLater(const QString& text, std::optional<qint64> recordBuild);
  void recordAnnounced(qint64 build);

  Container& container_;
  bool outdatedGiven_ = false;
  std::optional<qint64> announced_;
};

}  // namespace nolvex
