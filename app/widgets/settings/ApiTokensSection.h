#pragma once
// The settings' personal API tokens: make, copy and revoke the tokens with which the user's
// automations send tasks in, and what such a request may carry. A new token's secret lives only
// in this view's memory and is gone when the view goes.

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>

#include "models/webapi/ApiToken.h"

class QAbstractButton;
class QPushButton;
class QVBoxLayout;

namespace nolvex {

class Container;
class NolvexApi;

// What the section shows, as the calls to the API leave it.
struct ApiTokensView {
  // None until loaded, and after a failed load.
  std::optional<QList<ApiToken>> tokens;
  // The first load has not finished.
  bool loading = true;
  // A token is being made.
  bool busy = false;
  // The last failure's sentence.
  std::optional<QString> error;
  // The token made last here, whose secret is shown.
  std::optional<MintedToken> fresh;
};

class ApiTokensSection final : public QWidget {
  Q_OBJECT

 public:
  explicit ApiTokensSection(Container& container, QWidget* parent = nullptr);
  ~ApiTokensSection() override;

  const ApiTokensView& view() const { return view_; }
  // The plain texts shown, top to bottom (button labels not included).
  QStringList texts() const;
  // The labels of the buttons shown, top to bottom.
  QStringList buttonLabels() const;
  // Null while not shown.
  QAbstractButton* button(const QString& label) const;
  // The buttons of the token rows, in list order.
  QList<QPushButton*> revokeButtons() const;

  void _make();
  void _revoke(const ApiToken& token);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void _load();
  void rebuild();
  void addSignedInBody(const std::shared_ptr<NolvexApi>& api);
  void addFreshBox(const QString& apiBase, const QString& tokenPrefix);
  void addTokenRows();
  void copy(const QString& text);

  Container& container_;
  ApiTokensView view_;
  bool loadStarted_ = false;
  QVBoxLayout* column_;
  QWidget* body_ = nullptr;
  // Answers that arrive after the view went are dropped.
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace nolvex
