/*
 * Turns a prepared skeleton and the user's answers into a finished event. The screens are drawn
 * first, because drawing them also fills skeleton.settings with touch actions, and only then is
 * that settings object written out. Failed saves leave as exceptions, so a return from
 * GenerateEvent means that the settings and the event info were both saved.
 */
#include "screens/EventGenerator.h"

#include <stdexcept>

#include "events/EventsList.h"
#include "manifest/Manifest.h"
#include "model/SettingsXmlWriter.h"
#include "model/XmlFile.h"
#include "screens/FirstScreens.h"
#include "screens/GifScreens.h"
#include "screens/PhotoScreens.h"
#include "screens/ScreenComposer.h"
#include "screens/VideoScreens.h"
#include "themes/ThemeFiles.h"
#include "wizard/EventSkeleton.h"
#include "wizard/SetupAnswers.h"

namespace {

[[noreturn]] void fail(const QString& text)
{
    throw std::runtime_error(text.toStdString());
}

} // namespace

void GenerateEventScreens(EventSkeleton& skeleton, const SetupAnswers& answers)
{
    // The theme may have changed since the last event was made from it.
    ForgetThemeListings();
    const CaptureModes modes{skeleton.photos, skeleton.gifs, skeleton.video};
    ScreenComposer screens(skeleton);
    MakeFirstScreens(screens, answers, modes);

    // Photos come before GIFs: the GIF step counts on the photo step having appended the option
    // actions and, with one shared ready screen, having saved the GIF ready overlays too.
    if (modes.photos)
        MakePhotoScreens(screens, answers, modes);
    if (modes.gifs)
        MakeGifScreens(screens, answers, modes);
    if (modes.video)
        MakeVideoScreens(screens, answers);

    screens.Release();
}

void WriteEventOutput(EventSkeleton& skeleton)
{
    pugi::xml_document document;
    WriteSettingsXml(skeleton.settings, document);
    if (!XmlFile::Save(document, skeleton.settingsPath))
        fail(QStringLiteral("Unable to save event settings file:\n") + skeleton.settingsPath);
    // Its outcome does not stop the event: the list's manifest command can write it again.
    WriteManifest(skeleton.settingsPath);
    if (!skeleton.event.SaveEventInfo())
        fail(QStringLiteral("Unable to save event info in folder:\n") + skeleton.eventFolder);
}

void GenerateEvent(EventSkeleton& skeleton, const SetupAnswers& answers)
{
    GenerateEventScreens(skeleton, answers);
    WriteEventOutput(skeleton);
}

void AddCreatedEvent(EventsList& events, const EventSkeleton& skeleton)
{
    // The list gets its own copy, and sorting may move it, so the new event is not necessarily the
    // last entry.
    events.currentEvents.append(skeleton.event);
    events.SortEvents();
}

QString EventCreatedText(const QString& eventName)
{
    return QStringLiteral("Event '") + eventName + QStringLiteral("' created");
}
