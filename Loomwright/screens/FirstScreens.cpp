/*
 * Draws the screens around the captures: background, standby, gallery, session notices, options
 * menu and sending screens. The helpers share one ScreenComposer, whose overlay canvas is cleared,
 * drawn on and saved for one screen after another, while its settings collect the touch actions.
 * The menu also uses the second overlay canvas, for its second picture. Where a theme picture is
 * missing, the code turns to another name, a bare touch area or no screen file at all.
 */
#include "screens/FirstScreens.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPainter>

#include "model/PhotoboothSettings.h"
#include "screens/ScreenBackground.h"
#include "screens/ScreenComposer.h"
#include "screens/ShareTexts.h"
#include "themes/ThemeAssets.h"
#include "themes/ThemeFiles.h"
#include "wizard/SetupAnswers.h"

using namespace Qt::StringLiterals;

namespace {

using Canvas = ScreenComposer::Canvas;

const QColor kMenuShade(0, 0, 0, 100);

// Draws on the overlay as it finds it, so the caller must clear it first. With a slideshow the
// function ends early: the screen then has one wide touch area and the slideshow_cancel button,
// but no exit button or animation.
void makeStandby(ScreenComposer& screens, const SetupAnswers& answers, const CaptureModes& modes)
{
    const QString modeAction = QString::fromLatin1(StandbyModeAction(modes));
    if (answers.addSlideshow) {
        screens.AddTouchAction(CGRect{2, 5, 96, 93}, modeAction);
        screens.PlaceButton(u"slideshow_cancel"_s, {modeAction});
        screens.SaveScreen(u"standby.png"_s);
        return;
    }
    if (!screens.PlaceButton(u"exit"_s, {u"exitFromStandby"_s}))
        screens.AddTouchAction(CGRect{0, 0, 10, 10}, u"exitFromStandby"_s);
    bool drawn = modes.photos && screens.PlaceButton(u"standby_to_stills_ready"_s, {u"standbyToStills"_s});
    const bool gifDrawn = modes.gifs && screens.PlaceButton(u"standby_to_gif_ready"_s, {u"standbyToGif"_s});
    // The general picture is used only when neither mode button was found, and welcome only when
    // standby_to_ready is missing as well.
    if (!gifDrawn && !drawn)
        drawn = screens.PlaceButton(u"standby_to_ready"_s, {modeAction}) || screens.PlaceButton(u"welcome"_s, {modeAction});
    screens.SaveScreen(u"standby.png"_s);

    AssetRect rect;
    const auto copyGif = [&](const QString& name) {
        return CopyThemeGif(screens.ThemeFolder(), name, screens.SettingsFolder(), screens.Width(), screens.Height(),
                            screens.DeviceFamily(), QString(), &rect);
    };
    // The animation's own rectangle becomes the touch area. Without an animation, drawn is still
    // false if only the GIF button was found, so with photos and GIFs the large area gets
    // standbyToStills and photos stay reachable.
    if (copyGif(u"standby"_s) || copyGif(u"welcome"_s))
        screens.AddTouchAction(rect, modeAction);
    else if (!drawn)
        screens.AddTouchAction(CGRect{10, 10, 80, 80}, modeAction);
}

void makeSessionScreen(ScreenComposer& screens, const QString& text, bool withAction, const QString& fileName)
{
    screens.ClearOverlay();
    {
        // The block ends the painter before the button goes onto the same image, because Qt allows
        // one active painter per image.
        QImage& overlay = screens.Image(Canvas::Overlay);
        QPainter painter(&overlay);
        screens.PreparePainter(painter, Canvas::Overlay);
        QFont font(u"Arial"_s);
        font.setStyleHint(QFont::SansSerif);
        font.setPointSizeF(40);
        // Measuring against the overlay image gives the text size at the resolution it is painted
        // with.
        const QSizeF box = QFontMetricsF(font, &overlay).size(0, text);
        // Centres the text and sets its lower edge at a quarter of the height: on 1024 x 768 with
        // a 600 x 60 text, the origin is (212, 132).
        const QPointF origin((screens.Width() - box.width()) * 0.5, screens.Height() / 4 - box.height());
        painter.setFont(font);
        painter.setPen(QColor(255, 255, 255));
        painter.drawText(QRectF(origin, box), Qt::AlignLeft | Qt::AlignTop, text);
    }
    if (withAction)
        screens.PlaceButton(u"session_cancel"_s, {u"exitFromBeforeAfterSession"_s});
    else
        screens.DrawImage(u"session_cancel"_s, Canvas::Overlay);
    screens.SaveScreen(fileName);
}

// Both flags false would give the mirroring name; makeMenu rules that out by returning early.
QString menuBackgroundName(bool styles, bool mirroring)
{
    if (styles && mirroring)
        return u"menu_background_styles_mirroring.png"_s;
    return styles ? u"menu_background_styles.png"_s : u"menu_background_mirroring.png"_s;
}

void drawMenuBackground(ScreenComposer& screens, bool styles, bool mirroring)
{
    QString path = FindThemeFile(menuBackgroundName(styles, mirroring), screens.Portrait(), screens.ThemeFolder(),
                                 screens.DeviceFamily());
    if (path.isEmpty())
        path = FindThemeFile(u"menu_background.png"_s, screens.Portrait(), screens.ThemeFolder(), screens.DeviceFamily());
    if (path.isEmpty())
        return;
    QImageReader reader(path);
    // Qt counts this limit in megabytes, hence the division, and keeps it for the whole process,
    // not for this reader alone.
    reader.setAllocationLimit(int(kThemeImageByteLimit / (1024 * 1024)));
    const QImage picture = reader.read();
    // A failed read gives a null image of width 0; returning here keeps the shade that makeMenu
    // has painted, which the loop below would wipe.
    if (picture.width() <= 0)
        return;
    screens.SetHighQualityOverlays();
    for (const Canvas canvas : {Canvas::Overlay, Canvas::SecondOverlay}) {
        screens.Clear(canvas, Qt::transparent);
        QPainter painter(&screens.Image(canvas));
        screens.PreparePainter(painter, canvas);
        painter.drawImage(QRect(0, 0, screens.Width(), screens.Height()), picture);
    }
}

void addMenuOption(ScreenComposer& screens, const QString& name, const QString& action)
{
    AssetRect rect;
    // An option without a picture gets no touch action either, so no invisible area is left on the
    // menu.
    if (!screens.DrawImage(u"menu_"_s + name, Canvas::Overlay, &rect)
        && !screens.DrawImage(name, Canvas::Overlay, &rect))
        return;
    if (!screens.DrawImage(u"menu_"_s + name + u"_unselected"_s, Canvas::Overlay, &rect))
        screens.DrawImage(name + u"_unselected"_s, Canvas::SecondOverlay, &rect);
    screens.AddTouchAction(rect, action);
}

void makeMenu(ScreenComposer& screens, const SetupAnswers& answers, const CaptureModes& modes)
{
    if (!answers.menuForOptions || !(answers.addStyles || answers.addMirroring))
        return;
    screens.Clear(Canvas::Overlay, kMenuShade);
    screens.Clear(Canvas::SecondOverlay, kMenuShade);
    drawMenuBackground(screens, answers.addStyles, answers.addMirroring);
    screens.PlaceButton(u"menu_close"_s, {u"menu1Close"_s});
    if (answers.addStyles) {
        addMenuOption(screens, u"color"_s, u"menu1ColorStyle"_s);
        addMenuOption(screens, u"bw"_s, u"menu1MonoStyle"_s);
        addMenuOption(screens, u"sepia"_s, u"menu1SepiaStyle"_s);
        addMenuOption(screens, u"comic"_s, u"menu1ComicStyle"_s);
    }
    if (answers.addMirroring && (modes.photos || modes.gifs)) {
        addMenuOption(screens, u"mirrorOff"_s, u"menu1MirrorOff"_s);
        addMenuOption(screens, u"mirrorLeftRight"_s, u"menu1MirrorLeftRight"_s);
        addMenuOption(screens, u"mirrorTopBottom"_s, u"menu1MirrorTopBottom"_s);
        addMenuOption(screens, u"mirror2x2"_s, u"menu1Mosaic2x2"_s);
        addMenuOption(screens, u"mirrorSwapTopHalves"_s, u"menu1SwapTopHalves"_s);
    }
    screens.SaveScreen(u"menu1.png"_s);
    screens.SaveCanvas(Canvas::SecondOverlay, {u"menu1_selected.png"_s});
}

void makeSending(ScreenComposer& screens, const QString& kind)
{
    CopyKeyboardLayouts(kind, screens.SettingsFolder(), screens.ThemeFolder(), screens.Width(), screens.Height(),
                        screens.DeviceFamily());
    const QString name = u"sending_"_s + kind;
    screens.CopyScreenAnimation(name);
    screens.ClearOverlay();
    // Keyboard layouts and animation are copied in any case, but a theme without the picture gets
    // no PNG file.
    if (screens.DrawImage(name, Canvas::Overlay))
        screens.SaveScreen(name + u".png"_s);
}

} // namespace

