/*
 * Carries one save from the click to its outcome: the card is captured, encoded as PNG and handed
 * to the export service, whose continuation reports the result. save() is the gate and catches
 * exceptions, while saveNow() does the steps. Once the busy state is on, each handled outcome
 * turns it off before saveEnded is emitted, so a listener already finds the button idle.
 */
#include "widgets/share/CardSaveButton.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "models/export/ExportService.h"
#include "state/export/TimelineExportRun.h"
#include "theme/ThemeColors.h"
#include "widgets/common/BusySpinner.h"
#include "widgets/common/SnackBarHost.h"
#include "widgets/common/dialog/DialogParts.h"
#include "widgets/share/CardExport.h"
#include "widgets/share/ShareCardStyle.h"

namespace nolvex {

namespace {

constexpr const char* kCardSaveIdle = "Save image";
constexpr const char* kCardSaveIcon = "⇪";
constexpr const char* kCardSaveBusy = "Saving…";

// The first line of an error, which is what the sentence under the window can hold.
QString cardSaveReason(const QString& error) {
  // "Disk full" followed by further lines gives "Disk full"; an empty or blank first line gives
  // "unknown error", even if later lines hold text.
  const QString line = error.section(QLatin1Char('\n'), 0, 0).trimmed();
  return line.isEmpty() ? QStringLiteral("unknown error") : line;
}

}  // namespace

CardSaveButton::CardSaveButton(Container& container, Capture capture, QString dialogTitle,
                               std::function<QString()> namePrefix, QWidget* parent)
    : QPushButton(parent),
      container_(container),
      capture_(std::move(capture)),
      dialogTitle_(std::move(dialogTitle)),
      namePrefix_(std::move(namePrefix)) {
  setObjectName(QStringLiteral("CardSaveButton"));
  // The colours are read once and written into the style sheets. The button's own text stays
  // empty, since the caption lives in a child label beside the spinner and the icon.
  const TarpinColors& colors = container.read(themeColorsProvider).state();
  setFixedHeight(ShareCardStyle::kSaveHeight);
  setCursor(Qt::PointingHandCursor);
  setStyleSheet(QStringLiteral("QPushButton#CardSaveButton { background: %1; border: none; "
                               "border-radius: 10px; } QPushButton#CardSaveButton:disabled { "
                               "background: %2; }")
                    .arg(cssColor(colors.accent), cssColor(QColor(colors.accent).darker(130).rgb())));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 0, 12, 0);
  row->setSpacing(8);
  // Stretches at both ends keep the content centred, whether the spinner or the icon is showing; a
  // hidden widget takes no room in the layout.
  row->addStretch(1);
  spinner_ = new BusySpinner(container, ShareCardStyle::kSaveSpinner, colors.background, this);
  spinner_->hide();
  row->addWidget(spinner_);
  icon_ = new QLabel(QString::fromUtf8(kCardSaveIcon), this);
  icon_->setAttribute(Qt::WA_TransparentForMouseEvents);
  icon_->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; font-weight: 600;")
                           .arg(cssColor(colors.background))
                           .arg(ShareCardStyle::kSaveTextPx));
  row->addWidget(icon_);
  label_ = new QLabel(QString::fromUtf8(kCardSaveIdle), this);
  label_->setTextFormat(Qt::PlainText);
  label_->setAttribute(Qt::WA_TransparentForMouseEvents);
  label_->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; font-weight: 600;")
                            .arg(cssColor(colors.background))
                            .arg(ShareCardStyle::kSaveTextPx));
  row->addWidget(label_);
  row->addStretch(1);
  connect(this, &QPushButton::clicked, this, [this] { save(); });
}

QString CardSaveButton::caption() const { return label_->text(); }

void CardSaveButton::setSaving(bool saving) {
  // The flag, the enabled state and the three child widgets change together here, so the caption
  // cannot disagree with isSaving().
  saving_ = saving;
  setEnabled(!saving);
  spinner_->setVisible(saving);
  icon_->setVisible(!saving);
  label_->setText(QString::fromUtf8(saving ? kCardSaveBusy : kCardSaveIdle));
}

void CardSaveButton::fail(const QString& reason) {
  // The full reason goes to the diagnostics, while the snack bar gets its first line only.
  printDiagnostic(QStringLiteral("could not save the card image"), reason);
  showSnackBar(container_, this,
               QStringLiteral("Couldn't save the image — ") + cardSaveReason(reason));
  setSaving(false);
  emit saveEnded();
}

void CardSaveButton::save() {
  if (saving_ || !capture_) return;
  // An exception may come after the busy state was set; fail() clears it, so the button does not
  // stay disabled. What the export itself reports arrives in the continuation instead.
  try {
    saveNow();
  } catch (const std::exception& error) {
    fail(QString::fromUtf8(error.what()));
  }
}

void CardSaveButton::saveNow() {
  // No image means there is nothing to save yet: the click ends silently, with no busy state and
  // no saveEnded. A null image is a drawing failure and is reported.
  const std::optional<QImage> image = capture_();
  if (!image) return;
  setSaving(true);
  if (image->isNull()) {
    fail(QStringLiteral("the card could not be drawn"));
    return;
  }
  const Result<QByteArray> png = encodeCardPng(*image);
  if (!png) {
    fail(png.error());
    return;
  }
  // The name prefix is asked for at this point, not at construction, so it can reflect what the
  // sheet shows now. The button stays busy until the continuation runs.
  ExportService::writeBytes(exportContextOf(container_), *png, dialogTitle_,
                            QStringLiteral("png"), namePrefix_ ? namePrefix_() : QString())
      .then(this, [this](const SavedExport& saved) {
        if (!saved) {
          fail(saved.error());
          return;
        }
        // A result that succeeded without a value shows no message, but still ends the save.
        if (saved.value()) {
          showSnackBar(container_, this, QStringLiteral("Saved to ") + *saved.value());
        }
        setSaving(false);
        emit saveEnded();
      });
}

}  // namespace nolvex
