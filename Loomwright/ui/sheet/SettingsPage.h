#pragma once

#include "model/PhotoboothSettings.h"
#include "ui/sheet/FieldValidator.h"
#include "ui/sheet/ModalRun.h"
#include "ui/sheet/PageExchange.h"

#include <QDialog>
#include <QWidget>

#include <utility>

/**
 * One page of the profile settings sheet. Every page of a sheet edits the sheet's one working
 * settings object: the sheet loads a page's controls from it each time the page becomes current
 * and stores them back when the page is left (a refused store keeps the page).
 *
 * The page itself is an empty frame with its caption; each settings page derives from it and
 * overrides loadControls and storeControls.
 */
class SettingsPage : public QWidget, public PageExchange
{
    Q_OBJECT

public:
    SettingsPage(const QString& caption, CPhotoboothSettings& settings, QWidget* parent = nullptr);

    QString caption() const { return m_caption; }
    CPhotoboothSettings& settings() { return m_settings; }
    const CPhotoboothSettings& settings() const { return m_settings; }

    void loadControls() override {}
    bool storeControls(FieldValidator&) override { return true; }

    /** Loads the controls; each text field not being typed in shows the beginning of its text. */
    void showControls();

    /**
     * Opens an editor on a copy of the settings: the page's controls are stored first (a refusal
     * opens nothing), the editor is built as Editor(this, copy, args...) and run modally, and
     * only when it ends with OK are its Settings() taken back and the controls shown again.
     * True when the settings were taken back.
     */
    template<class Editor, class... Args>
    bool openEditorOnCopy(Args&&... args);

private:
    QString m_caption;
    CPhotoboothSettings& m_settings;
};

template<class Editor, class... Args>
bool SettingsPage::openEditorOnCopy(Args&&... args)
{
    if (!storePage(*this, this))
        return false;
    const CPhotoboothSettings copy = m_settings;
    Editor editor(this, copy, std::forward<Args>(args)...);
    if (ModalRun::exec(editor) != QDialog::Accepted)
        return false;
    m_settings = editor.Settings();
    showControls();
    return true;
}
