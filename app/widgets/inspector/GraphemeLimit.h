#pragma once
// A text-field filter that refuses any edit after which the field would hold more than a given
// number of user-perceived characters; the field keeps its previous text.

#include <QValidator>

namespace nolvex {

class GraphemeLimit final : public QValidator {
  Q_OBJECT

 public:
  explicit GraphemeLimit(int limit, QObject* parent = nullptr);

  State validate(QString& input, int& pos) const override;

 private:
  int limit_;
};

}  // namespace nolvex
