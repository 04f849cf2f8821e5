#pragma once
// Lets the user pick video and audio files for the dashboard: each is kept as an attachment copy,
// the copies play, and the video tile comes onto the dashboard selected.

class QObject;

namespace nolvex {

class Container;

// Opens the file picker for several video and audio files. A cancelled picker changes nothing.
// Otherwise each picked file is copied into the attachments folder (on a worker, one after
// another), the copies become the media queue, the hidden video tile is made full and placed,
// and the video tile is selected. When the caller goes away in the meantime, the operation
// ends quietly.
void pickAndOpenMedia(Container& container, QObject* caller);

}  // namespace nolvex
