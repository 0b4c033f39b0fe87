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
    CPhotoboothSettings& settings = screens.Settings();
    settings.emailFromAddress = theme.emailFromAddress;
    settings.emailSubjectSlideshow = theme.emailSubjectSlideshow;
    settings.emailMsgHtmlSlideshow = theme.emailMsgHtmlSlideshow;
    settings.emailSubjectGif = theme.emailSubjectGif;
    settings.emailMsgHtmlGif = theme.emailMsgHtmlGif;
    settings.emailSubjectMp4 = theme.emailSubjectMp4;
    settings.emailMsgHtmlMp4 = theme.emailMsgHtmlMp4;
    settings.textMsgPhotos = theme.textMsgPhotos;
    settings.textMsgMp4 = theme.textMsgMp4;
    settings.textMsgGif = theme.textMsgGif;
    settings.textMsgSlideshow = theme.textMsgSlideshow;
}
