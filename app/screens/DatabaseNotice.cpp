/*
 * Opens the planner's database while the widget is built and turns the outcome into one line of
 * text. A failed open gives an error sentence and, if the path is known, a button for its folder;
 * a read-only file gives the newer-version message without the button. A normal open leaves the
 * label empty, and the empty label is what keeps the whole widget hidden. The paint handler draws
 * the background, the side strip and the bottom line itself.
 */
#include "screens/DatabaseNotice.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "core/cells/Container.h"
#include "data/DatabaseProvider.h"
#include "platform/LinkLauncher.h"
#include "platform/PlatformCells.h"
#include "theme/ThemeColors.h"

namespace nolvex {
namespace {

constexpr int kPaddingX = 16;
constexpr int kPaddingY = 10;
constexpr int kStripWidth = 4;
constexpr double kTextPointSize = 11;

// Masks off the alpha byte and pads with zeros to six hex digits, so 0xFF0A1B2C becomes "#0a1b2c".
QString colorText(QRgb color) {
  return QStringLiteral("#%1").arg(color & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

}  // namespace

DatabaseNotice::DatabaseNotice(Container& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      label_(new QLabel(this)),
      folderButton_(new QPushButton(QStringLiteral("Open its folder"), this)) {
  setObjectName(QStringLiteral("DatabaseNotice"));
  // As tall as its text; the window's content takes the rest.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  auto* layout = new QHBoxLayout(this);
  // The left margin is 16 + 4 = 20, which keeps the text 16 clear of the painted strip.
  layout->setContentsMargins(kPaddingX + kStripWidth, kPaddingY, kPaddingX, kPaddingY);
  // Paths and error texts are shown literally, even when they contain characters that look like
  // markup.
  label_->setTextFormat(Qt::PlainText);
  label_->setWordWrap(true);
  label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  QFont font = label_->font();
  font.setPointSizeF(kTextPointSize);
  label_->setFont(font);
  folderButton_->setCursor(Qt::PointingHandCursor);
  layout->addWidget(label_, 1);
  layout->addWidget(folderButton_, 0, Qt::AlignVCenter);

  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  label_->setStyleSheet(QStringLiteral("color: %1;").arg(colorText(colors.text)));
  folderButton_->setStyleSheet(
      QStringLiteral("QPushButton { color: %1; background: transparent; border: 1px solid %2;"
                     " border-radius: 8px; padding: 5px 12px; }")
          .arg(colorText(colors.text), colorText(colors.border)));

  const auto& database = container_.read(databaseProvider);
  const Status opened = database->open();
  if (!opened) {
    failed_ = true;
    const QString path = database->filePath();
    // An empty path leaves folder_ empty, which hides the button further down.
    folder_ = path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
    // Path and error go in through one arg call, so a "%2" inside the path isn't taken for a
    // placeholder.
    label_->setText(
        path.isEmpty()
            ? QStringLiteral("Nolvex could not open its planner — %1. Nothing was written.")
                  .arg(opened.error())
            : QStringLiteral("Nolvex could not open the planner file “%1” — %2. Nothing was "
                             "written to it.")
                  .arg(path, opened.error()));
  } else if (database->isReadOnly()) {
    label_->setText(AppDatabase::newerVersionMessage());
  }
  folderButton_->setVisible(!folder_.isEmpty());
  connect(folderButton_, &QPushButton::clicked, this,
          [this] { platformPlugin<LinkLauncher>(container_)->openFile(folder_); });
  // Hiding it explicitly matters: otherwise showing the parent would show this child too.
  setVisible(!label_->text().isEmpty());
}

QString DatabaseNotice::text() const {
  return label_->text();
}

void DatabaseNotice::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QPainter painter(this);
  painter.fillRect(rect(), QColor::fromRgba(colors.raised));
  painter.fillRect(QRect(0, 0, kStripWidth, height()),
                   QColor::fromRgba(failed_ ? colors.danger : colors.accent));
  // Drawn last, so the line also crosses the foot of the strip.
  painter.fillRect(QRect(0, height() - 1, width(), 1), QColor::fromRgba(colors.hairline));
}

}  // namespace nolvex
