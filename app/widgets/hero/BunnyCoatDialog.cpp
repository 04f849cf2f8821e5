/*
 * Builds the coat dialog, shows it on a dimming layer and stores what is chosen. A colour from the
 * wheel or a swatch goes through setColour, which updates the dialog and the shared preview and
 * starts a timer that ends in commit. Tone and chattiness are stored as soon as they are tapped,
 * and their controls change only when the settings cell reports back. On closing, the colour is
 * committed first and the preview cleared afterwards, so there is a stored coat to fall back to.
 */
#include "widgets/hero/BunnyCoatDialog.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "state/ambience/BunnyCoatCells.h"
#include "state/companion/CompanionSettingsCells.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "widgets/common/ColorWheel.h"
#include "widgets/common/ModalLayer.h"
#include "widgets/companion/CompanionView.h"
#include "widgets/hero/BunnyCoatChoices.h"
#include "widgets/hero/BunnyCoatControls.h"
#include "widgets/hero/HeroBunnyStyle.h"

namespace nolvex {

namespace BunnyLook = HeroBunnyStyle;

namespace {

// Makes a label that shows its text literally, without reading markup. Word wrap makes the label's
// height depend on its width, which is why placeCard asks the dialog for heightForWidth. The
// bunny's own font is used only when display is set; otherwise the label keeps its default family.
QLabel* coatText(const QString& text, int px, QFont::Weight weight, QRgb colour, QWidget* parent,
                 bool display = false) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  QFont font = display ? QFont(QString::fromLatin1(BunnyLook::kBunnyFontFamily)) : label->font();
  font.setPixelSize(px);
  font.setWeight(weight);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor::fromRgba(colour));
  label->setPalette(palette);
  return label;
}

// The layer that dims the window and holds the dialog in its middle.
class BunnyCoatLayer final : public ModalLayer {
 public:
  BunnyCoatLayer(QWidget* over, BunnyCoatDialog* dialog)
      : ModalLayer(over, BunnyLook::kCoatBarrierOpacity), dialog_(dialog) {
    // The dialog must be a child of the layer for its done button to find the layer through
    // parentWidget() and dismiss it. It also ties the dialog's lifetime to the layer's.
    dialog_->setParent(this);
    open(dialog_->doneButton());
  }

 protected:
  QWidget* card() const override { return dialog_; }
  // Centres the dialog at its full width, or narrower when the window leaves less room between the
  // insets. Its height follows that width if the layout can tell it, and the size hint otherwise.
  // The max keeps the width from going negative in a window narrower than two insets.
  void placeCard() override {
    const int width =
        std::min(BunnyLook::kCoatWidth, this->width() - 2 * BunnyLook::kCoatWindowInset);
    const int height = dialog_->heightForWidth(width) > 0 ? dialog_->heightForWidth(width)
                                                          : dialog_->sizeHint().height();
    dialog_->setGeometry((this->width() - width) / 2, (this->height() - height) / 2,
                         std::max(0, width), height);
  }

 private:
  BunnyCoatDialog* dialog_;
};

// Fetches nothing: it reports success from the event loop's next turn, so done never runs inside
// the caller's own call.
void loadCoatDialogOnNextTurn(std::function<void(const Status&)> done) {
  QTimer::singleShot(0, QCoreApplication::instance(),
                     [done = std::move(done)] { done(Status::success()); });
}

}  // namespace

const DeferredPart kBunnyCoatDialogPart{"bunny coat dialog", loadCoatDialogOnNextTurn};

