#pragma once
// The coat dialog: dresses the dashboard bunny in a colour from a wheel or ten presets, and sets
// the tone of its lines and how often it speaks on its own. A colour shows at once as a preview
// everywhere the coat is worn and is saved shortly after the last change, and on closing.

#include <QList>
#include <QRgb>
#include <QWidget>
#include <functional>

#include "state/shell/DeferredLoads.h"

class QAbstractButton;
class QLabel;
class QTimer;

namespace nolvex {

class ColorWheel;
class CompanionView;
class Container;
class CoatSegments;
class CoatSwatch;

class BunnyCoatDialog final : public QWidget {
  Q_OBJECT

 public:
  explicit BunnyCoatDialog(Container& container, QWidget* parent = nullptr);
  ~BunnyCoatDialog() override;

  // The coat being shown: previewed at once, saved 350 ms after the last change.
  void setColour(QRgb colour);
  QRgb colour() const { return colour_; }
  // Cancels a pending save and saves the colour now when it differs from the stored one.
  void commit();
  bool savePending() const;

  CompanionView* sprite() const { return sprite_; }
  ColorWheel* wheel() const { return wheel_; }
  const QList<CoatSwatch*>& presets() const { return presets_; }
  CoatSegments* tones() const { return tones_; }
  CoatSegments* chattiness() const { return chats_; }
  QLabel* toneCaption() const { return toneCaption_; }
  QLabel* chatCaption() const { return chatCaption_; }
  QAbstractButton* doneButton() const { return done_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void followSettings();
  void storeTone(int index);
  void storeChattiness(int index);

  Container& container_;
  QRgb colour_;
  QTimer* saveTimer_;
  CompanionView* sprite_;
  ColorWheel* wheel_;
  QList<CoatSwatch*> presets_;
  CoatSegments* tones_;
  QLabel* toneCaption_;
  CoatSegments* chats_;
  QLabel* chatCaption_;
  QAbstractButton* done_;
};

// The dialog's code, loaded on first use.
extern const DeferredPart kBunnyCoatDialogPart;

// Opens the dialog over the window of over, on a dimmed layer; done runs once when it closes.
// Closing saves the colour and clears the preview after the current frame.
void showBunnyCoatDialog(Container& container, QWidget* over, std::function<void()> done = {});

}  // namespace nolvex
