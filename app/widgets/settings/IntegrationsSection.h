#pragma once
// The body of the settings' integrations card: the local tool server's switch, its address and
// key with copy buttons, a ready client configuration, a new key, and the personal API tokens.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

#include "theme/TarpinColors.h"

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace nolvex {

class ApiTokensSection;
class Container;
class LocalToolServer;
class SettingsButton;
class SettingsCheckRow;
struct McpStatus;

// One labelled value: the label in a 58-wide column, the value in a framed monospace box
// (24 bullets while masked and not revealed), a show/hide button for masked values, and copy.
class CopyValueRow final : public QWidget {
  Q_OBJECT

 public:
  CopyValueRow(Container& container, const QString& label, const QString& value, bool masked,
               QWidget* parent = nullptr);

  // What the box shows now.
  QString shownValue() const;
  bool revealed() const { return revealed_; }
  QToolButton* revealButton() const { return reveal_; }
  QToolButton& copyButton() const { return *copy_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void showValue();

  Container& container_;
  QString label_;
  QString value_;
  bool masked_;
  bool revealed_ = false;
  QLabel* box_;
  QToolButton* reveal_ = nullptr;
  QToolButton* copy_;
};

// The tool server block: the check row, and while the server has an address the two copy rows
// and the two buttons.
class McpSection final : public QWidget {
  Q_OBJECT

 public:
  explicit McpSection(Container& container, QWidget* parent = nullptr);

  SettingsCheckRow& enableRow() const { return *enable_; }
  // Null while the server has no address.
  CopyValueRow* addressRow() const { return address_; }
  CopyValueRow* keyRow() const { return key_; }
  SettingsButton* copyJsonButton() const { return copyJson_; }
  SettingsButton* newKeyButton() const { return newKey_; }

 private:
  void follow(const McpStatus& status);

  Container& container_;
  QPointer<LocalToolServer> server_;
  SettingsCheckRow* enable_;
  QWidget* details_ = nullptr;
  CopyValueRow* address_ = nullptr;
  CopyValueRow* key_ = nullptr;
  SettingsButton* copyJson_ = nullptr;
  SettingsButton* newKey_ = nullptr;
  QVBoxLayout* column_;
  // The address and key the rows were made for.
  std::optional<QString> shownUrl_;
  QString shownToken_;
};

// The client configuration for that address and key: ten lines, two spaces a level, no line
// break after the last brace.
QString mcpClientConfig(const QString& url, const QString& token);

class IntegrationsSection final : public QWidget {
  Q_OBJECT

 public:
  explicit IntegrationsSection(Container& container, QWidget* parent = nullptr);

  McpSection& mcp() const { return *mcp_; }
  ApiTokensSection& tokens() const { return *tokens_; }

 private:
  McpSection* mcp_;
  ApiTokensSection* tokens_;
};

}  // namespace nolvex
