#pragma once
// Starts, changes and stops the companion's chiptune music as the stored music switch, track and
// volume say: once after the first frame and at every later change; stops it when it goes away.

#include <QObject>
#include <QString>
#include <memory>
#include <optional>

namespace nolvex {

class ChiptunePlayer;
class Container;
struct CompanionSettings;

class ChiptuneDriver final : public QObject {
  Q_OBJECT

 public:
  ChiptuneDriver(Container& container, QObject* parent);
  ~ChiptuneDriver() override;

 private:
  void sync(const CompanionSettings& settings);

  Container& container_;
  std::shared_ptr<ChiptunePlayer> player_;
  bool started_ = false;
  // What the driver last did: music on or off (neither before the first sync), the track it
  // started and the volume it last saw.
  std::optional<bool> on_;
  std::optional<QString> track_;
  std::optional<double> volume_;
};

}  // namespace nolvex
