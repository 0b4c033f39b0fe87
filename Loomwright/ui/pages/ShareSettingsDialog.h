#pragma once

#include "ui/sheet/SettingsPage.h"

#include <QMap>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

/**
 * The "Share" page of the profile settings sheet: what a guest may share from the tablet and
 * how (email, text message, QR code, timeouts, payment, privacy). Its buttons open the email and
 * text dialogs of each kind of item (the email template in the simple mode), and "Save..." and
 * "Load..." export and import the sharing settings.
 */
class CShareSettingsDialog : public SettingsPage
{
    Q_OBJECT

public:
    explicit CShareSettingsDialog(CPhotoboothSettings& settings, QWidget* parent = nullptr);

    void loadControls() override;
    bool storeControls(FieldValidator& check) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls();
    void StoreChoices(CPhotoboothSettings& settings) const;
    void ApplyRule();
    void OnEmail(int button);
    void OnText(int button);
    void OnSave();
    void OnLoad();

    QCheckBox* m_sharePhotos = nullptr;
    QCheckBox* m_slideshowFirst = nullptr;
    QCheckBox* m_slideshowPreferGif = nullptr;
    QCheckBox* m_shareGifs = nullptr;
    QCheckBox* m_shareVideos = nullptr;
    QCheckBox* m_gifPreferGif = nullptr;
    QLineEdit* m_shareTimeout = nullptr;
    QLineEdit* m_sendingDuration = nullptr;
    QLineEdit* m_fromAddress = nullptr;
    QComboBox* m_textingMethod = nullptr;
    QLabel* m_textingNote = nullptr;
    QCheckBox* m_displayQrCode = nullptr;
    QLineEdit* m_qrCodeText = nullptr;
    QCheckBox* m_advanced = nullptr;
    QCheckBox* m_closeAfterSending = nullptr;
    QCheckBox* m_paymentMode = nullptr;
    QCheckBox* m_encrypt = nullptr;
    QMap<int, QPushButton*> m_buttons;
};
