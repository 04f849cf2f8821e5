/*
 * Shows the personal API tokens and carries out making, copying and revoking them. All state lies
 * in view_: the answers from NolvexApi change it and then call rebuild(), which throws the old
 * body away and lays out a new one from view_, the account and the API. The list is asked for on
 * the first show, and later changes are made to the local list without fetching it again. Answers
 * come back asynchronously, so the callbacks hold a weak pointer to life_ and check it before
 * touching the section.
 */
#include "widgets/settings/ApiTokensSection.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "core/Clock.h"
#include "core/cells/Container.h"
#include "models/webapi/ApiTokenTexts.h"
#include "platform/Clipboard.h"
#include "state/account/AuthCells.h"
#include "state/webapi/NolvexApi.h"
#include "theme/BundledFonts.h"
#include "theme/ColorMath.h"
#include "widgets/common/BusySpinner.h"
#include "widgets/common/dialog/DialogButtons.h"
#include "widgets/settings/ApiTokenDialogs.h"
#include "widgets/settings/SettingsControls.h"
#include "widgets/settings/SettingsStyle.h"

namespace nolvex {

namespace S = SettingsStyle;

namespace {

// These sentences end up in view_.error, which the signed-in body shows below the list.
const QString kTokensLoadFailed =
    QStringLiteral("Couldn't reach Nolvex's server. Check you're signed in and online.");
const QString kTokenMakeFailed =
    QStringLiteral("That token wasn't made. Check you're signed in and online.");
const QString kTokenRevokeFailed = QStringLiteral("That didn't revoke. Try again in a moment.");

QLabel* tokensText(const QString& text, QRgb colour, int px, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  // Token labels are typed by the user, so text that looks like markup must appear as typed and
  // not be rendered.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setStyleSheet(
      QStringLiteral("color: %1; font-size: %2px;").arg(styleSheetColor(colour)).arg(px));
  return label;
}

QLabel* tokensMonoText(const QString& text, QRgb colour, int px, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  // Selectable, so a secret or an example can also be taken by hand, without the copy buttons.
  label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  label->setWordWrap(true);
  label->setStyleSheet(QStringLiteral("color: %1; font-family: %2; font-size: %3px;")
                           .arg(styleSheetColor(colour), QLatin1String(S::kMonoFamily))
                           .arg(px));
  return label;
}

}  // namespace

ApiTokensSection::ApiTokensSection(Container& container, QWidget* parent)
    : QWidget(parent), container_(container), column_(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("ApiTokensSection"));
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  // Signing in or out changes which body applies, so the account is watched for as long as the
  // section lives.
  container.listen(accountProvider, this, [this](const auto&) { rebuild(); });
  rebuild();
}

ApiTokensSection::~ApiTokensSection() = default;

void ApiTokensSection::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Hiding and showing the section again does not repeat the request. A section that is never
  // shown sends none.
  if (loadStarted_) return;
  loadStarted_ = true;
  _load();
}

// Fetches the list into view_. Without a live API or an account there is nothing to ask, but
// loading must still be ended, since it keeps the spinner up and the "New token" button disabled.
void ApiTokensSection::_load() {
  const std::shared_ptr<NolvexApi> api = container_.read(nolvexApiProvider);
  if (!api || !api->isLive() || !container_.read(accountProvider)) {
    view_.loading = false;
    rebuild();
    return;
  }
  api->tokens([this, life = std::weak_ptr<int>(life_)](std::optional<QList<ApiToken>> tokens) {
    // The section may be gone when the answer comes, and this would then dangle, so the check has
    // to precede the first use of a member.
    if (!life.lock()) return;
    view_.loading = false;
    // None means failure and sets the error. An empty list is a success: it clears the error and
    // shows as "None yet."
    view_.error = tokens ? std::nullopt : std::optional<QString>(kTokensLoadFailed);
    view_.tokens = std::move(tokens);
    rebuild();
  });
}

