/*
 * Builds the modal dialog in which the user picks what lies behind the dashboard, and writes each
 * choice straight to the settings store. Data runs in a circle: a click stores a setting, the
 * ambience cells change, their listeners call refresh(), and refresh() sets tiles, pills and the
 * sound row from the cells. Adding photos or videos is a chain of callbacks that handles one file
 * after another, with the body hidden behind a spinner meanwhile. Each link of that chain asks
 * isOpen() first, because the user may close the dialog while a file is being copied.
 */
#include "widgets/hero/AmbientBackgroundDialog.h"

#include <QAbstractButton>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <memory>

#include "core/Clock.h"
#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "models/export/ExportService.h"
#include "platform/AppFolders.h"
#include "platform/FilePicker.h"
#include "platform/PlatformCells.h"
#include "state/ambience/AmbienceCells.h"
#include "state/attachments/AttachmentStore.h"
#include "state/media/VideoThumbnail.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "theme/AmbientTuning.h"
#include "theme/ThemeCells.h"
#include "theme/ThemeColors.h"
#include "utils/scenes/AmbientSizeTemplate.h"
#include "utils/scenes/WebSceneStore.h"
#include "widgets/common/BusySpinner.h"
#include "widgets/common/ModalLayer.h"
#include "widgets/common/SnackBarHost.h"
#include "widgets/common/dialog/DialogParts.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/hero/AmbientDialogStyle.h"
#include "widgets/hero/AmbientLayersSection.h"
#include "widgets/hero/AmbientSceneTiles.h"
#include "widgets/hero/WebSceneView.h"
#include "widgets/theme/ThemedPopupSurface.h"

namespace nolvex {

namespace {

namespace S = AmbientDialogStyle;

// The row that mutes or unmutes the active video scene.
class VideoSoundToggle final : public QAbstractButton {
 public:
  // The colours are copied, so the row paints with the set it was created with.
  VideoSoundToggle(const TarpinColors& colors, QWidget* parent)
      : QAbstractButton(parent), colors_(colors) {
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(S::kToggleHeight);
  }
  // Hides QWidget::show() within this class and does not make the row visible: it only sets the
  // words and the icon. Visibility is set by refresh() through setVisible().
  void show(bool muted) {
    muted_ = muted;
    setText(muted ? QStringLiteral("Video audio muted") : QStringLiteral("Video audio playing"));
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A muted row takes the quieter secondary text colour, a playing one the accent.
    const QColor icon = QColor::fromRgba(muted_ ? colors_.textSecondary : colors_.accent);
    ThemedIcon::paintGlyph(painter, QRectF(0, (height() - 18) / 2.0, 18, 18),
                           muted_ ? QStringLiteral("volume_off") : QStringLiteral("volume_up"), 18,
                           icon);
    QFont font = painter.font();
    font.setPixelSize(S::kBodyPx);
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(colors_.text));
    painter.drawText(QRectF(28, 0, width() - 28, height()), Qt::AlignVCenter, text());
  }

