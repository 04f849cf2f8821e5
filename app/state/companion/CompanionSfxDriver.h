#pragma once
// Keeps the blip player and the interface sounds in step with the stored sound switches and
// level, from its start, once after the first frame, and at every change of the settings.

#include <QObject>

namespace nolvex {

class Container;

class CompanionSfxDriver final : public QObject {
  Q_OBJECT

 public:
  CompanionSfxDriver(Container& container, QObject* parent);

 private:
  void apply();

  Container& container_;
};

}  // namespace nolvex
