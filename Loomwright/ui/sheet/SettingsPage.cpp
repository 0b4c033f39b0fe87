#include "ui/sheet/SettingsPage.h"

SettingsPage::SettingsPage(const QString& caption, CPhotoboothSettings& settings, QWidget* parent)
    : QWidget(parent)
    , m_caption(caption)
    , m_settings(settings)
{
}
