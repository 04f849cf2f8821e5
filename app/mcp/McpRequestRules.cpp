/*
 * Judges a request by its headers, keeping no state between calls. Origin and Authorization go
 * through singleHeader, so a repeated one comes back as a failure, apart from a plain false;
 * hostAllowed has only false for both.
 */
#include "mcp/McpRequestRules.h"

#include <QUrl>

namespace nolvex {
namespace {

// The one value of a header, nothing when absent, or a failure when it is repeated.
Result<std::optional<QString>> singleHeader(const HttpRequestHead& head, const QByteArray& name,
                                            const char* shownName) {
  const QList<QByteArray> values = head.values(name);
  if (values.size() > 1) {
    return Result<std::optional<QString>>::failure(
        QStringLiteral("More than one value for header %1").arg(QLatin1String(shownName)));
  }
  if (values.isEmpty()) return Result<std::optional<QString>>::success(std::nullopt);
  return Result<std::optional<QString>>::success(QString::fromLatin1(values.first()));
}

}  // namespace

Result<bool> originAllowed(const HttpRequestHead& head) {
  const auto origin = singleHeader(head, "origin", "Origin");
  if (!origin) return Result<bool>::failure(origin.error());
  // No Origin header at all is allowed; one that is present must pass the host check below.
  if (!*origin) return Result<bool>::success(true);
  const QUrl url(**origin, QUrl::StrictMode);
  if (!url.isValid()) return Result<bool>::success(false);
  const QString host = url.host();
  return Result<bool>::success(host == QLatin1String("127.0.0.1") ||
                               host == QLatin1String("localhost") || host == QLatin1String("::1"));
}

bool hostAllowed(const HttpRequestHead& head, const QHostAddress& bound, quint16 port) {
  const QList<QByteArray> values = head.values("host");
  if (values.size() != 1 || !bound.isLoopback()) return false;
  const QByteArray suffix = ':' + QByteArray::number(port);
  if (!values.first().endsWith(suffix)) return false;
  const QByteArray name = values.first().chopped(suffix.size());
  if (name.compare("localhost", Qt::CaseInsensitive) == 0) return true;
  const QByteArray address = bound.toString().toLatin1();
  // toString gives an IPv6 address without the brackets a Host header puts around it.
  return bound.protocol() == QAbstractSocket::IPv6Protocol ? name == '[' + address + ']'
                                                           : name == address;
}

Result<bool> authorised(const HttpRequestHead& head, const QString& token) {
  const auto header = singleHeader(head, "authorization", "Authorization");
  if (!header) return Result<bool>::failure(header.error());
  const QString prefix = QStringLiteral("Bearer ");
  // The prefix is matched case-sensitively, with one space: "bearer " is refused.
  if (!*header || !(*header)->startsWith(prefix)) return Result<bool>::success(false);
  return Result<bool>::success(constantTimeEquals((*header)->mid(prefix.size()), token));
}

}  // namespace nolvex
