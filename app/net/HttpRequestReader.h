#pragma once
// Incremental reader of HTTP/1.x requests on one connection, stopping after the head so the
// caller can judge it before any body byte is kept.

#include <QByteArray>
#include <QList>
#include <memory>
#include <optional>
#include <utility>

namespace nolvex {

struct HttpRequestHead {
  QByteArray method;
  // The request target as sent ("/mcp?x=1").
  QByteArray target;
  // Header names in lower case, values without surrounding blanks, in the order sent.
  QList<std::pair<QByteArray, QByteArray>> headers;

  // Every value of the header with this lower-case name, so repeated headers stay visible.
  QList<QByteArray> values(const QByteArray& lowerName) const;
  // The path of the target, without its query or fragment; empty when the target is malformed.
  QByteArray path() const;
};

class HttpRequestReader {
 public:
  enum class Event {
    NeedMore,         // every queued byte is read; wait for more
    HeadReady,        // head() is complete; the body (if any) comes next
    BodyTooLarge,     // the body grew past the limit
    MessageComplete,  // takeBody() holds the whole body
    HeadTooLarge,     // the head grew past its limit before it ended
    Malformed,        // not HTTP/1.x
  };

  HttpRequestReader(qsizetype headLimit, qsizetype bodyLimit);
  ~HttpRequestReader();
  HttpRequestReader(const HttpRequestReader&) = delete;
  HttpRequestReader& operator=(const HttpRequestReader&) = delete;

  void append(const QByteArray& bytes);
  // Reads queued bytes up to the next event.
  Event next();
  // Whether appended bytes are still waiting to be read.
  bool hasQueuedInput() const;
  // Whether a request has begun and its head is not complete yet.
  bool inHead() const;

  const HttpRequestHead& head() const;
  // The announced body length: 0 when none is announced, nothing for a chunked body.
  std::optional<quint64> announcedBodyLength() const;
  // Drops the body of the current request as it arrives instead of keeping it.
  void discardBody();
  QByteArray takeBody();
  // Whether the connection may carry another request after this one.
  bool keepAlive() const;
  bool isHttp10() const;

  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace nolvex