// Asks for a label, then has the server make the token. There are two waits, one for the dialog
// and one for the server, and the section may vanish during either, so life_ is checked after
// both. Closing the dialog gives no label and changes nothing.
void ApiTokensSection::_make() {
  askForTokenLabel(container_, this, [this, life = std::weak_ptr<int>(life_)](
                                         std::optional<QString> label) {
    if (!life.lock() || !label) return;
    // Read again here and not kept from the click, since the provider's value may have changed
    // while the dialog was open.
    const std::shared_ptr<NolvexApi> api = container_.read(nolvexApiProvider);
    if (!api) return;
    // Disables "New token" until the answer comes, so a second request can't be started from the
    // button meanwhile. Both outcomes below clear it.
    view_.busy = true;
    view_.error.reset();
    rebuild();
    // The dialog hands the label over as typed. The spaces around it go here, so "  Zapier " is
    // sent as "Zapier".
    api->createToken(label->trimmed(), [this, life](std::optional<MintedToken> minted) {
      if (!life.lock()) return;
      view_.busy = false;
      if (!minted) {
        view_.error = kTokenMakeFailed;
      } else {
        // The new token goes first: with A and B listed, making C gives C, A, B. Without a loaded
        // list it stands alone. It is copied out of minted before minted is moved into fresh
        // below.
        QList<ApiToken> tokens{minted->token};
        if (view_.tokens) tokens.append(*view_.tokens);
        view_.tokens = std::move(tokens);
        view_.fresh = std::move(minted);
      }
      rebuild();
    });
  });
}

// Revokes after a confirmation. The callbacks keep a copy of the id and not the reference, because
// the token passed in may be gone by the time the user or the server answers.
void ApiTokensSection::_revoke(const ApiToken& token) {
  askToRevokeToken(container_, this, token.label,
                   [this, life = std::weak_ptr<int>(life_), id = token.id](bool yes) {
                     if (!life.lock() || !yes) return;
                     const std::shared_ptr<NolvexApi> api = container_.read(nolvexApiProvider);
                     if (!api) return;
                     api->revokeToken(id, [this, life, id](bool revoked) {
                       if (!life.lock()) return;
                       if (!revoked) {
                         // A failed call leaves the row in place, so the user can try again from
                         // the same button.
                         view_.error = kTokenRevokeFailed;
                       } else {
                         if (view_.tokens) {
                           view_.tokens->removeIf(
                               [&id](const ApiToken& kept) { return kept.id == id; });
                         }
                         // If the token just made is the one revoked, its box goes too, as its
                         // secret no longer opens anything. Revoking another token leaves the box
                         // alone.
                         if (view_.fresh && view_.fresh->token.id == id) view_.fresh.reset();
                       }
                       rebuild();
                     });
                   });
}

void ApiTokensSection::copy(const QString& text) {
  container_.read(clipboardProvider)->setText(text);
}

