#pragma once

#include "event/EventInfo.h"

#include <QDialog>
#include <QList>
#include <QSet>

#include <array>

class FieldValidator;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

/**
 * "Event": edits one event of the list: title, description, gallery id, password and hint,
 * the default and initial profile, and ten profile slots with a landscape and a portrait
 * settings.xml each, relative to the event folder. From a slot the operator chooses a settings
 * file (copied into the event when it lies elsewhere) or opens the profile settings sheet on it.
 *
 * The caller sets the event and runs DoModal; after OK, GetEvent() holds the edited event. An
 * event with one profile that has one orientation opens in the simple mode. Each control's
 * objectName is its control id (slot i: landscape path 1013 + 4i, its "..." 1014 + 4i, portrait
 * path 1015 + 4i, its "..." 1016 + 4i; the Edit buttons LandscapeEditId(i) and PortraitEditId(i)).
 */
class CEventDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kSlots = 10;

    CEventDialog(QWidget* parent, const QSet<QString>* eventTitles);

    /** Sets the event and fills the controls from it. */
    void SetEvent(const CEventInfo& event);
    const CEventInfo& GetEvent() const { return m_event; }
    /** Runs the dialog modally (ModalRun). */
    int DoModal();

    static int LandscapeEditId(int slot) { return slot == 0 ? 1053 : 1054 + slot; }
    static int PortraitEditId(int slot) { return slot == 0 ? 1054 : 1063 + slot; }

    /** "...": chooses the slot's settings file. */
    void SelectProfileSettingsFile(int slot, bool landscape);
    /** "Edit": runs the profile settings sheet on the slot's settings file. */
    void EditProfileSettings(int slot, bool landscape);
    /** "Edit event settings...": the sheet on each slot's landscape settings, else its portrait ones. */
    void OnEditEventSettings();
    void OnShowAdvancedSettings();
    /** "Regenerate manifests...": the manifests of the profiles the event had when the dialog opened. */
    void OnRegenerateManifests();
    void OnHelp();

    /** Checks every field, stopping at the first bad one; ends with OK when all are good. */
    void accept() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct SlotControls
    {
        QLineEdit* landscape = nullptr;
        QLineEdit* portrait = nullptr;
    };

    void CreateControls();
    void OnInitDialog();
    void ReadControls();
    void FillControls();
    void RefreshPasswordCharacter();
    void SetSimpleMode(bool simple);
    bool CheckSlots(FieldValidator& check);
    QString& SlotPath(int slot, bool landscape);

    const QSet<QString>* m_titles;
    CEventInfo m_event;
    CEventInfo m_openedEvent;
    QString m_title;
    QString m_description;
    QString m_galleryId;
    QString m_password;
    bool m_showPassword = false;
    QString m_passwordHint;
    int m_defaultProfile = 0;
    int m_initialProfile = 0;
    std::array<CProfile, kSlots> m_slots;

    QLineEdit* m_titleEdit = nullptr;
    QLineEdit* m_descriptionEdit = nullptr;
    QLineEdit* m_galleryIdEdit = nullptr;
    QLineEdit* m_passwordEdit = nullptr;
    QCheckBox* m_showPasswordBox = nullptr;
    QLineEdit* m_hintEdit = nullptr;
    QComboBox* m_defaultBox = nullptr;
    QComboBox* m_initialBox = nullptr;
    std::array<SlotControls, kSlots> m_slotControls;
    QList<QWidget*> m_advanced;
    QPushButton* m_editSettings = nullptr;
    QPushButton* m_showAdvanced = nullptr;
};
