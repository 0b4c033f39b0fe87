#include "screens/ShareTexts.h"

#include <stdexcept>

#include "model/PhotoboothSettings.h"
#include "model/SettingsXmlReader.h"
#include "model/XmlFile.h"
#include "screens/ScreenComposer.h"
#include "themes/ThemeFiles.h"

void TakeThemeShareTexts(ScreenComposer& screens)
{
    const QString path =
        FindThemeFile(QStringLiteral("share.xml"), screens.Portrait(), screens.ThemeFolder(), screens.DeviceFamily());
    if (path.isEmpty())
        return;
    // The document's own DOCTYPE is never acted on: no entity it declares is expanded or fetched.
    pugi::xml_document document;
    if (!XmlFile::Load(path, document))
        return;
    CPhotoboothSettings theme;
    try {
        ReadSettingsXml(theme, document);
    } catch (const std::exception&) {
        return;
    }
    // A text the theme leaves empty keeps the one the wizard gave (a theme has no sender address of its own).
    CPhotoboothSettings& settings = screens.Settings();
    for (QString CPhotoboothSettings::*text :
         {&CPhotoboothSettings::emailFromAddress, &CPhotoboothSettings::emailSubjectSlideshow,
          &CPhotoboothSettings::emailMsgHtmlSlideshow, &CPhotoboothSettings::emailSubjectGif,
          &CPhotoboothSettings::emailMsgHtmlGif, &CPhotoboothSettings::emailSubjectMp4,
          &CPhotoboothSettings::emailMsgHtmlMp4, &CPhotoboothSettings::textMsgPhotos, &CPhotoboothSettings::textMsgMp4,
          &CPhotoboothSettings::textMsgGif, &CPhotoboothSettings::textMsgSlideshow}) {
        if (!(theme.*text).isEmpty())
            settings.*text = theme.*text;
    }
}