 private:
  TarpinColors colors_;
  bool muted_ = true;
};

// The dimmed layer with the dialog on the pack's popup surface, centred, at most 440 × 680.
class AmbientDialogLayer final : public ModalLayer {
 public:
  // The scroll area takes ownership of the dialog in setWidget(), and the popup surface is created
  // before open() because card() and placeCard() both read card_.
  AmbientDialogLayer(Container& container, QWidget* over, AmbientBackgroundDialog* dialog)
      : ModalLayer(over, 0.45), dialog_(dialog) {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("AmbientDialogScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    // QScrollArea::setWidget() turns on the background fill of the widget it receives; this sheet
    // makes it see-through again so that the popup surface shows behind the dialog.
    scroll->setStyleSheet(QString::fromLatin1(S::kScrollSheet));
    scroll->setWidget(dialog);
    card_ = new ThemedPopupSurface(container, scroll, S::kCardRadius, this);
    open(dialog->closeButton());
  }

 protected:
  QWidget* card() const override { return card_; }
  // Centres the card and fits it to the window. In a 1000 × 800 window the width is 440 at x =
  // 280; if the dialog wants a height of 900, the card gets 680 at y = 60 and the rest scrolls. In
  // a window 400 wide the inset of 24 on both sides leaves 352.
  void placeCard() override {
    const int width = std::min(S::kCardMostWidth, this->width() - 2 * S::kWindowInset);
    dialog_->setFixedWidth(std::max(0, width));
    // The wrapped description gets taller as the card gets narrower, so the height is asked for at
    // this width. A layout without such a dependency answers -1, and then the size hint counts.
    const int wanted = dialog_->heightForWidth(width) > 0 ? dialog_->heightForWidth(width)
                                                          : dialog_->sizeHint().height();
    const int height = std::min({S::kCardMostHeight, wanted, this->height() - 2 * S::kWindowInset});
    card_->setGeometry((this->width() - width) / 2, (this->height() - height) / 2, width,
                       std::max(0, height));
  }
  bool event(QEvent* event) override {
    // Qt sends a LayoutRequest when a child's size needs have changed, for instance when the body
    // gives way to the spinner. Placing the card anew lets it grow or shrink with its content.
    if (event->type() == QEvent::LayoutRequest) placeCard();
    return ModalLayer::event(event);
  }

 private:
  AmbientBackgroundDialog* dialog_;
  QWidget* card_;
};

QLabel* ambientCaption(const QString& text, QRgb color, QWidget* parent) {
  QLabel* label = dialogText(text, S::kCaptionPx, color, parent, QFont::DemiBold);
  QFont font = label->font();
  // Absolute spacing counts in pixels, not percent: the ten letters of "BACKGROUND" get about 8
  // pixels wider in all.
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
  label->setFont(font);
  return label;
}

}  // namespace

// Builds the fixed parts once, then subscribes to the cells, and ends with a refresh() that fills
// in the first state. The container is held by reference and has to outlive the dialog.
AmbientBackgroundDialog::AmbientBackgroundDialog(Container& container,
                                                 AmbientSceneThumbnailer thumbnailer,
                                                 QWidget* parent)
    : QWidget(parent),
      container_(container),
      thumbnailer_(std::move(thumbnailer)),
      colors_(container.read(themeColorsProvider).state()) {
  setObjectName(QStringLiteral("AmbientBackgroundDialog"));
  setAttribute(Qt::WA_TranslucentBackground);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(S::kCardMargin, S::kCardMargin, S::kCardMargin, S::kCardMargin);
  column->setSpacing(8);

  auto* title = new QHBoxLayout;
  title->addWidget(dialogText(QStringLiteral("Ambient scene & atmosphere"), S::kTitlePx,
                              colors_.text, this, QFont::Bold),
                   1);
  // The namespace is spelled out because the member closeButton() would otherwise hide the free
  // function of that name.
  auto* close = nolvex::closeButton(colors_.textSecondary, this);
  close_ = close;
  title->addWidget(close);
  column->addLayout(title);
  // The layer is looked up at the click, since the dialog is built before it is placed in one.
  // With no ModalLayer among the parents the click does nothing.
  connect(close, &QAbstractButton::clicked, this, [this] {
    for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
      if (auto* layer = qobject_cast<ModalLayer*>(up)) {
        layer->dismiss();
        return;
      }
    }
  });
  QLabel* description = dialogText(
      QStringLiteral("Mix and match your wallpaper (live, static, photo, or video), particle "
                     "layer, and ambient sound independently."),
      S::kBodyPx, colors_.textSecondary, this);
  description->setWordWrap(true);
  column->addWidget(description);

  // The spinner sits in the outer column and not in body_, so it can be seen while setBusy() hides
  // the body.
  spinner_ = new BusySpinner(container, S::kSpinnerSide, colors_.accent, this);
  column->addWidget(spinner_, 0, Qt::AlignHCenter);
  spinner_->hide();

  body_ = new QWidget(this);
  auto* body = new QVBoxLayout(body_);
  body->setContentsMargins(0, 6, 0, 0);
  body->setSpacing(10);
  body->addWidget(ambientCaption(QStringLiteral("BACKGROUND"), colors_.textMuted, body_));

