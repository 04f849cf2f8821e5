#pragma once
// The refusal of bad input by an argument checker or a tool: one sentence for the agent.

#include <QString>
#include <exception>
#include <string>

namespace nolvex {

class RpcInvalidParams : public std::exception {
 public:
  explicit RpcInvalidParams(QString message)
      : message_(std::move(message)), utf8_(message_.toStdString()) {}

  const QString& message() const { return message_; }
  const char* what() const noexcept override { return utf8_.c_str(); }

 private:
  QString message_;
  std::string utf8_;
};

}  // namespace nolvex
