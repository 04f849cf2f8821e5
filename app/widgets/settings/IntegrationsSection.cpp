/*
 * Builds the body of the integrations card: copyable value rows, a switch for the local tool
 * server, and the token list below it. McpSection draws the server's state once and then again at
 * each change notice, always through follow(), which makes new rows only when the address or key
 * differs from the pair last drawn. Clicks go the other way: they call the server and leave the
 * redrawing to its next notice. Copying takes the stored value, whatever the box shows at that
 * moment.
 */
#include "widgets/settings/IntegrationsSection.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/Diagnostics.h"
#include "core/Json.h"
#include "core/cells/Container.h"
#include "theme/BundledFonts.h"
#include "theme/ColorMath.h"
#include "platform/Clipboard.h"
#include "state/settings/LocalToolServer.h"
#include "widgets/settings/ApiTokensSection.h"
#include "widgets/common/SnackBarHost.h"
#include "widgets/settings/NotificationsCard.h"
#include "widgets/settings/SettingsControls.h"
#include "widgets/settings/SettingsStyle.h"

namespace nolvex {

namespace S = SettingsStyle;

namespace {

// The button's text is the name of an icon, which the icon font set in the style sheet draws as a
// picture. No parent is set, so the layout the caller adds it to has to take it over.
QToolButton* iconButton(const QString& icon, const QString& tooltip, const TarpinColors& colors) {
  auto* button = new QToolButton;
  button->setText(icon);
  button->setToolTip(tooltip);
  button->setCursor(Qt::PointingHandCursor);
  button->setAutoRaise(true);
  // Called with two strings, arg() fills by number and not by position: the colour goes to %1
  // although %2 stands first in the text.
  button->setStyleSheet(QStringLiteral("QToolButton { font-family: '%2'; "
                                       "font-size: 16px; color: %1; border: none; "
                                       "padding: 2px; }")
                            .arg(styleSheetColor(colors.textSecondary), kIconFontFamily));
  return button;
}

// A status that tests true is a success and prints nothing; the error text is read only from a
// failed one.
void reportFailure(const QString& what, const Status& status) {
  if (!status) printDiagnostic(what, status.error());
}

}  // namespace

QString mcpClientConfig(const QString& url, const QString& token) {
  Json server = Json::object();
  server["url"] = url.toStdString();
  // Each inner pair of braces is one name with its value, so this is an object with a single
  // member. For the key abc it reads "Authorization": "Bearer abc".
  server["headers"] = Json{{"Authorization", ("Bearer " + token).toStdString()}};
  const Json config{{"mcpServers", Json{{"nolvex", server}}}};
  return QString::fromStdString(config.dump(2));
}

// ---- CopyValueRow ----

CopyValueRow::CopyValueRow(Container& container, const QString& label, const QString& value,
                           bool masked, QWidget* parent)
    : QWidget(parent), container_(container), label_(label), value_(value), masked_(masked) {
  const TarpinColors& colors = settingsColors(container);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  auto* name = new QLabel(label);
  name->setTextFormat(Qt::PlainText);
  name->setFixedWidth(S::kCopyLabelWidth);
  name->setStyleSheet(QStringLiteral("color: %1; font-size: %2px;")
                          .arg(styleSheetColor(colors.textMuted))
                          .arg(S::kNoteTextSize));
  row->addWidget(name);
  box_ = new QLabel;
  box_->setObjectName(QStringLiteral("copyRowValue"));
  box_->setTextFormat(Qt::PlainText);
  // The ignored width keeps a long address from widening the card: the box takes the room the
  // layout has left, and showValue() cuts the text to fit.
  box_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  box_->setStyleSheet(QStringLiteral("QLabel { color: %1; font-family: JetBrainsMono; "
                                     "font-size: %2px; border: 1px solid %3; "
                                     "border-radius: 6px; padding: 4px 8px; }")
                          .arg(styleSheetColor(colors.text))
                          .arg(S::kNoteTextSize)
                          .arg(styleSheetColor(colors.border)));
  row->addWidget(box_, 1);
  // An unmasked row gets no reveal button, so reveal_ stays null and has to be checked before use.
  if (masked_) {
    reveal_ = iconButton(QStringLiteral("visibility"), QStringLiteral("Show"), colors);
    connect(reveal_, &QToolButton::clicked, this, [this] {
      revealed_ = !revealed_;
      showValue();
    });
    row->addWidget(reveal_);
  }
  copy_ = iconButton(QStringLiteral("content_copy"), QStringLiteral("Copy"), colors);
  connect(copy_, &QToolButton::clicked, this, [this] {
    // The whole value is copied, even while the box shows bullets or a shortened text.
    container_.read(clipboardProvider)->setText(value_);
    showSnackBar(container_, this, label_ + QStringLiteral(" copied"));
  });
  row->addWidget(copy_);
  showValue();
}

// The number of bullets is fixed, so a masked box shows neither the key nor how long it is.
QString CopyValueRow::shownValue() const {
  return masked_ && !revealed_ ? QString(S::kMaskedDots, QChar(0x2022)) : value_;
}

// Another width means another cutting point, so the text is cut again from the full value and not
// from what the box held.
void CopyValueRow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  showValue();
}