  auto* stripArea = new QScrollArea(body_);
  stripArea->setObjectName(QStringLiteral("AmbientBackdropStrip"));
  stripArea->setFrameShape(QFrame::NoFrame);
  // The 6 extra pixels make room for the horizontal bar, which the style sheet draws 5 high, below
  // the 64 of the tiles.
  stripArea->setFixedHeight(S::kStripHeight + 6);
  stripArea->setWidgetResizable(true);
  stripArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  stripArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  stripArea->viewport()->setAutoFillBackground(false);
  stripArea->setStyleSheet(QString::fromLatin1(S::kScrollSheet));
  auto* stripBody = new QWidget(stripArea);
  stripBody->setFixedHeight(S::kStripHeight);
  strip_ = new QHBoxLayout(stripBody);
  strip_->setContentsMargins(0, 0, 0, 0);
  strip_->setSpacing(S::kStripGap);
  stripArea->setWidget(stripBody);
  body->addWidget(stripArea);

  // These three tiles are created once and get their place in the strip from rebuildStrip(), which
  // takes them out and adds them again on each rebuild.
  liquidTile_ = new _NoneTile(colors_, stripBody);
  addPhoto_ = new _AddTile(QStringLiteral("add_photo_alternate"), QStringLiteral("Add a photo"),
                           colors_, stripBody);
  addVideo_ =
      new _AddTile(QStringLiteral("video_call"), QStringLiteral("Add a video"), colors_, stripBody);
  connect(liquidTile_, &QAbstractButton::clicked, this, [this] { chooseBackdrop(false); });
  connect(addPhoto_, &QAbstractButton::clicked, this, [this] { _pickImage(); });
  connect(addVideo_, &QAbstractButton::clicked, this, [this] { _pickVideo(); });

  pills_ = new QWidget(body_);
  auto* pills = new QHBoxLayout(pills_);
  pills->setContentsMargins(0, 0, 0, 0);
  pills->setSpacing(S::kPillGap);
  live_ = new _ModePill(QStringLiteral("auto_awesome"), QStringLiteral("Live wallpaper"), colors_,
                        pills_);
  static_ =
      new _ModePill(QStringLiteral("photo"), QStringLiteral("Static wallpaper"), colors_, pills_);
  pills->addWidget(live_, 1);
  pills->addWidget(static_, 1);
  body->addWidget(pills_);
  connect(live_, &QAbstractButton::clicked, this, [this] {
    AmbientTuningChanges changes;
    changes.staticWallpaper = false;
    // Leaving the static wallpaper also brings the particles back. A click while the wallpaper is
    // already live leaves them as they are, so particles the user has hidden stay hidden.
    if (container_.read(ambientTuningProvider).staticWallpaper) changes.useThemeParticles = true;
    storeTuning(changes);
  });
  // Unlike the live pill, this one leaves the particle setting alone.
  connect(static_, &QAbstractButton::clicked, this, [this] {
    AmbientTuningChanges changes;
    changes.staticWallpaper = true;
    storeTuning(changes);
  });

  // The member is a plain QAbstractButton because the class is local to this source file;
  // refresh() casts it back, so nothing but a VideoSoundToggle may be stored in videoSound_.
  auto* toggle = new VideoSoundToggle(colors_, body_);
  videoSound_ = toggle;
  body->addWidget(toggle);
  connect(toggle, &QAbstractButton::clicked, this, [this] {
    const auto& active = container_.read(ambientBackgroundProvider);
    // Without an active scene there is no muted flag to turn round, so nothing is stored.
    if (!active) return;
    const Status stored = container_.read(taskRepositoryProvider)
                              ->settings()
                              .setAmbientBackgroundMuted(!active->muted);
    if (!stored) printDiagnostic(QStringLiteral("could not store the video sound"), stored.error());
  });

  layers_ = new _AmbientLayersSection(container, colors_, body_);
  // The layout's own spacing of 10 counts towards the gap, so only 4 are added to reach 14.
  body->addSpacing(S::kSectionGap - body->spacing());
  body->addWidget(layers_);
  connect(layers_, &_AmbientLayersSection::templateRequested, this, [this] { _saveTemplate(); });

  column->addWidget(body_);
  column->addStretch(1);

