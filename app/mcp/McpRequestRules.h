#pragma once
// The checks a tool-server request passes on its headers alone: the Origin rule, the Host rule
// and the token.

#include <QHostAddress>
#include <QString>

#include "core/Result.h"
#include "net/ConstantTimeEquals.h"
#include "net/HttpRequestReader.h"

namespace nolvex {

// Whether a page of another site could be the sender: allowed without an Origin header or when
// its host is a loopback name. A repeated header is a failure, not a refusal.
Result<bool> originAllowed(const HttpRequestHead& head);

// Whether "Host" names the server as it is bound: its loopback address or "localhost", with the
// port it listens on ("127.0.0.1:47815", "localhost:47815"; "[::1]:<port>" only on the IPv6
// loopback). A page of another site whose name was made to resolve to this machine (DNS
// rebinding) sends its own name, and is refused. A missing or repeated header is refused too.
bool hostAllowed(const HttpRequestHead& head, const QHostAddress& bound, quint16 port);

// Whether "Authorization" holds exactly "Bearer " and the token. A repeated header is a failure.
Result<bool> authorised(const HttpRequestHead& head, const QString& token);

}  // namespace nolvex