// Takes the starting colour from the stored settings once. After that colour_ belongs to the
// dialog: followSettings leaves it alone, so a change of settings cannot overwrite a colour still
// being picked.
BunnyCoatDialog::BunnyCoatDialog(Container& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      colour_(container.read(companionSettingsProvider).colour),
      saveTimer_(new QTimer(this)) {
  setObjectName(QStringLiteral("BunnyCoatDialog"));
  // Single shot, and restarted by each setColour, so dragging across the wheel leads to one save
  // after the last change and not one for each step.
  saveTimer_->setSingleShot(true);
  saveTimer_->setInterval(BunnyLook::kCoatSaveDelayMs);
  connect(saveTimer_, &QTimer::timeout, this, &BunnyCoatDialog::commit);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(BunnyLook::kCoatPaddingX, BunnyLook::kCoatPaddingY,
                             BunnyLook::kCoatPaddingX, BunnyLook::kCoatPaddingY);
  column->setSpacing(BunnyLook::kCoatSectionGap / 2);

  CompanionViewConfig look;
  look.animation = QStringLiteral("happy");
  look.returnTo = QStringLiteral("idle");
  look.size = BunnyLook::kCoatSpriteSize;
  look.coat = colour_;
  sprite_ = new CompanionView(container_, look, this);
  column->addWidget(sprite_, 0, Qt::AlignHCenter);

  QLabel* title = coatText(QStringLiteral("dress the overlord"), BunnyLook::kCoatTitlePx,
                           QFont::DemiBold, BunnyLook::kInk, this, true);
  title->setAlignment(Qt::AlignHCenter);
  column->addWidget(title);
  QLabel* subtitle =
      coatText(QStringLiteral("the scene shifts toward its colour"), BunnyLook::kCoatSubtitlePx,
               QFont::Normal, BunnyLook::kCoatMuted, this);
  subtitle->setAlignment(Qt::AlignHCenter);
  column->addWidget(subtitle);
  column->addSpacing(BunnyLook::kCoatSectionGap / 2);

  // Picks go through setColour like the swatches' clicks, so the sprite, marks, preview and save
  // timer stay in step whichever control was used.
  wheel_ = new ColorWheel(
      colour_, [this](QRgb picked) { setColour(picked); }, BunnyLook::kCoatWheelSide, this);
  column->addWidget(wheel_, 0, Qt::AlignHCenter);
  column->addSpacing(BunnyLook::kCoatSectionGap / 2);

  auto* swatches = new _CoatSwatchRow(this);
  for (const BunnyCoatPreset& preset : kBunnyCoatPresets) {
    auto* swatch = new _CoatSwatch(QString::fromLatin1(preset.name), preset.colour);
    connect(swatch, &QAbstractButton::clicked, this,
            [this, colour = preset.colour] { setColour(colour); });
    swatches->addSwatch(swatch);
    presets_.append(swatch);
  }
  column->addWidget(swatches);
  column->addSpacing(BunnyLook::kCoatSectionGap);

  QStringList toneLabels;
  for (const BunnyToneChoice& choice : kBunnyToneChoices) {
    toneLabels.append(QString::fromLatin1(choice.label));
  }
  column->addWidget(coatText(QStringLiteral("how evil?"), BunnyLook::kCoatLabelPx, QFont::DemiBold,
                             BunnyLook::kInk, this));
  // A tap only stores the choice. The filled option and the caption follow from the settings
  // listener below, so they show what the settings hold and not merely what was pressed.
  tones_ = new _CoatSegments(
      toneLabels, [this](int index) { storeTone(index); }, this);
  column->addWidget(tones_);
  toneCaption_ =
      coatText(QString(), BunnyLook::kCoatCaptionPx, QFont::Normal, BunnyLook::kCoatMuted, this);
  column->addWidget(toneCaption_);
  column->addSpacing(BunnyLook::kCoatSectionGap / 2);

  QStringList chatLabels;
  for (const BunnyChatChoice& choice : kBunnyChatChoices) {
    chatLabels.append(QString::fromLatin1(choice.label));
  }
  column->addWidget(coatText(QStringLiteral("how chatty?"), BunnyLook::kCoatLabelPx,
                             QFont::DemiBold, BunnyLook::kInk, this));
  chats_ = new _CoatSegments(
      chatLabels, [this](int index) { storeChattiness(index); }, this);
  column->addWidget(chats_);
  chatCaption_ =
      coatText(QString(), BunnyLook::kCoatCaptionPx, QFont::Normal, BunnyLook::kCoatMuted, this);
  column->addWidget(chatCaption_);

  auto* doneButton = new QPushButton(QStringLiteral("done"), this);
  doneButton->setFlat(true);
  doneButton->setCursor(Qt::PointingHandCursor);
  QFont doneFont = doneButton->font();
  doneFont.setPixelSize(BunnyLook::kCoatLabelPx);
  doneFont.setWeight(QFont::DemiBold);
  doneButton->setFont(doneFont);
  doneButton->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 6px "
                                           "10px; } QPushButton:hover { text-decoration: "
                                           "underline; }")
                                .arg(QColor::fromRgba(BunnyLook::kInk).name()));
  // Inside a layer the button only dismisses it, and the handler in showBunnyCoatDialog commits on
  // finished. A dialog used without a layer has no such handler and commits here.
  connect(doneButton, &QPushButton::clicked, this, [this] {
    if (auto* layer = qobject_cast<ModalLayer*>(parentWidget())) {
      layer->dismiss();
    } else {
      commit();
    }
  });
  done_ = doneButton;
  column->addWidget(done_, 0, Qt::AlignRight);

  container_.listen(companionSettingsProvider, this, [this](const auto&) { followSettings(); });
  // Fills in the current tone, chattiness and captions now, without waiting for a first change. It
  // needs both segment rows and both captions to exist, so it comes after they are built.
  followSettings();
  // Marks presets by exact colour, so a coat picked freely from the wheel usually leaves them all
  // unmarked.
  for (_CoatSwatch* swatch : presets_) swatch->setMarked(swatch->colour() == colour_);
}

BunnyCoatDialog::~BunnyCoatDialog() = default;

