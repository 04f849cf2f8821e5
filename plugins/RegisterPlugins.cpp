#include "RegisterPlugins.h"

#include <QUrl>

#include "BuildSettings.h"
#include "PluginLineup.h"
#include "audio/EncodingAudioRecorder.h"
#include "audio/MpvAudioPlayers.h"
#include "audio/MpvEngine.h"
#include "audio/MpvMediaPlayer.h"
#include "audio/QtPcmCapture.h"
#include "cloud/HttpsCloudDocuments.h"
#include "desktop/QtFilePicker.h"
#include "desktop/QtLinkLauncher.h"
#include "hotkeys/X11GlobalHotkeys.h"
#include "notifications/DbusDesktopNotifications.h"
#include "speech/PocketSphinxRecognition.h"
#include "speech/QtSpeechAudioInput.h"
#include "tray/QtTrayIcon.h"
#include "window/QtWindowManager.h"

namespace nolvex::plugins {

void registerGeneratedPlugins(PlatformRegistry& registry) {
  registerGeneratedPlugins(registry, QUrl(QString::fromUtf8(build::kAppConfigUrl)));
}

// Only plug-ins the planner calls are registered; a slot left empty reads as its Unavailable
// stand-in. The audio, tray, hotkey, notification, recorder and speech plug-ins are always there
// and tell for themselves whether this desktop offers them (speech needs a microphone and a
// model for the desktop's language; the recorder fails to start without a microphone).
void registerGeneratedPlugins(PlatformRegistry& registry, const QUrl& appConfigUrl) {
  // One engine behind the audio players and the media player; start-up initialises it.
  auto mediaEngine = std::make_shared<MpvEngine>(MpvEngine::outputFromEnvironment());
  PluginLineup lineup;
  lineup.add<AudioPlayers>(PluginSlot::AudioPlayers, std::make_shared<MpvAudioPlayers>(mediaEngine));
  if (appConfigUrl.isValid() && !appConfigUrl.isEmpty()) {
    lineup.add<CloudDocuments>(PluginSlot::CloudDocuments,
                               std::make_shared<HttpsCloudDocuments>(appConfigUrl));
  }
  lineup.add<FilePicker>(PluginSlot::FilePicker, std::make_shared<QtFilePicker>());
  lineup.add<GlobalHotkeys>(PluginSlot::Hotkeys, std::make_shared<X11GlobalHotkeys>());
  lineup.add<DesktopNotifications>(PluginSlot::Notifications,
                                   std::make_shared<DbusDesktopNotifications>());
  lineup.add<MediaEngine>(PluginSlot::MediaLibraries, mediaEngine);
  lineup.add<MediaPlayer>(PluginSlot::MediaPlayer, std::make_shared<MpvMediaPlayer>(mediaEngine));
  lineup.add<AudioRecorder>(
      PluginSlot::AudioRecorder,
      std::make_shared<EncodingAudioRecorder>(std::make_shared<QtPcmCapture>()));
  lineup.add<SpeechRecognition>(
      PluginSlot::Speech,
      std::make_shared<PocketSphinxRecognition>(std::make_shared<QtSpeechAudioInput>()));
  lineup.add<TrayIcon>(PluginSlot::Tray, std::make_shared<QtTrayIcon>());
  lineup.add<LinkLauncher>(PluginSlot::LinkLauncher, std::make_shared<QtLinkLauncher>());
  lineup.add<WindowManager>(PluginSlot::WindowManager, std::make_shared<QtWindowManager>());
  lineup.registerInto(registry);
}

}  // namespace nolvex::plugins
