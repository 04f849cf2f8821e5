/*
 * Keeps a signature pad's strokes in step with the stored text. commit() queues each body it hands
 * out for storing, and receive() matches incoming bodies against that queue, so the pad does not
 * fall back to older strokes when its own saves return.
 */
#include "models/page/SignatureStrokes.h"

#include "core/Json.h"

namespace nolvex {

SignatureStrokes::SignatureStrokes(const QString& body) : strokes_(decode(body)), lastBody_(body) {}

QList<CanvasStroke> SignatureStrokes::decode(const QString& body) {
  if (body.trimmed().isEmpty()) return {};
  QString error;
  const Json parsed = parseJson(body, &error);
  if (!error.isEmpty() || parsed.is_discarded()) return {};
  auto strokes = CanvasStroke::decodeAll(parsed);
  return strokes ? *strokes : QList<CanvasStroke>();
}

QString SignatureStrokes::encode(const QList<CanvasStroke>& strokes) {
  if (strokes.isEmpty()) return {};
  return dumpJson(CanvasStroke::encodeAll(strokes));
}

QString SignatureStrokes::commit(QList<CanvasStroke> strokes) {
  strokes_ = std::move(strokes);
  QString body = encode(strokes_);
  pending_.append(body);
  return body;
}

bool SignatureStrokes::receive(const QString& body) {
  if (body == lastBody_) return false;
  lastBody_ = body;
  const qsizetype echoed = pending_.indexOf(body);
  if (echoed >= 0) {
    // Echoes may be skipped: with A, B and C pending, receiving B drops A and B and leaves C.
    pending_.erase(pending_.begin(), pending_.begin() + echoed + 1);
    return false;
  }
  if (body == encode(strokes_)) return false;
  QList<CanvasStroke> decoded = decode(body);
  if (!pending_.isEmpty() && decoded.size() < strokes_.size()) return false;
  strokes_ = std::move(decoded);
  return true;
}

}  // namespace nolvex