// Replaces the whole body. The checks run from the outside in: no live API, then no account, then
// the signed-in body, so the two notes never appear together. Call it after each change to view_,
// as nothing else brings the change to the screen.
void ApiTokensSection::rebuild() {
  if (body_) {
    // A button of the old body may be what called: it goes once its handler has returned.
    body_->hide();
    body_->deleteLater();
  }
  body_ = new QWidget(this);
  auto* column = new QVBoxLayout(body_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(S::kCardSpacing);
  // A hidden widget takes no room in a layout, so the new body has the column to itself while the
  // old one waits for its deletion.
  column_->addWidget(body_);
  const TarpinColors& colors = settingsColors(container_);
  const std::shared_ptr<NolvexApi> api = container_.read(nolvexApiProvider);
  if (!api || !api->isLive()) {
    column->addWidget(tokensText(
        QStringLiteral("API tokens need Nolvex's server, which this build could not reach."),
        colors.textSecondary, S::kNoteTextSize, body_));
    return;
  }
  if (!container_.read(accountProvider)) {
    column->addWidget(new _SettingsLabel(container_, QStringLiteral("PERSONAL API & WEBHOOKS"),
                                         body_));
    column->addWidget(tokensText(
        QStringLiteral("Sign in above to create personal API tokens for Zapier, Shortcuts, "
                       "scripts, or external automations."),
        colors.textSecondary, S::kNoteTextSize, body_));
    return;
  }
  addSignedInBody(api);
}

// Fills the body that rebuild() has just made. The cast holds because rebuild() gives the body a
// QVBoxLayout, and the caller has checked that the API is there and live.
void ApiTokensSection::addSignedInBody(const std::shared_ptr<NolvexApi>& api) {
  auto* column = static_cast<QVBoxLayout*>(body_->layout());
  const TarpinColors& colors = settingsColors(container_);
  column->addWidget(
      new _SettingsLabel(container_, QStringLiteral("SEND TASKS IN FROM ANYWHERE"), body_));
  column->addWidget(tokensText(
      QStringLiteral("A token lets Zapier, iOS Shortcuts, a script or anything else that can "
                     "send a web request put a task in your tray. It arrives the next time "
                     "Nolvex is open. A task that names a time goes straight on the timeline."),
      colors.textSecondary, S::kNoteTextSize, body_));
  if (view_.fresh) addFreshBox(api->baseAddress(), api->tokenPrefix());

  column->addSpacing(S::kTokenGroupGap);
  auto* heading = new QHBoxLayout;
  heading->setContentsMargins(0, 0, 0, 0);
  heading->addWidget(new _SettingsLabel(container_, QStringLiteral("YOUR TOKENS"), body_), 1);
  QPushButton* make =
      dialogButton(QStringLiteral("New token"), DialogButtonKind::Quiet, colors, body_);
  make->setObjectName(QStringLiteral("newTokenButton"));
  // Disabled during the first load as well: the load's answer replaces view_.tokens outright and
  // would drop a token added in the meantime.
  make->setEnabled(!view_.busy && !view_.loading);
  connect(make, &QPushButton::clicked, this, &ApiTokensSection::_make);
  heading->addWidget(make);
  column->addLayout(heading);

  // Four cases: loading shows the spinner, an empty list "None yet.", a filled list its rows.
  // After a failed load none of the branches applies and only the error below appears.
  if (view_.loading) {
    auto* spinner = new BusySpinner(container_, S::kTokenSpinnerSide, colors.textMuted, body_);
    column->addWidget(spinner, 0, Qt::AlignLeft);
  } else if (view_.tokens && view_.tokens->isEmpty()) {
    column->addWidget(
        tokensText(QStringLiteral("None yet."), colors.textMuted, S::kNoteTextSize, body_));
  } else if (view_.tokens) {
    addTokenRows();
  }
  if (view_.error) {
    QLabel* error = tokensText(*view_.error, colors.danger, S::kNoteTextSize, body_);
    error->setObjectName(QStringLiteral("apiTokensError"));
    column->addWidget(error);
  }
  column->addSpacing(S::kTokenGroupGap);
  column->addWidget(new _SettingsLabel(container_, QStringLiteral("WHAT A TASK CAN CARRY"), body_));
  column->addWidget(tokensText(ApiTokenTexts::whatATaskCanCarry(api->baseAddress()),
                               colors.textSecondary, S::kNoteTextSize, body_));
}

// Shows the secret of the token made last, with its copy buttons. It reads view_.fresh unchecked,
// so the caller must have made sure that it is set.
void ApiTokensSection::addFreshBox(const QString& apiBase, const QString& tokenPrefix) {
  const TarpinColors& colors = settingsColors(container_);
  auto* box = new QFrame(body_);
  box->setObjectName(QStringLiteral("freshTokenBox"));
  QColor fill = QColor::fromRgba(colors.accent);
  fill.setAlphaF(S::kFreshTokenFillAlpha);
  // The selector keeps the fill and the border to the box itself. Without it the labels inside,
  // being frames too, would each take them on.
  box->setStyleSheet(QStringLiteral("#freshTokenBox { background: %1; border: 1px solid %2; "
                                    "border-radius: %3px; }")
                         .arg(styleSheetColor(fill.rgba()), styleSheetColor(colors.accent))
                         .arg(S::kFreshTokenRadius));
  auto* inside = new QVBoxLayout(box);
  inside->setContentsMargins(S::kFreshTokenPadding, S::kFreshTokenPadding, S::kFreshTokenPadding,
                             S::kFreshTokenPadding);
  inside->setSpacing(S::kCardSpacing);
  QLabel* warning = tokensText(
      QStringLiteral("Copy it now. It will not be shown again: the server keeps only a scrambled "
                     "version of it."),
      colors.text, S::kBodyTextSize, box);
  // Setting a style sheet replaces the old one, so the bold weight is added to the colour and size
  // that tokensText gave.
  warning->setStyleSheet(warning->styleSheet() + QStringLiteral(" font-weight: bold;"));
  inside->addWidget(warning);
  // A copy, which the button handlers capture in turn, so a click does not depend on view_.fresh
  // still being set.
  const QString secret = view_.fresh->value;
  QLabel* secretText = tokensMonoText(secret, colors.text, S::kSecretTextSize, box);
  secretText->setObjectName(QStringLiteral("freshTokenSecret"));
  inside->addWidget(secretText);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(S::kAccountButtonGap);
  buttons->addWidget(new _Btn(container_, QStringLiteral("content_copy"),
                              QStringLiteral("Copy token"), [this, secret] { copy(secret); }));
  buttons->addWidget(new _Btn(container_, QStringLiteral("code"), QStringLiteral("Copy example"),
                              [this, apiBase, secret] {
                                copy(ApiTokenTexts::example(apiBase, secret));
                              }));
  buttons->addStretch(1);
  // The buttons were given no parent. Adding their row to the box's layout makes them children of
  // the box, so they are deleted with the body and found by buttonLabels() and button().
  inside->addLayout(buttons);
  // The example on screen carries just the token's prefix and an ellipsis, whereas "Copy example"
  // puts the full secret in, ready to run.
  QLabel* masked = tokensMonoText(
      ApiTokenTexts::example(apiBase, tokenPrefix + QStringLiteral("…")), colors.textSecondary,
      S::kExampleTextSize, box);
  masked->setObjectName(QStringLiteral("freshTokenExample"));
  inside->addWidget(masked);
  static_cast<QVBoxLayout*>(body_->layout())->addWidget(box);
}

// Adds one row per token in list order. view_.tokens must be set, which the caller's branch
// ensures.
void ApiTokensSection::addTokenRows() {
  const TarpinColors& colors = settingsColors(container_);
  auto* column = static_cast<QVBoxLayout*>(body_->layout());
  // Read once, so the ages in all rows are measured from the same moment.
  const QDateTime now = container_.read(clockProvider)->now();
  for (const ApiToken& token : *view_.tokens) {
    auto* row = new QHBoxLayout;
    row->setSpacing(S::kTokenRowGap);
    auto* icon = new QLabel(QStringLiteral("key"), body_);
    icon->setTextFormat(Qt::PlainText);
    icon->setObjectName(QStringLiteral("tokenKeyIcon"));
    icon->setStyleSheet(QStringLiteral("color: %1; font-family: '%2'; font-size: %3px;")
                            .arg(styleSheetColor(colors.textMuted), kIconFontFamily)
                            .arg(S::kTokenIconSize));
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    lines->addWidget(tokensText(token.label, colors.text, S::kBodyTextSize, body_));
    lines->addWidget(tokensText(token.lastUsedAt ? QStringLiteral("Last used ") +
                                                       ApiTokenTexts::_ago(*token.lastUsedAt, now)
                                                 : QStringLiteral("Not used yet"),
                                colors.textMuted, S::kNoteTextSize, body_));
    row->addLayout(lines, 1);
    QPushButton* revoke =
        dialogButton(QStringLiteral("Revoke"), DialogButtonKind::Quiet, colors, body_);
    revoke->setObjectName(QStringLiteral("revokeTokenButton"));
    // The handler keeps its own copy of the token, as the list may have been changed or replaced
    // by the time of the click.
    connect(revoke, &QPushButton::clicked, this, [this, token] { _revoke(token); });
    row->addWidget(revoke, 0, Qt::AlignVCenter);
    column->addLayout(row);
  }
}

QStringList ApiTokensSection::texts() const {
  QStringList shown;
  if (!body_) return shown;
  // Searches the present body and not the section, so an old body still waiting for its deletion
  // adds nothing.
  for (const QObject* child : body_->findChildren<QObject*>()) {
    if (const auto* label = qobject_cast<const QLabel*>(child)) {
      // The icon is a label whose text, "key", the icon font draws as a picture, so it does not
      // count as text shown.
      if (label->objectName() != QLatin1String("tokenKeyIcon")) shown << label->text();
    } else if (const auto* caption = qobject_cast<const _SettingsLabel*>(child)) {
      shown << caption->text();
    }
  }
  return shown;
}

QStringList ApiTokensSection::buttonLabels() const {
  QStringList labels;
  if (!body_) return labels;
  for (const QAbstractButton* button : body_->findChildren<QAbstractButton*>()) {
    labels << button->text();
  }
  return labels;
}

QAbstractButton* ApiTokensSection::button(const QString& label) const {
  if (!body_) return nullptr;
  for (QAbstractButton* found : body_->findChildren<QAbstractButton*>()) {
    // The first match wins: with three token rows, "Revoke" gives the button of the first.
    // revokeButtons() reaches the others.
    if (found->text() == label) return found;
  }
  return nullptr;
}

QList<QPushButton*> ApiTokensSection::revokeButtons() const {
  if (!body_) return {};
  return body_->findChildren<QPushButton*>(QStringLiteral("revokeTokenButton"));
}

}  // namespace nolvex