void CopyValueRow::showValue() {
  // Cut at the box's room once laid out; whole before that.
  const int room = box_->contentsRect().width();
  box_->setText(room > 0 ? box_->fontMetrics().elidedText(shownValue(), Qt::ElideRight, room)
                         : shownValue());
  if (reveal_) {
    reveal_->setText(revealed_ ? QStringLiteral("visibility_off") : QStringLiteral("visibility"));
    reveal_->setToolTip(revealed_ ? QStringLiteral("Hide") : QStringLiteral("Show"));
  }
}

// ---- McpSection ----

McpSection::McpSection(Container& container, QWidget* parent)
    : QWidget(parent), container_(container), column_(new QVBoxLayout(this)) {
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(S::kCardSpacing);
  server_ = container.read(localToolServerProvider);
  enable_ = new SettingsCheckRow(container, QStringLiteral("Enable local MCP server (127.0.0.1)"));
  // The server's own state picks between stopping and starting, not the tick, so a row that is out
  // of step still asks for the opposite of what is running.
  connect(enable_, &QAbstractButton::clicked, this, [this] {
    if (!server_) return;
    if (server_->state().running) {
      reportFailure(QStringLiteral("could not stop the tool server"), server_->disable());
    } else {
      reportFailure(QStringLiteral("could not start the tool server"), server_->enable());
    }
  });
  column_->addWidget(enable_);
  // The notice only tells of later changes, so the state the server already has is drawn once by
  // hand.
  if (server_) {
    connect(server_, &Notifier::changed, this, [this] { follow(server_->state()); });
    follow(server_->state());
  } else {
    // Without a server the row stays unticked, and the click handler returns before doing
    // anything.
    enable_->setTicked(false);
  }
}

// The tick is set at every call, the rows only when they are out of date. A missing token is
// treated as an empty one.
void McpSection::follow(const McpStatus& status) {
  enable_->setTicked(status.running);
  const QString token = status.token.value_or(QString());
  // A notice that changes neither value leaves the rows in place, so a key the user has revealed
  // stays visible. With no address and no token, the first call ends here too.
  if (status.url == shownUrl_ && token == shownToken_) return;
  shownUrl_ = status.url;
  shownToken_ = token;
  // Rows are made afresh for another address or key, so a new key starts hidden.
  delete details_;
  // The rows and buttons are children of the deleted host, so each pointer to them is cleared
  // along with it; the accessors then return null.
  details_ = nullptr;
  address_ = key_ = nullptr;
  copyJson_ = newKey_ = nullptr;
  if (!status.url) return;
  details_ = new QWidget;
  auto* rows = new QVBoxLayout(details_);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(6);
  const QString url = *status.url;
  address_ = new CopyValueRow(container_, QStringLiteral("Address"), url, false);
  key_ = new CopyValueRow(container_, QStringLiteral("Key"), token, true);
  rows->addWidget(address_);
  rows->addWidget(key_);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(8);
  // The address and key are captured by value. Another pair builds another button, so the copied
  // configuration matches the rows beside it.
  copyJson_ = new SettingsButton(
      container_, QStringLiteral("code"), QStringLiteral("Copy MCP JSON"), [this, url, token] {
        container_.read(clipboardProvider)->setText(mcpClientConfig(url, token));
        showSnackBar(container_, this,
                     QStringLiteral("MCP config copied — paste into Claude, "
                                    "Cursor, or any MCP client."),
                     S::kMcpCopiedMs);
      });
  // Nothing is redrawn here: a new key appears once the server gives notice and follow() sees a
  // different token.
  newKey_ = new SettingsButton(
      container_, QStringLiteral("autorenew"), QStringLiteral("New key"), [this] {
        if (server_)
          reportFailure(QStringLiteral("could not make a new key"), server_->regenerateToken());
      });
  buttons->addWidget(copyJson_);
  buttons->addWidget(newKey_);
  buttons->addStretch(1);
  rows->addLayout(buttons);
  column_->addWidget(details_);
}

// ---- IntegrationsSection ----

IntegrationsSection::IntegrationsSection(Container& container, QWidget* parent)
    : QWidget(parent) {
  const TarpinColors& colors = settingsColors(container);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(S::kCardSpacing);
  column->addWidget(new SettingsLabel(container, QStringLiteral("LOCAL MCP")));
  auto* line = new QLabel(QStringLiteral("Connect local AI tools directly on this device."));
  line->setTextFormat(Qt::PlainText);
  line->setWordWrap(true);
  line->setStyleSheet(QStringLiteral("color: %1; font-size: %2px;")
                          .arg(styleSheetColor(colors.textSecondary))
                          .arg(S::kNoteTextSize));
  column->addWidget(line);
  mcp_ = new McpSection(container);
  column->addWidget(mcp_);
  column->addWidget(new GradientDivider(container));
  tokens_ = new ApiTokensSection(container);
  column->addWidget(tokens_);
}

}  // namespace nolvex
