/*
 * Shows the points balance and the rewards from appStatsProvider, and sends each change to the
 * repository instead of editing its own list. When the provider reports a new row, follow() copies
 * balance and rewards from it, fillRows() rebuilds the rows and refreshParts() decides which parts
 * are visible. The add form is the only state kept here alone, in adding_, and a change to it must
 * be followed by refreshParts(). Failures go through reportFailure(), which leaves the sheet open.
 */
#include "widgets/palette/RewardsSheet.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "data/AppStatsQueries.h"
#include "state/repository/TaskCompletionStore.h"
#include "state/repository/TaskRepository.h"
#include "state/settings/AppStatsCells.h"
#include "theme/ColorMath.h"
#include "theme/ThemeColors.h"
#include "widgets/common/SnackBarHost.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/palette/PaletteColumn.h"
#include "widgets/palette/PaletteFooter.h"
#include "widgets/palette/PaletteMetrics.h"
#include "widgets/palette/PaletteOverlay.h"
#include "widgets/palette/RewardRow.h"
#include "widgets/palette/RewardsSheetStyle.h"
#include "widgets/palette/SheetBody.h"
#include "widgets/palette/SheetParagraph.h"
#include "widgets/palette/SheetText.h"

namespace nolvex {
namespace {

const QString kRewardsFooter =
    QStringLiteral("Earned by finishing tasks — more for higher priority, none for missing one");
const QString kRewardsEmpty = QStringLiteral(
    "Nothing to redeem yet. Add something worth earning — a coffee, an episode, an hour off — "
    "and give it a price.");
const QString kRewardsDefaultCost = QStringLiteral("20");

QString rewardsCss(QRgb color) {
  return QColor::fromRgba(color).name(QColor::HexArgb);
}

// A field of the add form: the raised fill, a border that takes the focus colour while typing.
QLineEdit* rewardsFormField(const QString& hint, const TarpinColors& colors, QWidget* parent) {
  using namespace RewardsSheetStyle;
  auto* field = new QLineEdit(parent);
  field->setPlaceholderText(hint);
  field->setFixedHeight(kFieldHeight);
  QFont face = field->font();
  face.setPixelSize(kFieldPx);
  field->setFont(face);
  QPalette palette = field->palette();
  // The placeholder colour goes through the palette, while the style sheet below sets the colour
  // of typed text.
  palette.setColor(QPalette::PlaceholderText, QColor::fromRgba(colors.textMuted));
  field->setPalette(palette);
  // The first arg() fills %1 to %3 together, and each later one fills the lowest number left, so
  // the calls must keep this order: the radius goes to %4 as "8", the padding to %5 and the focus
  // colour to %6.
  field->setStyleSheet(
      QStringLiteral("QLineEdit { background: %1; color: %2; border: 1px solid %3; "
                     "border-radius: %4px; padding: 0 %5px; } "
                     "QLineEdit:focus { border-color: %6; }")
          .arg(rewardsCss(colors.surface), rewardsCss(colors.text), rewardsCss(colors.border))
          .arg(kFieldRadius)
          .arg(kFieldPadX)
          .arg(rewardsCss(colors.focus)));
  return field;
}

// A glyph, with an optional text after it, that acts as a button.
class RewardsGlyphButton final : public QAbstractButton {
 public:
  RewardsGlyphButton(QString glyph, double glyphPx, QRgb ink, QRgb hoverInk, QWidget* parent)
      : QAbstractButton(parent),
        glyph_(std::move(glyph)),
        glyphPx_(glyphPx),
        ink_(ink),
        hoverInk_(hoverInk) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    // Hover tracking makes Qt repaint as the pointer enters or leaves, which paintEvent() needs to
    // switch the ink.
    setAttribute(Qt::WA_Hover, true);
  }