// Photos win over GIFs and GIFs over video, so an event with photos and GIFs gets standbyToStills.
// With all flags false the result is standbyToVideo.
const char* StandbyModeAction(const CaptureModes& modes)
{
    if (modes.photos)
        return "standbyToStills";
    return modes.gifs ? "standbyToGif" : "standbyToVideo";
}

void MakeFirstScreens(ScreenComposer& screens, const SetupAnswers& answers, const CaptureModes& modes)
{
    DrawScreenBackground(screens, answers);
    screens.SaveBackground(u"default_background.jpg"_s);
    screens.Settings().standbySlideshow = answers.addSlideshow;
    screens.ClearOverlay();
    makeStandby(screens, answers, modes);

    if (answers.addGallery) {
        // Without this the standby buttons would stay visible on gallery.png.
        screens.ClearOverlay();
        screens.PlaceButton(u"gallery_cancel"_s, {u"galleryExit"_s});
        screens.SaveScreen(u"gallery.png"_s);
    }

    makeSessionScreen(screens, u"Photo booth will open later"_s, true, u"before_session.png"_s);
    makeSessionScreen(screens, u"Photo booth is closed"_s, false, u"after_session.png"_s);
    makeMenu(screens, answers, modes);
    makeSending(screens, u"email"_s);
    makeSending(screens, u"text"_s);
    TakeThemeShareTexts(screens);
}
