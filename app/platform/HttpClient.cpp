/*
 * Pure helpers that build a form body and judge whether an address may carry a token and whether a
 * request has one.
 */
#include "platform/HttpClient.h"

#include <QHostAddress>

namespace nolvex {

QByteArray formUrlEncoded(const QList<std::pair<QString, QString>>& fields) {
  const auto component = [](const QString& text) {
    // A typed "+" has already become "%2B", so only spaces turn into "+": "a b+c" gives "a+b%2Bc".
    return QUrl::toPercentEncoding(text).replace("%20", "+");
  };
  QByteArray out;
  for (const auto& [name, value] : fields) {
    if (!out.isEmpty()) out += '&';
    out += component(name) + '=' + component(value);
  }
  return out;
}

bool isSecureServiceAddress(const QUrl& url) {
  if (!url.isValid() || url.host().isEmpty()) return false;
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("https")) return true;
  if (scheme != QLatin1String("http")) return false;
  // A name such as "localhost" does not parse as an address and is refused.
  const QHostAddress host(url.host());
  return !host.isNull() && host.isLoopback();
}

bool carriesToken(const HttpRequest& request) {
  for (const auto& header : request.headers) {
    if (header.first.compare("authorization", Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

}  // namespace nolvex
