#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class ScreenComposer;

/** A button of a share overlay and the actions of every screen that shows it. */
struct ShareButton {
    QString image;
    bool drawn = false;
    QString shareAction;
    QString galleryAction;
    QString gallerySlideshowAction; // empty where no slideshow screen shows the button
};

/**
 * Places the drawn buttons in order on the overlay; each found button gets its share action, then
 * its gallery action with the gallery, then its gallery slideshow action with the gallery slideshow.
 */
void PlaceShareButtons(ScreenComposer& screens, const QList<ShareButton>& buttons, bool gallery, bool gallerySlideshow);

/**
 * Saves the overlay once for every share screen named (as name + ".png"), then copies each screen's
 * animation in the same order.
 */
void SaveShareScreens(ScreenComposer& screens, const QStringList& screenNames);
