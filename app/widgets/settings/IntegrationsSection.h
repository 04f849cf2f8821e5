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
class _Btn;
class _CheckRow;
struct McpStatus;

// One labelled value: the label in a 58-wide column, the value in a framed monospace box
// (24 bullets while masked and not revealed), a show/hide button for masked values, and copy.
class _CopyRow final : public QWidget {
  Q_OBJECT

 public:
  _CopyRow(Container& container, const QString& label, const QString& value, bool masked,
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
class _McpSection final : public QWidget {
  Q_OBJECT

 public:
  explicit _McpSection(Container& container, QWidget* parent = nullptr);

  _CheckRow& enableRow() const { return *enable_; }
  // Null while the server has no address.
  _CopyRow* addressRow() const { return address_; }
  _CopyRow* keyRow() const { return key_; }
  _Btn* copyJsonButton() const { return copyJson_; }
  _Btn* newKeyButton() const { return newKey_; }

 private:
  void follow(const McpStatus& status);

  Container& container_;
  QPointer<LocalToolServer> server_;
  _CheckRow* enable_;
  QWidget* details_ = nullptr;
  _CopyRow* address_ = nullptr;
  _CopyRow* key_ = nullptr;
  _Btn* copyJson_ = nullptr;
  _Btn* newKey_ = nullptr;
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

  _McpSection& mcp() const { return *mcp_; }
  ApiTokensSection& tokens() const { return *tokens_; }

 private:
  _McpSection* mcp_;
  ApiTokensSection* tokens_;
};

}  // namespace nolvex
