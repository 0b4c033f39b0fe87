#include "ui/sheet/SettingsPage.h"

#include <QLineEdit>

SettingsPage::SettingsPage(const QString& caption, CPhotoboothSettings& settings, QWidget* parent)
    : QWidget(parent)
    , m_caption(caption)
    , m_settings(settings)
{
}

void SettingsPage::showControls()
{
    loadControls();
    // A text set from the settings leaves the cursor at its end, which scrolls a long text's start away.
    for (QLineEdit* field : findChildren<QLineEdit*>()) {
        if (!field->hasFocus())
            field->setCursorPosition(0);
    }
}
