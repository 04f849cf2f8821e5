#pragma once
// The host's plug-in slots: every kind of platform plug-in, numbered in its fixed registration order.

namespace nolvex::plugins {

// A slot that this platform leaves empty stays in the list so that the numbers, and with them
// the order of the slots that are filled, never shift.
enum class PluginSlot {
  AudioPlayers = 1,
  CloudDocuments = 2,
  FilePicker = 3,
  // No cloud SDK exists on Linux: sign-in and the SDK's core have nothing to register.
  CloudSignIn = 4,
  CloudCore = 5,
  // Real-time audio and video calls: nothing in the planner calls them, so no such library is
  // linked and no camera is opened.
  RealTimeCalls = 6,
  // The third-party account sign-in: nothing calls it.
  AccountSignIn = 7,
  Hotkeys = 8,
  Notifications = 9,
  // The media engine that start-up initialises before the audio and media players are used.
  MediaLibraries = 10,
  // The media player together with its video output.
  MediaPlayer = 11,
  // Name and version come from the application object (configureApplicationIdentity).
  AppInfo = 12,
  AudioRecorder = 13,
  // Screen information: nothing calls it.
  ScreenInfo = 14,
  Speech = 15,
  // Only brings SQLite, which the application links anyway.
  SqliteLibraries = 16,
  Tray = 17,
  LinkLauncher = 18,
  // While a video plays the media player itself keeps the display awake, so no plug-in of its
  // own is registered here until something else needs the lock.
  WakeLock = 19,
  WindowManager = 20,
};

}  // namespace nolvex::plugins