  // The glyph gets a box 4 px larger than its size, and a text follows after a 4 px gap. A 16 px
  // glyph with a 90 px text asks for 20 + 4 + 90 = 114 px, and a 22 px glyph alone for 26 by 26.
  // paintEvent() repeats these sums, so the two have to change together.
  QSize sizeHint() const override {
    const int glyph = static_cast<int>(glyphPx_) + 4;
    if (text().isEmpty()) return QSize(glyph, glyph);
    const QFontMetrics metrics(font());
    return QSize(glyph + 4 + metrics.horizontalAdvance(text()), std::max(glyph, metrics.height()));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QColor ink = QColor::fromRgba(underMouse() ? hoverInk_ : ink_);
    const int glyph = static_cast<int>(glyphPx_) + 4;
    // Centres the glyph box vertically: in a height of 30 a 26 px box starts at 2.
    ThemedIcon::paintGlyph(painter, QRectF(0, (height() - glyph) / 2.0, glyph, glyph), glyph_,
                           glyphPx_, ink);
    if (text().isEmpty()) return;
    painter.setPen(ink);
    painter.setFont(font());
    painter.drawText(rect().adjusted(glyph + 4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     text());
  }

 private:
  QString glyph_;
  double glyphPx_;
  QRgb ink_;
  QRgb hoverInk_;
};

}  // namespace

RewardsSheet::RewardsSheet(Container& container, QWidget* parent)
    : QWidget(parent), container_(container), colors_(container.read(themeColorsProvider).state()) {
  using namespace RewardsSheetStyle;
  setObjectName(QStringLiteral("RewardsSheet"));
  // The sheet can hold the keyboard focus itself, which submitNew() relies on when it hides the
  // form.
  setFocusPolicy(Qt::StrongFocus);

  auto* header = new QWidget(this);
  auto* headerLine = new QHBoxLayout(header);
  headerLine->setContentsMargins(kPadX, kHeaderPadY, kPadX, kHeaderPadY);
  headerLine->setSpacing(10);
  headerLine->addWidget(new ThemedIcon(container_, QStringLiteral("card_giftcard"), kHeaderIconPx,
                                       colors_.accent, header));
  auto* title = new SheetLine(QStringLiteral("Rewards"), kTitlePx, QFont::DemiBold, colors_.text,
                              header);
  headerLine->addWidget(title, 1);
  headerLine->addWidget(
      new ThemedIcon(container_, QStringLiteral("bolt"), kBoltPx, colors_.accent2, header));
  balanceLabel_ = new QLabel(header);
  balanceLabel_->setObjectName(QStringLiteral("RewardsBalance"));
  balanceLabel_->setTextFormat(Qt::PlainText);
  QFont bold = balanceLabel_->font();
  bold.setPixelSize(kBalancePx);
  bold.setWeight(QFont::Bold);
  balanceLabel_->setFont(bold);
  balanceLabel_->setStyleSheet(
      QStringLiteral("color: %1; background: transparent;").arg(rewardsCss(colors_.accent2)));
  headerLine->addWidget(balanceLabel_);

  auto* body = new QWidget(this);
  auto* bodyColumn = new QVBoxLayout(body);
  bodyColumn->setContentsMargins(0, 0, 0, 0);
  bodyColumn->setSpacing(0);

  const SheetBody list = makeSheetBody(body, QStringLiteral("RewardsList"), kListPadY);
  list_ = list.scroll;
  listColumn_ = list.column;
  // The list is never taller than its content asks for and stops at 280 px, after which it
  // scrolls. The stretch at the end of the body takes the spare height instead.
  list_->setMaximumHeight(kListMaxHeight);
  list_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  bodyColumn->addWidget(list_);

  empty_ = new SheetParagraph(kRewardsEmpty, kEmptyPx, kEmptyLineHeight, colors_.textMuted, body);
  empty_->setObjectName(QStringLiteral("RewardsEmpty"));
  empty_->setContentsMargins(kPadX, kEmptyPadY, kPadX, kEmptyPadY);
  bodyColumn->addWidget(empty_);

  form_ = new QWidget(body);
  form_->setObjectName(QStringLiteral("RewardsForm"));
  auto* formLine = new QHBoxLayout(form_);
  formLine->setContentsMargins(kPadX, kFormPadY, kPadX, kFormPadY);
  formLine->setSpacing(kFormSpacing);
  name_ = rewardsFormField(QStringLiteral("What do you get?"), colors_, form_);
  name_->setObjectName(QStringLiteral("RewardsName"));
  cost_ = rewardsFormField(QStringLiteral("Cost"), colors_, form_);
  cost_->setObjectName(QStringLiteral("RewardsCost"));
  // Only a hint to on-screen keyboards. Other text can still be entered, so parseCost() has to
  // check it.
  cost_->setInputMethodHints(Qt::ImhDigitsOnly);
  cost_->setText(kRewardsDefaultCost);
  formLine->addWidget(name_, kNameStretch);
  formLine->addWidget(cost_, kCostStretch);
  submit_ = new RewardsGlyphButton(QStringLiteral("check_circle"), kSubmitGlyphPx, colors_.accent,
                                   colors_.accent, form_);
  submit_->setObjectName(QStringLiteral("RewardsSubmit"));
  submit_->setToolTip(QStringLiteral("Add"));
  formLine->addWidget(submit_);
  bodyColumn->addWidget(form_);

  auto* linkRow = new QWidget(body);
  auto* linkLine = new QHBoxLayout(linkRow);
  linkLine->setContentsMargins(kPadX, kFormPadY, kPadX, kFormPadY);
  addLink_ = new RewardsGlyphButton(QStringLiteral("add"), kLinkGlyphPx, colors_.textMuted,
                                    colors_.textSecondary, linkRow);
  addLink_->setObjectName(QStringLiteral("RewardsAddLink"));
  addLink_->setText(QStringLiteral("Add a reward"));
  QFont linkFace = addLink_->font();
  linkFace.setPixelSize(kLinkPx);
  addLink_->setFont(linkFace);
  linkLine->addWidget(addLink_);
  linkLine->addStretch(1);
  bodyColumn->addWidget(linkRow);
  bodyColumn->addStretch(1);

  footer_ = new PaletteFooter(kRewardsFooter, colors_, this);
  layOutPaletteColumn(this, header, body, footer_, colors_);

  connect(addLink_, &QAbstractButton::clicked, this, [this] { startAdding(); });
  connect(submit_, &QAbstractButton::clicked, this, [this] { submitNew(); });
  connect(name_, &QLineEdit::returnPressed, this, [this] { submitNew(); });
  connect(cost_, &QLineEdit::returnPressed, this, [this] { submitNew(); });
  // The listener covers later changes, and the direct follow() fills the sheet with what the
  // provider holds now. It comes last because it writes to the label, the list, the form and the
  // link built above.
  container_.listen(appStatsProvider, this, [this](const auto&) { follow(); });
  follow();
}

// The width is always the card's widest, so long or short content changes only the height.
QSize RewardsSheet::sizeHint() const {
  return QSize(PaletteMetrics::kCardMaxWidth, QWidget::sizeHint().height());
}

QString RewardsSheet::balanceText() const {
  return balanceLabel_->text();
}

// Reads the layout and not the child widgets, so rows that fillRows() has taken out but that still
// await deletion are left out.
QList<RewardRow*> RewardsSheet::rows() const {
  QList<RewardRow*> shown;
  for (int i = 0; i < listColumn_->count(); ++i) {
    if (auto* row = qobject_cast<RewardRow*>(listColumn_->itemAt(i)->widget())) shown.append(row);
  }
  return shown;
}

// Asks whether the list itself was hidden, not whether it is on screen, so the answer also holds
// before the sheet is first shown.
bool RewardsSheet::showsList() const {
  return !list_->isHidden();
}

bool RewardsSheet::showsEmptyText() const {
  return !empty_->isHidden();
}

QString RewardsSheet::emptyText() const {
  return empty_->text();
}

void RewardsSheet::startAdding() {
  adding_ = true;
  refreshParts();
  // The form must be visible before its field can take the focus, so this follows refreshParts().
  name_->setFocus();
}

// " 20 " gives 20, while "", "2.5", "12a" and numbers too large for 64 bits give none. "0" and
// "-5" are read as numbers here, and submitNew() turns them down.
std::optional<qint64> RewardsSheet::parseCost(const QString& text) {
  bool ok = false;
  const qint64 cost = text.trimmed().toLongLong(&ok, 10);
  if (!ok) return std::nullopt;
  return cost;
}

void RewardsSheet::submitNew() {
  const QString name = name_->text();
  const std::optional<qint64> cost = parseCost(cost_->text());
  // The name is trimmed for this test only and passed on as typed. A blank name, or a cost that is
  // unreadable, zero or negative, adds nothing and shows no message.
  if (!name.trimmed().isEmpty() && cost && *cost > 0) {
    const Status added =
        container_.read(taskRepositoryProvider)->completion().addReward(name, *cost);
    if (!added) {
      reportFailure(QStringLiteral("That reward could not be added."),
                    QStringLiteral("could not add the reward"), added.error());
    }
  }
  // Runs on each path, so the form is reset and closed after a refused entry or a failed add as
  // well.
  name_->clear();
  cost_->setText(kRewardsDefaultCost);
  adding_ = false;
  refreshParts();
  // The field that had the focus is now hidden, so the sheet takes the focus back.
  setFocus();
}

// There are three outcomes: an error is reported, false passes without a message, and true shows
// the snack bar if the sheet is still in an open overlay. The reference may point into a row that
// the change itself replaces. Its name can still be read afterwards because fillRows() defers the
// deletion.
void RewardsSheet::redeem(const Reward& reward) {
  const Result<bool> redeemed =
      container_.read(taskRepositoryProvider)->completion().redeemReward(reward.id);
  if (!redeemed) {
    reportFailure(QStringLiteral("That reward could not be redeemed."),
                  QStringLiteral("could not redeem the reward"), redeemed.error());
    return;
  }
  if (*redeemed && openOverlayOf(this)) {
    showSnackBar(container_, this, QStringLiteral("Enjoy — ") + reward.name);
  }
}

// Success needs no work here: the row goes when the provider's change reaches follow().
void RewardsSheet::remove(const Reward& reward) {
  const Status removed =
      container_.read(taskRepositoryProvider)->completion().removeReward(reward.id);
  if (!removed) {
    reportFailure(QStringLiteral("That reward could not be removed."),
                  QStringLiteral("could not remove the reward"), removed.error());
  }
}

void RewardsSheet::follow() {
  const auto& row = container_.read(appStatsProvider);
  const std::optional<AppStat>* stats = row.valueOrNull();
  // The pointer is null when the provider has no value, and the optional is empty when there is no
  // stored row. Both count as 0 points and no rewards.
  const bool present = stats && stats->has_value();
  balance_ = present ? (*stats)->rewardPoints : 0;
  rewards_ = present ? Reward::decode((*stats)->rewardsJson) : QList<Reward>();
  balanceLabel_->setText(QString::number(balance_));
  // fillRows() compares costs with balance_ and refreshParts() looks at rewards_, so both members
  // are set before these calls.
  fillRows();
  refreshParts();
}

void RewardsSheet::fillRows() {
  // The old rows go after this turn: a row's own button may be what brought the change.
  while (QLayoutItem* item = listColumn_->takeAt(0)) {
    if (QWidget* old = item->widget()) {
      // A replaced row remains a child of the list until it is deleted, so it is hidden at once to
      // keep it from showing through the new ones.
      old->hide();
      old->deleteLater();
    }
    // takeAt() hands the layout item to the caller, and deleting the item does not delete its
    // widget.
    delete item;
  }
  QWidget* rowsParent = list_->widget();
  for (const Reward& reward : rewards_) {
    // A balance equal to the price is enough: with 20 points a reward costing 20 can be redeemed
    // and one costing 21 cannot.
    listColumn_->addWidget(new RewardRow(
        reward, balance_ >= reward.cost, colors_,
        [this](const Reward& chosen) { redeem(chosen); },
        [this](const Reward& chosen) { remove(chosen); }, rowsParent));
  }
}

void RewardsSheet::refreshParts() {
  // The empty text gives way as soon as the form opens, even if there are no rewards yet, so the
  // list and the empty text are never shown together.
  const bool listed = !rewards_.isEmpty() || adding_;
  list_->setVisible(listed);
  empty_->setVisible(!listed);
  form_->setVisible(adding_);
  // Hides the whole line around the link, so that its margins do not leave a gap under the form.
  addLink_->parentWidget()->setVisible(!adding_);
  // Showing or hiding parts changes the height the sheet needs, so an open overlay has to fit
  // itself again. There may be none, as during construction.
  if (PaletteOverlay* overlay = openOverlayOf(this)) overlay->refit();
}

void RewardsSheet::reportFailure(const QString& sentence, const QString& phrase,
                                 const QString& error) {
  // The error detail goes to the diagnostics only, and the user reads the plain sentence.
  printDiagnostic(phrase, error);
  footer_->showProblem(sentence);
}

}  // namespace nolvex
