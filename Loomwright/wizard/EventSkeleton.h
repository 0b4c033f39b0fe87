#pragma once

#include "event/EventInfo.h"
#include "model/PhotoboothSettings.h"
#include "wizard/SetupAnswers.h"

#include <QString>

/** One row of the device table: the tablet class an event is made for. */
struct DeviceScreen {
    QString family;
    int width = 0; // as the table gives it; oriented by the caller
    int height = 0;
    int screenAspectRatio = 0;
};

/** The device row for a device text ("iPad Pro 11\"" contains "iPad Pro 11"); the generic iPad otherwise. */
DeviceScreen LookUpDevice(const QString& device);

/** The live view rectangle, in percent of a W x H screen, for an aspect ratio index. */
CGRect LiveViewRect(int aspectRatio, bool portrait, int width, int height, const QString& device);

/** Everything a new event starts from, before any screen is drawn. */
struct EventSkeleton {
    CEventInfo event;
    CProfile profile;
    CPhotoboothSettings settings;
    QString themeFolder;
    QString eventFolder;
    QString settingsFolder;
    QString settingsPath;
    int screenWidth = 0;
    int screenHeight = 0;
    QString deviceFamily;
    bool photos = false;
    bool gifs = false;
    bool video = false;
};

/**
 * Builds the skeleton from the answers; sharingSettings are the sharing page's settings (model
 * defaults plus its dialogs' changes), which the new settings start from. Touches no file.
 */
EventSkeleton BuildEventSkeleton(const SetupAnswers& answers, const CPhotoboothSettings& sharingSettings,
                                 const QString& eventsRoot, const QString& themesFolder);

/**
 * Creates the event folder, which must not exist yet (a folder that appeared after the name was
 * chosen is refused, never reused), and its settings folder. On failure *error is
 * "Unable to create folder:\n" and the folder that could not be made.
 */
bool CreateEventFolders(const EventSkeleton& skeleton, QString* error);