  // The new value is ignored, and refresh() reads all the cells itself. One generic lambda can
  // therefore serve cells of different types.
  const auto again = [this](const auto&) { refresh(); };
  container_.listen(ambientScenesProvider, this, again);
  container_.listen(ambientBackgroundProvider, this, again);
  container_.listen(ambientTuningProvider, this, again);
  // The theme tile is made for one pack, so a change of pack has to replace it. A null themeTile_
  // tells rebuildStrip() to build the strip again even when the scenes are the same.
  container_.listen(activeThemePackProvider, this, [this](const auto&) {
    delete themeTile_;
    themeTile_ = nullptr;
    shownScenes_.clear();
    refresh();
  });
  refresh();
}

// Empties the strip and fills it in a fixed order: theme, liquid marble, the user's scenes, the
// two add tiles, then a stretch. Taking the layout items out deletes just the items; the widgets
// stay children of the strip body, so the fixed tiles can be reused.
void AmbientBackgroundDialog::rebuildStrip(const QList<AmbientScene>& scenes) {
  // The first call has no theme tile yet and must go on, although an empty scene list would equal
  // the empty shownScenes_. Later calls return here when only the selection has changed, which
  // keeps the tiles and the scroll position.
  if (themeTile_ && scenes == shownScenes_) return;
  while (QLayoutItem* item = strip_->takeAt(0)) delete item;
  // Deletion waits for the event loop, because a rebuild can be reached from a signal of the very
  // tile that is to go.
  for (_SceneTile* tile : sceneTiles_) tile->deleteLater();
  sceneTiles_.clear();
  QWidget* stripBody = strip_->parentWidget();
  if (!themeTile_) {
    themeTile_ = new _ThemeBackdropTile(container_, container_.read(activeThemePackProvider),
                                        colors_, stripBody);
    connect(themeTile_, &QAbstractButton::clicked, this, [this] { chooseBackdrop(true); });
  }
  // Bottom alignment keeps the lower edges of the tiles on one line even where their heights
  // differ.
  strip_->addWidget(themeTile_, 0, Qt::AlignBottom);
  strip_->addWidget(liquidTile_, 0, Qt::AlignBottom);
  for (const AmbientScene& scene : scenes) {
    auto* tile = new _SceneTile(scene, colors_, stripBody);
    sceneTiles_.append(tile);
    strip_->addWidget(tile, 0, Qt::AlignBottom);
    // The path is captured by value because scene refers into a list that may have changed by the
    // time of the click.
    connect(tile, &QAbstractButton::clicked, this, [this, path = scene.path] {
      const Status stored =
          container_.read(taskRepositoryProvider)->settings().setActiveAmbientScene(path);
      if (!stored) printDiagnostic(QStringLiteral("could not choose the scene"), stored.error());
    });
    connect(tile, &_SceneTile::removeRequested, this,
            [this](const AmbientScene& removed) { _removeScene(removed); });
  }
  strip_->addWidget(addPhoto_, 0, Qt::AlignBottom);
  strip_->addWidget(addVideo_, 0, Qt::AlignBottom);
  strip_->addStretch(1);
  shownScenes_ = scenes;
}

// The one place where the dialog's controls take on the stored state; click handlers store and
// leave the redrawing to this method.
void AmbientBackgroundDialog::refresh() {
  const QList<AmbientScene>& scenes = container_.read(ambientScenesProvider);
  const auto& active = container_.read(ambientBackgroundProvider);
  const AmbientTuning& tuning = container_.read(ambientTuningProvider);
  // Has to come first: the theme tile is created in there, and the next line uses it without a
  // null check.
  rebuildStrip(scenes);
  // At most one backdrop is marked. Without an active scene it is the theme or the marble,
  // depending on useThemeBackground; with one, both go off and the tile with the same path lights
  // up.
  themeTile_->setSelected(!active && tuning.useThemeBackground);
  liquidTile_->setSelected(!active && !tuning.useThemeBackground);
  for (_SceneTile* tile : sceneTiles_)
    tile->setSelected(active && active->path == tile->scene().path);
  // Live or static is a choice for the theme or marble backdrop, so the pills go away while a
  // photo or video is active.
  pills_->setVisible(!active);
  live_->setSelected(!tuning.staticWallpaper);
  static_->setSelected(tuning.staticWallpaper);
  const bool video = active && active->kind == AmbientScene::Kind::video;
  videoSound_->setVisible(video);
  if (video) static_cast<VideoSoundToggle*>(videoSound_)->show(active->muted);
}

