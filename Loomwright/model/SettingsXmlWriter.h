#pragma once

#include <pugixml.hpp>

class CPhotoboothSettings;

/** The documents made from a settings object: the whole settings file and the three partial exports. */
enum class SettingsDocumentKind {
    Settings = 0,      // every section
    Sharing = 1,       // the sharing block of general_settings and simple_sharing
    Bluetooth = 2,     // bluetooth_commands
    VideoEditList = 3, // the edit list keys of video_settings and videoEditList
};

/**
 * Fills document (emptied first) with the root "quillon_ravaz" and the sections of that kind of document.
 * Writing the whole file keeps the invariants in settings too: the video loops and playback speed are
 * clamped and the QR codes squared.
 */
void WriteSettingsXml(CPhotoboothSettings& settings, pugi::xml_document& document,
                      SettingsDocumentKind kind = SettingsDocumentKind::Settings);
