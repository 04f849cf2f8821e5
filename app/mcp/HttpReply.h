#pragma once
// The bytes of one HTTP/1.1 reply of the tool server: a JSON body or none.

#include <QByteArray>

namespace nolvex {

enum class HttpConnectionMode {
  KeepOpen,        // the client expects the connection to stay (HTTP/1.1 default)
  KeepOpenHttp10,  // the client asked an HTTP/1.0 connection to stay
  Close,           // the server closes the connection after this reply
};

// Status line, "Content-Type: application/json", the length and the connection header.
QByteArray httpReply(int status, const QByteArray& body, HttpConnectionMode mode);

// The interim reply that lets a client waiting on "Expect: 100-continue" send its body.
QByteArray httpContinue();

}  // namespace nolvex