// Swaps the body for the spinner, so that no tile or slider can be used while a run is under way.
// Each run that turns this on must turn it off at its end if the dialog is still open.
void AmbientBackgroundDialog::setBusy(bool busy) {
  busy_ = busy;
  spinner_->setVisible(busy);
  body_->setVisible(!busy);
}

// Climbs to the enclosing layer, which counts as closed as soon as it starts closing, even while
// the dialog object still exists. A dialog used without a layer goes by its own visibility.
bool AmbientBackgroundDialog::isOpen() const {
  for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
    if (auto* layer = qobject_cast<ModalLayer*>(up)) return !layer->isClosing();
  }
  return isVisible();
}

void AmbientBackgroundDialog::chooseBackdrop(bool themeBackground) {
  SettingsStore& settings = container_.read(taskRepositoryProvider)->settings();
  // The scene is cleared first because an active one takes precedence over the theme and the
  // marble. If that fails, the tuning stays untouched and the two settings do not drift apart.
  const Status cleared = settings.setActiveAmbientScene(std::nullopt);
  if (!cleared) {
    printDiagnostic(QStringLiteral("could not clear the active scene"), cleared.error());
    return;
  }
  AmbientTuningChanges changes;
  changes.useThemeBackground = themeBackground;
  storeTuning(changes);
}

void AmbientBackgroundDialog::storeTuning(const AmbientTuningChanges& changes) {
  // Starts from what the cell holds now and not from a copy of the dialog's own, as
  // AmbientLayersSection writes the same tuning.
  const AmbientTuning next = container_.read(ambientTuningProvider).copyWith(changes);
  const Status stored = container_.read(taskRepositoryProvider)->settings().setAmbientTuning(next);
  if (!stored) printDiagnostic(QStringLiteral("could not store the scene tuning"), stored.error());
}

void AmbientBackgroundDialog::_pickImage() {
  pickScenes(AmbientScene::Kind::image);
}

void AmbientBackgroundDialog::_pickVideo() {
  pickScenes(AmbientScene::Kind::video);
}

void AmbientBackgroundDialog::pickScenes(AmbientScene::Kind kind) {
  const FileKind files = kind == AmbientScene::Kind::video ? FileKind::Video : FileKind::Image;
  // The picker is given no context object, so the callback holds a guarded pointer that turns null
  // if the dialog is destroyed while the picker is up.
  QPointer<AmbientBackgroundDialog> self(this);
  platformPlugin<FilePicker>(container_)
      ->pickFiles(files, true, [self, kind](const QStringList& picked) {
        QStringList paths;
        for (const QString& path : picked) {
          if (!path.isEmpty()) paths << path;
        }
        // An empty pick ends here, before the spinner appears, and so does one that comes back to
        // a closed dialog.
        if (!self || paths.isEmpty() || !self->isOpen()) return;
        self->setBusy(true);
        self->keepNext(kind, paths, 0);
      });
}

// Handles the file at index and goes on to the next through addKept(), so files are stored one at
// a time and in the order picked. With two photos the indexes run 0, 1, 2, and at 2 the run ends
// and the body returns.
void AmbientBackgroundDialog::keepNext(AmbientScene::Kind kind, QStringList paths, int index) {
  if (index >= paths.size() || !isOpen()) {
    // A run that ends because the dialog has closed leaves the widgets alone.
    if (isOpen()) setBusy(false);
    return;
  }
  const auto folders = container_.read(appFoldersProvider);
  AttachmentStore::keep(
      *folders, paths[index], std::nullopt, this, [this, kind, paths, index](const QString& kept) {
        if (!isOpen()) return;
        // Of all the files of one run, only the one at index 0 is passed on as first.
        const bool first = index == 0;
        // A video takes a detour for its still and continues in addKept() when the answer arrives.
        // Images, and videos when there is no thumbnailer, go on without one.
        if (kind == AmbientScene::Kind::video && thumbnailer_) {
          thumbnailer_(kept, this,
                       [this, kind, kept, first, paths, index](std::optional<QString> thumb) {
                         addKept(kind, kept, first, thumb, paths, index);
                       });
          return;
        }
        addKept(kind, kept, first, std::nullopt, paths, index);
      });
}

