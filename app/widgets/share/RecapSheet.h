#pragma once
// The recap sheet: the period chips, the layout switcher, the background picker, the signature
// switch, the recap card with its highlight button, and the button that saves the card.

#include <QPointer>
#include <QWidget>
#include <optional>

#include "models/recap/Recap.h"
#include "models/share/RecapFigures.h"
#include "widgets/share/TaskFlexCard.h"

class QLabel;
class QPushButton;
class QStackedWidget;

namespace nolvex {

class CardBackgroundPicker;
class CardPreview;
class CardSaveButton;
class CardSheetSwitch;
class Container;
class DialogLayer;

class RecapSheet final : public QWidget {
  Q_OBJECT

 public:
  explicit RecapSheet(Container& container, QWidget* parent = nullptr);

  RecapPeriod period() const { return period_; }
  RecapTemplate layout() const { return layout_; }
  const CardLook& look() const { return look_; }
  const std::optional<QStringList>& pickedIds() const { return pickedIds_; }
  // The recap shown, none while the first one loads.
  const std::optional<Recap>& recap() const { return recap_; }
  // How many recaps were asked for since the sheet opened.
  int loads() const { return loads_; }

  void setPeriod(RecapPeriod period);
  void stepLayout(bool forward);
  void setPicked(const std::optional<QStringList>& ids);

  QPushButton* periodChip(RecapPeriod period) const;
  QLabel* layoutLabel() const { return layoutLabel_; }
  QPushButton* highlightButton() const { return highlight_; }
  CardSheetSwitch* markSwitch() const { return markSwitch_; }
  CardSaveButton* saveButton() const { return save_; }
  CardBackgroundPicker* picker() const { return picker_; }

  // The card at 1080 × 1920 as the save writes it; none before a recap is shown.
  std::optional<QImage> capture() const;

 signals:
  void closeRequested();
  // A recap arrived and is shown.
  void recapShown();

 private:
  void reload();
  void present(Recap recap);
  void pickHighlights();
  void refreshControls();
  void paintCard(QPainter& painter) const;

  Container& container_;
  RecapPeriod period_ = RecapPeriod::week;
  RecapTemplate layout_ = RecapTemplate::poster;
  CardLook look_;
  std::optional<QStringList> pickedIds_;
  std::optional<Recap> recap_;
  int loads_ = 0;
  int latest_ = 0;

  QList<QPushButton*> chips_;
  QLabel* layoutLabel_;
  QWidget* layoutBars_;
  CardBackgroundPicker* picker_;
  CardSheetSwitch* markSwitch_ = nullptr;
  QStackedWidget* cardArea_;
  QPushButton* highlight_;
  CardPreview* preview_;
  CardSaveButton* save_;
};

// Opens the recap sheet over the window of `over`, on this week's recap in the poster layout;
// the layer's finished signal answers when it closes. Nothing opens without a window.
DialogLayer* showRecap(Container& container, QWidget* over);

}  // namespace nolvex
