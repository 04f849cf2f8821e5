#pragma once
// The bytes of one HTTP/1.1 reply written by the planner's own listeners.

#include <QByteArray>
#include <QList>
#include <utility>

namespace nolvex {

enum class HttpConnectionMode {
  KeepOpen,        // the client expects the connection to stay (HTTP/1.1 default)
  KeepOpenHttp10,  // the client asked an HTTP/1.0 connection to stay
  Close,           // the server closes the connection after this reply
};

// Status line, the content type (left out when empty), the extra headers in order, the length
// and the connection header.
QByteArray httpReply(int status, const QByteArray& body, HttpConnectionMode mode,
                     const QByteArray& contentType,
                     const QList<std::pair<QByteArray, QByteArray>>& extraHeaders = {});

// A reply of the tool server: a JSON body or none, and "Allow: POST" with a 405.
QByteArray httpReply(int status, const QByteArray& body, HttpConnectionMode mode);

// The interim reply that lets a client waiting on "Expect: 100-continue" send its body.
QByteArray httpContinue();

}  // namespace nolvex
