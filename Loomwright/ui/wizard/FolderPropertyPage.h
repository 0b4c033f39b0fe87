#pragma once

#include "ui/sheet/WizardPage.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

/**
 * "Step 1: Event Name and Device Info" of the setup wizard: the new event's name, description,
 * gallery id, target device and screen orientation, and the folder it goes in below the events
 * root. When that folder exists, Next offers the first free numbered name (Party1, Party2, ...).
 *
 * The wizard sets eventsRootFolder (and may preset the other members) before it runs, and reads
 * the members after it finishes. Controls: name 1009, description 1003, gallery id 1106, device
 * 1124, Portrait 1125, Landscape 1126.
 */
class CFolderPropertyPage : public WizardPage
{
    Q_OBJECT

public:
    CFolderPropertyPage();

    QString eventName;
    QString description;
    QString eventsRootFolder;
    /** The result: eventsRootFolder + "/" + the (possibly numbered) event name. */
    QString eventFolder;
    QString device = QStringLiteral("Standard iPad");
    bool portrait = true;
    QString galleryId;

    /** The devices offered, in their order. */
    static QStringList Devices();

    void loadControls() override;
    bool storeControls(FieldValidator& check) override;
    int OnWizardNext() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLineEdit* m_name = nullptr;
    QLineEdit* m_description = nullptr;
    QLineEdit* m_galleryId = nullptr;
    QComboBox* m_device = nullptr;
    QRadioButton* m_portrait = nullptr;
    QRadioButton* m_landscape = nullptr;
};
