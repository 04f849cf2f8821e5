/*
 * Checks a request body in three steps, cheapest harm first: the encoding, then the nesting by a
 * plain scan, then the parse. Just the first gives a failure; the other two give an empty success.
 */
#include "mcp/RequestBody.h"

#include <QStringDecoder>

namespace nolvex {
namespace {

bool validUtf8(const QByteArray& bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // Storing the result as a QString is what runs the decoding; without it hasError would have
  // nothing to report.
  const QString text = decoder.decode(bytes);
  return !decoder.hasError();
}

// The deepest nesting of arrays and objects, counting only brackets outside strings.
int nestingDepth(const QByteArray& text) {
  // For [{"a":"["}] the result is 2, as the quoted bracket is skipped. Unbalanced brackets are
  // left to the parser.
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

}  // namespace

Result<std::optional<Json>> decodeRequestBody(const QByteArray& body) {
  using Decoded = Result<std::optional<Json>>;
  if (!validUtf8(body)) return Decoded::failure(QStringLiteral("Request body is not valid UTF-8"));
  if (nestingDepth(body) > kMaxRequestNesting) return Decoded::success(std::nullopt);
  Json value = parseJson(std::string_view(body.constData(), static_cast<size_t>(body.size())));
  if (value.is_discarded()) return Decoded::success(std::nullopt);
  return Decoded::success(std::move(value));
}

}  // namespace nolvex
