#pragma once
// What the settings' music library drives: the library, the player's state and its actions,
// with a signal on every change. The planner binds it to the one music library controller.

#include <QList>
#include <QObject>
#include <memory>

#include "models/sound/GeneratedTrack.h"
#include "models/sound/MusicPlayerState.h"

namespace nolvex {

class Container;

class MusicLibraryPort : public QObject {
  Q_OBJECT

 public:
  virtual QList<GeneratedTrack> library() const = 0;
  virtual MusicPlayerState state() const = 0;
  virtual void discover() = 0;
  virtual void startShuffle() = 0;
  virtual void stop() = 0;
  virtual void togglePause() = 0;
  virtual void setVolume(double volume) = 0;
  virtual void playTrack(const GeneratedTrack& track) = 0;
  virtual void remove(const GeneratedTrack& track) = 0;

 signals:
  void changed();
};

// The port on the planner's music library controller and its stored library.
std::unique_ptr<MusicLibraryPort> controllerMusicPort(Container& container);

}  // namespace nolvex
