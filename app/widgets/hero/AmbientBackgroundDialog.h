#pragma once
// The ambient scene dialog: what lies behind the dashboard (the theme's wallpaper, the liquid
// marble or the user's own photos and videos), the theme's layers over it and the look
// adjustments. It keeps no copy of a setting: it follows the ambience cells and writes each
// change at once through the repository.

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

#include "theme/AmbientScene.h"
#include "theme/TarpinColors.h"

class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QObject;
class QScrollArea;
class QVBoxLayout;

namespace nolvex {

class Container;
class ModalLayer;
class AddTile;
class AmbientLayersSection;
class ModePill;
class NoneTile;
class SceneTile;
class ThemeBackdropTile;
struct AmbientTuning;
struct AmbientTuningChanges;

// Grabs a still of a video file and answers the kept picture's path, or none; done runs on
// context's thread while context lives.
using AmbientSceneThumbnailer = std::function<void(
    const QString& videoPath, QObject* context, std::function<void(std::optional<QString>)> done)>;

class AmbientBackgroundDialog final : public QWidget {
  Q_OBJECT

 public:
  AmbientBackgroundDialog(Container& container, AmbientSceneThumbnailer thumbnailer,
                          QWidget* parent = nullptr);

  bool isBusy() const { return busy_; }
  QAbstractButton* closeButton() const { return close_; }
  QWidget* spinner() const { return spinner_; }
  // Everything below the description; hidden while busy.
  QWidget* body() const { return body_; }
  ThemeBackdropTile* themeTile() const { return themeTile_; }
  NoneTile* liquidTile() const { return liquidTile_; }
  QList<SceneTile*> sceneTiles() const { return sceneTiles_; }
  AddTile* addPhotoTile() const { return addPhoto_; }
  AddTile* addVideoTile() const { return addVideo_; }
  QWidget* pills() const { return pills_; }
  ModePill* livePill() const { return live_; }
  ModePill* staticPill() const { return static_; }
  QAbstractButton* videoSoundToggle() const { return videoSound_; }
  AmbientLayersSection* layers() const { return layers_; }

  void _pickImage();
  void _pickVideo();
  void _removeScene(const AmbientScene& scene);
  void _saveTemplate();

 private:
  void refresh();
  void rebuildStrip(const QList<AmbientScene>& scenes);
  void setBusy(bool busy);
  // Whether the dialog's layer is still open (a run stops once it is not).
  bool isOpen() const;
  void pickScenes(AmbientScene::Kind kind);
  void keepNext(AmbientScene::Kind kind, QStringList paths, int index);
  void addKept(AmbientScene::Kind kind, const QString& kept, bool first,
               const std::optional<QString>& thumb, QStringList paths, int index);
  // Clears the active scene, then stores the tuning with the theme background on or off.
  void chooseBackdrop(bool themeBackground);
  void storeTuning(const AmbientTuningChanges& changes);

  Container& container_;
  AmbientSceneThumbnailer thumbnailer_;
  TarpinColors colors_;
  bool busy_ = false;
  QAbstractButton* close_;
  QWidget* spinner_;
  QWidget* body_;
  QHBoxLayout* strip_;
  ThemeBackdropTile* themeTile_ = nullptr;
  NoneTile* liquidTile_;
  QList<SceneTile*> sceneTiles_;
  QList<AmbientScene> shownScenes_;
  AddTile* addPhoto_;
  AddTile* addVideo_;
  QWidget* pills_;
  ModePill* live_;
  ModePill* static_;
  QAbstractButton* videoSound_;
  AmbientLayersSection* layers_ = nullptr;
};

// Opens the dialog over the window of over; done runs once when it closes. Video thumbnails come
// from thumbnailer when given, else from the media player's frame grab.
void showAmbientBackgroundDialog(Container& container, QWidget* over,
                                 std::function<void()> done = {},
                                 AmbientSceneThumbnailer thumbnailer = {});

}  // namespace nolvex