// Every change of coat passes through here. The sprite's current config is copied and only its
// coat replaced, which keeps its animation and size. The preview is set at once, while the stored
// settings stay as they are until the timer fires or the dialog commits.
void BunnyCoatDialog::setColour(QRgb colour) {
  colour_ = colour;
  CompanionViewConfig look = sprite_->config();
  look.coat = colour;
  sprite_->setConfig(look);
  wheel_->setColour(colour);
  for (_CoatSwatch* swatch : presets_) swatch->setMarked(swatch->colour() == colour);
  container_.set(bunnyCoatPreviewProvider, std::optional<QRgb>(colour));
  saveTimer_->start();
}

bool BunnyCoatDialog::savePending() const {
  return saveTimer_->isActive();
}

void BunnyCoatDialog::commit() {
  // Stopped even when nothing needs saving, so a commit on closing is not followed by a second one
  // from the timer.
  saveTimer_->stop();
  const CompanionSettings& saved = container_.read(companionSettingsProvider);
  if (saved.colour == colour_) return;
  // Starts from the settings as they are now and replaces only the colour, so a tone or chattiness
  // stored since the dialog opened is kept.
  CompanionSettings next = saved;
  next.colour = colour_;
  const Status stored =
      container_.read(taskRepositoryProvider)->settings().setCompanionSettings(next);
  if (!stored) printDiagnostic(QStringLiteral("could not store the bunny's coat"), stored.error());
}

// Shows the stored tone and chattiness. A value without a row leaves no option filled, yet the
// chat caption still falls back to Normal's: a stored 5 gives index -1 with the caption "speaks up
// every minute or two."
void BunnyCoatDialog::followSettings() {
  const CompanionSettings& saved = container_.read(companionSettingsProvider);
  const auto tone = std::find_if(kBunnyToneChoices.begin(), kBunnyToneChoices.end(),
                                 [&](const BunnyToneChoice& c) { return c.edge == saved.edge; });
  tones_->setCurrent(
      tone == kBunnyToneChoices.end() ? -1 : static_cast<int>(tone - kBunnyToneChoices.begin()));
  toneCaption_->setText(bunnyToneCaption(saved.edge));
  const auto chat =
      std::find_if(kBunnyChatChoices.begin(), kBunnyChatChoices.end(),
                   [&](const BunnyChatChoice& c) { return c.value == saved.bunnyChat; });
  chats_->setCurrent(
      chat == kBunnyChatChoices.end() ? -1 : static_cast<int>(chat - kBunnyChatChoices.begin()));
  chatCaption_->setText(bunnyChatCaption(saved.bunnyChat));
}

// Stores the tone with the rest of the settings as last saved. A colour still waiting on the timer
// is not included; it remains in colour_ for commit.
void BunnyCoatDialog::storeTone(int index) {
  if (index < 0 || index >= static_cast<int>(kBunnyToneChoices.size())) return;
  CompanionSettings next = container_.read(companionSettingsProvider);
  next.edge = kBunnyToneChoices[index].edge;
  const Status stored =
      container_.read(taskRepositoryProvider)->settings().setCompanionSettings(next);
  if (!stored) printDiagnostic(QStringLiteral("could not store the bunny's tone"), stored.error());
}

void BunnyCoatDialog::storeChattiness(int index) {
  if (index < 0 || index >= static_cast<int>(kBunnyChatChoices.size())) return;
  CompanionSettings next = container_.read(companionSettingsProvider);
  next.bunnyChat = kBunnyChatChoices[index].value;
  const Status stored =
      container_.read(taskRepositoryProvider)->settings().setCompanionSettings(next);
  if (!stored) {
    printDiagnostic(QStringLiteral("could not store how chatty the bunny is"), stored.error());
  }
}

void BunnyCoatDialog::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Half the border, so the outer half of the stroke is not cut off at the widget's edge.
  const double inset = BunnyLook::kCoatBorder / 2;
  painter.setPen(QPen(QColor::fromRgba(BunnyLook::kInk), BunnyLook::kCoatBorder));
  painter.setBrush(QColor::fromRgba(BunnyLook::kCoatFill));
  painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset),
                          BunnyLook::kCoatRadius, BunnyLook::kCoatRadius);
}

// Without a widget to open over, no dialog is made, but done still runs so that a caller waiting
// for it can go on.
void showBunnyCoatDialog(Container& container, QWidget* over, std::function<void()> done) {
  if (!over) {
    if (done) done();
    return;
  }
  auto* dialog = new BunnyCoatDialog(container);
  auto* layer = new BunnyCoatLayer(over, dialog);
  QObject::connect(layer, &ModalLayer::finished, layer, [dialog, &container, done] {
    // Must come before the preview is cleared, since it makes the picked colour the stored one.
    dialog->commit();
    // After the frame that closes the dialog, so the bunny does not flash its old coat first.
    QTimer::singleShot(0, &container, [&container] {
      // The clearing runs a turn later, when the preview cell may no longer be alive, so that is
      // checked first. Using the container as the timer's context drops the call if the container
      // is destroyed before then.
      if (container.isAlive(bunnyCoatPreviewProvider)) {
        container.set(bunnyCoatPreviewProvider, std::optional<QRgb>());
      }
    });
    if (done) done();
  });
}

}  // namespace nolvex
