#pragma once
// Styles the live markup of an editable text document in place, markers kept visible but dimmed.

#include <QSyntaxHighlighter>
#include <optional>

#include "utils/markup/MarkupLook.h"

namespace nolvex {

class LiveMarkupHighlighter final : public QSyntaxHighlighter {
  Q_OBJECT

 public:
  explicit LiveMarkupHighlighter(QTextDocument* document);

  const std::optional<MarkupLook>& look() const { return look_; }
  // Restyles the whole document; without a look the text is left plain.
  void setLook(std::optional<MarkupLook> look);

 protected:
  void highlightBlock(const QString& text) override;

 private:
  std::optional<MarkupLook> look_;
};

}  // namespace nolvex
