/*
 * Builds share overlays from a button list: one drawn image can carry the actions of several
 * screens, because those screens share one saved picture.
 */
#include "screens/ShareButtons.h"

#include "screens/ScreenComposer.h"

using namespace Qt::StringLiterals;

void PlaceShareButtons(ScreenComposer& screens, const QList<ShareButton>& buttons, bool gallery, bool gallerySlideshow)
{
    for (const ShareButton& button : buttons) {
        if (!button.drawn)
            continue;
        QStringList actions{button.shareAction};
        if (gallery)
            actions.append(button.galleryAction);
        // The slideshow flag is tested apart from the gallery flag; a button without a slideshow
        // action simply gets none.
        if (gallerySlideshow && !button.gallerySlideshowAction.isEmpty())
            actions.append(button.gallerySlideshowAction);
        screens.PlaceButton(button.image, actions);
    }
}

void SaveShareScreens(ScreenComposer& screens, const QStringList& screenNames)
{
    QStringList files;
    for (const QString& name : screenNames)
        files.append(name + u".png"_s);
    screens.SaveScreen(files);
    for (const QString& name : screenNames)
        screens.CopyScreenAnimation(name);
}