void AmbientBackgroundDialog::addKept(AmbientScene::Kind kind, const QString& kept, bool first,
                                      const std::optional<QString>& thumb, QStringList paths,
                                      int index) {
  // Asked again because the frame grab may have taken a while.
  if (!isOpen()) return;
  const Status added =
      container_.read(taskRepositoryProvider)
          ->settings()
          .addAmbientScene(
              kind == AmbientScene::Kind::video ? QStringLiteral("video") : QStringLiteral("image"),
              kept, first, thumb);
  // A failure ends the whole run. If the second of three files fails, the first stays in the list
  // and the third is not tried.
  if (!added) {
    printDiagnostic(QStringLiteral("could not add the scene"), added.error());
    setBusy(false);
    return;
  }
  keepNext(kind, std::move(paths), index + 1);
}

// The strip is not touched here; it follows when the scenes cell changes.
void AmbientBackgroundDialog::_removeScene(const AmbientScene& scene) {
  // Web scenes have data filed under their key apart from the scene list, so that is dropped as
  // well.
  if (isWebSceneKey(scene.path)) {
    webSceneDelete(scene.path);
    forgetWebSceneBytes(scene.path);
  }
  const Status removed =
      container_.read(taskRepositoryProvider)->settings().removeAmbientScene(scene.path);
  if (!removed) printDiagnostic(QStringLiteral("could not remove the scene"), removed.error());
}

// Works in two steps, each with its own watcher: render the picture, then save it. Each way out
// calls finish(), otherwise the dialog would stay behind the spinner.
void AmbientBackgroundDialog::_saveTemplate() {
  setBusy(true);
  QPointer<AmbientBackgroundDialog> self(this);
  const auto finish = [self] {
    if (self && self->isOpen()) self->setBusy(false);
  };
  // The watcher is a child of the dialog and goes with it. The signal is connected before
  // setFuture(), so that a future that finishes quickly cannot be missed.
  auto* rendering = new QFutureWatcher<QByteArray>(this);
  connect(rendering, &QFutureWatcherBase::finished, this, [this, rendering, finish] {
    rendering->deleteLater();
    const QByteArray bytes = rendering->result();
    if (bytes.isEmpty()) {
      printDiagnostic(QStringLiteral("could not render the size template"),
                      QStringLiteral("empty picture"));
      finish();
      return;
    }
    const ExportContext context{platformPlugin<FilePicker>(container_),
                                container_.read(clockProvider)->now()};
    auto* saving = new QFutureWatcher<SavedExport>(this);
    connect(saving, &QFutureWatcherBase::finished, this, [this, saving, finish] {
      saving->deleteLater();
      const SavedExport saved = saving->result();
      if (!saved) {
        printDiagnostic(QStringLiteral("could not save the size template"), saved.error());
      } else if (saved.value() && isOpen()) {
        showSnackBar(container_, this, QStringLiteral("Saved to ") + *saved.value());
      }
      finish();
    });
    saving->setFuture(ExportService::writeBytes(
        context, bytes, QStringLiteral("Save the size template"), QStringLiteral("png"),
        QStringLiteral("nolvex-ambient-template")));
  });
  rendering->setFuture(generateAmbientSizeTemplate());
}

void showAmbientBackgroundDialog(Container& container, QWidget* over, std::function<void()> done,
                                 AmbientSceneThumbnailer thumbnailer) {
  // Without a window no dialog opens, but done still runs, so a caller that waits for it is not
  // left hanging.
  if (!over) {
    if (done) done();
    return;
  }
  if (!thumbnailer) {
    // The lambda keeps a reference to the container, which must therefore live as long as the
    // dialog.
    thumbnailer = [&container](const QString& videoPath, QObject* context,
                               std::function<void(std::optional<QString>)> grabbed) {
      captureVideoThumbnail(container, videoPath, context, std::move(grabbed));
    };
  }
  // The dialog starts without a parent; the layer's constructor puts it in the scroll area, which
  // owns it from then on.
  auto* dialog = new AmbientBackgroundDialog(container, std::move(thumbnailer));
  auto* layer = new AmbientDialogLayer(container, over, dialog);
  if (done) QObject::connect(layer, &ModalLayer::finished, layer, [done] { done(); });
}

}  // namespace nolvex
