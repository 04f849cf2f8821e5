#pragma once
// Fetches the picture of a link preview: only from under the web API's own base address, with a
// time-out, a byte cap and a decode limit, decoded off the main thread at the card's size.

#include <QImage>
#include <QString>
#include <functional>

class QObject;

namespace nolvex {

class Container;

// True when the address lies under the base address followed by "/".
bool isApiPictureAddress(const QString& address, const QString& apiBase);

// Calls done once on the main thread while context lives: the picture, or a null image when it is
// not the API's, cannot be fetched or does not decode. Nothing is requested for an address
// outside the API.
void fetchLinkPreviewPicture(Container& container, const QString& address, QObject* context,
                             std::function<void(const QImage& picture)> done);

// Decodes fetched bytes to fit the preview's picture box at twice its size; null when they are
// no picture or would pass the allocation limit.
QImage decodeLinkPreviewPicture(const QByteArray& bytes);

}  // namespace nolvex
