/*
 * Provides the settings page for sharing by email, text message and QR code, and the way into the
 * editors of the individual messages. Unlike a dialog that works on its own copy, the page writes
 * to the settings it was constructed with. Check boxes and lists feed a rule that updates the
 * controls after each change, without storing anything. Before a message editor for a looked-up
 * target opens, or a settings file is saved or loaded, the page is stored, so that those steps
 * work on what the user sees. A refused field stops them.
 */
#include "ui/pages/ShareSettingsDialog.h"

#include "pages/ExportFileName.h"
#include "pages/SharePageRules.h"
#include "pages/ShareTargets.h"
#include "pages/SharingSettingsFile.h"
#include "text/HtmlEntities.h"
#include "ui/DisplayName.h"
#include "ui/OnlineHelp.h"
#include "ui/UserPrompts.h"
#include "ui/email/EmailTemplateDialog.h"
#include "ui/pages/EmailSettingsDialog.h"
#include "ui/pages/PageFields.h"
#include "ui/pages/TextMsgSettingsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <initializer_list>
#include <utility>

using namespace PageFields;

namespace {

const QString kFilter = QStringLiteral("Share settings (*.xml)");

void showError(QWidget* parent, const QString& text)
{
    UserPrompts::message(parent, QMessageBox::Critical, kEditorDisplayName, text);
}

} // namespace

CShareSettingsDialog::CShareSettingsDialog(CPhotoboothSettings& settings, QWidget* parent)
    : SettingsPage(QStringLiteral("Share"), settings, parent)
{
    setObjectName(QStringLiteral("138"));
    CreateControls();
    // The call is made from the constructor, so it runs this class's version, not one overridden
    // further down. It needs the widgets from CreateControls() to exist.
    loadControls();
}

void CShareSettingsDialog::CreateControls()
{
    // Registers each button under its number, which serves as its object name and as the key for
    // connecting it below.
    const auto addButton = [this](int id, const QString& text) {
        QPushButton* created = button(this, QByteArray::number(id).constData(), text);
        m_buttons.insert(id, created);
        return created;
    };
    auto* items = new QGridLayout;
    // Each row's check box, then its email and text buttons, made in that order for the tab order.
    const auto row = [&](int at, QWidget* check, int indent, std::initializer_list<std::pair<int, QString>> buttons) {
        // The check box sits in a row layout of its own, so that the indent shifts only the box
        // and the buttons of all rows stay aligned from column 1 on.
        auto* cell = new QHBoxLayout;
        cell->addSpacing(indent);
        cell->addWidget(check);
        items->addLayout(cell, at, 0);
        int column = 1;
        for (const auto& [id, text] : buttons)
            items->addWidget(addButton(id, text), at, column++);
    };
    // The indent marks an option as belonging to the box above it. It is used again for the QR
    // code text, which sits under its own check box.
    const int indent = 20;
    m_sharePhotos = checkBox(this, "1038", QStringLiteral("Share photos"));
    row(0, m_sharePhotos, 0, {{1016, QStringLiteral("Photo email...")}, {1020, QStringLiteral("Photo text...")}});
    m_slideshowFirst = checkBox(this, "1094", QStringLiteral("Show slideshow first in sharing screen"));
    row(1, m_slideshowFirst, indent, {});
    m_slideshowPreferGif = checkBox(this, "1095", QStringLiteral("Share slideshow GIF if available (else share MP4 video)"));
    row(2, m_slideshowPreferGif, indent,
        {{1019, QStringLiteral("Slideshow email...")}, {1021, QStringLiteral("Slideshow text...")}});
    m_shareGifs = checkBox(this, "1039", QStringLiteral("Share burst GIFs/MP4s"));
    row(3, m_shareGifs, 0, {{1017, QStringLiteral("GIF email...")}, {1022, QStringLiteral("GIF text...")}});
    m_gifPreferGif = checkBox(this, "1096", QStringLiteral("Share burst GIF if available (else share MP4 video)"));
    row(4, m_gifPreferGif, indent, {{1018, QStringLiteral("MP4 email...")}, {1023, QStringLiteral("MP4 text...")}});
    m_shareVideos = checkBox(this, "1042", QStringLiteral("Share videos"));
    row(5, m_shareVideos, 0, {{1024, QStringLiteral("Video email...")}, {1025, QStringLiteral("Video text...")}});

    QFormLayout* times = formLayout();
    m_shareTimeout = numberEdit(this, "1040");
    times->addRow(QStringLiteral("Sharing screen timeout in secs (0=disabled):"), m_shareTimeout);
    m_sendingDuration = numberEdit(this, "1041");
    times->addRow(QStringLiteral("Sending screen display time in secs (0=disabled):"), m_sendingDuration);
    m_fromAddress = edit(this, "1106");
    // The minimum width is 32 times the letter x in the current font, so it scales with the font
    // size.
    m_fromAddress->setMinimumWidth(m_fromAddress->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 32);
    times->addRow(QStringLiteral("'From' email address:"), m_fromAddress);

    auto* left = new QVBoxLayout;
    left->addLayout(items);
    left->addSpacing(12);
    left->addLayout(times);
    left->addStretch();

    QFormLayout* texting = formLayout();
    m_textingMethod = list(this, "1169", TextingMethods());
    texting->addRow(QStringLiteral("Texting:"), m_textingMethod);
    m_textingNote = new QLabel(this);
    m_textingNote->setObjectName(QStringLiteral("1177"));
    m_textingNote->setWordWrap(true);
    m_displayQrCode = checkBox(this, "1108", QStringLiteral("Display QR code in sharing screens"));
    m_qrCodeText = edit(this, "1189");
    auto* qrText = new QHBoxLayout;
    qrText->addSpacing(indent);
    qrText->addWidget(m_qrCodeText);
    m_advanced = checkBox(this, "1167", QStringLiteral("Advanced sharing settings"));
    m_closeAfterSending = checkBox(this, "1154", QStringLiteral("Close sharing screen after sending email or text"));
    m_paymentMode = checkBox(this, "1168", QStringLiteral("Payment mode"));
    m_encrypt = checkBox(this, "1221", QStringLiteral("Encrypt email addresses and phone numbers for privacy"));
    QPushButton* save = button(this, "1008", QStringLiteral("Save..."));
    QPushButton* load = button(this, "1163", QStringLiteral("Load..."));
    auto* file = new QHBoxLayout;
    file->addWidget(save);
    file->addWidget(load);
    file->addStretch();

    auto* right = new QVBoxLayout;
    right->addLayout(texting);
    right->addWidget(m_textingNote);
    right->addSpacing(12);
    right->addWidget(m_displayQrCode);
    right->addLayout(qrText);
    right->addWidget(m_advanced);
    right->addWidget(m_closeAfterSending);
    right->addWidget(m_paymentMode);
    right->addWidget(m_encrypt);
    right->addSpacing(12);
    right->addLayout(file);
    right->addStretch();

    auto* columns = new QHBoxLayout(this);
    columns->addLayout(left);
    columns->addSpacing(24);
    columns->addLayout(right, 1);

    // Only these boxes rerun the rule. The remaining ones are still read by it, through
    // StoreChoices(), the next time it runs.
    for (QCheckBox* box : {m_sharePhotos, m_shareGifs, m_shareVideos, m_displayQrCode, m_advanced})
        connect(box, &QCheckBox::clicked, this, &CShareSettingsDialog::ApplyRule);
    // Unlike clicked, this signal is also emitted when code changes the index, so the rule may run
    // while loadControls() is still halfway through. That run works on a copy, and loadControls()
    // applies the rule again at its end.
    connect(m_textingMethod, &QComboBox::currentIndexChanged, this, &CShareSettingsDialog::ApplyRule);
    // Each number listed by ShareEmailTargets() and ShareTextButtons() needs a button made above,
    // because value() gives null for an unknown key and the connection would fail. The lambda
    // captures the number by value, as the loop variable is gone by the time of the click.
    for (const ShareEmailTarget& target : ShareEmailTargets())
        connect(m_buttons.value(target.button), &QPushButton::clicked, this, [this, id = target.button] { OnEmail(id); });
    for (const int id : ShareTextButtons())
        connect(m_buttons.value(id), &QPushButton::clicked, this, [this, id] { OnText(id); });
    connect(save, &QPushButton::clicked, this, &CShareSettingsDialog::OnSave);
    connect(load, &QPushButton::clicked, this, &CShareSettingsDialog::OnLoad);
}

// Runs at construction and again after an import, so it has to set each control that an import
// could change. A control left out would show its old state, and the next store would write that
// state over the imported value.
void CShareSettingsDialog::loadControls()
{
    const CPhotoboothSettings& s = settings();
    m_sharePhotos->setChecked(s.sharePhotos);
    m_slideshowFirst->setChecked(s.showSlideshowFirstInSharingScreen);
    m_slideshowPreferGif->setChecked(s.shareSlideshowPreferGif);
    m_shareGifs->setChecked(s.shareGifs);
    m_shareVideos->setChecked(s.shareVideos);
    m_gifPreferGif->setChecked(s.shareGifPreferGif);
    showNumber(m_shareTimeout, s.shareTimeoutInSecs);
    showNumber(m_sendingDuration, s.shareSendingScreenDuration);
    m_fromAddress->setText(s.emailFromAddress);
    showIndex(m_textingMethod, s.textingMethod);
    m_displayQrCode->setChecked(s.sharingDisplayQRCode);
    m_qrCodeText->setText(s.sharingQRCodeText);
    m_advanced->setChecked(s.advancedSharingSettings);
    m_closeAfterSending->setChecked(s.shareCloseAfterSending);
    m_paymentMode->setChecked(s.sharePaymentMode);
    m_encrypt->setChecked(s.encryptEmailAddressesAndPhoneNumbers);
    ApplyRule();
}

// The two numbers are checked before the texts and choices are written, so a refusal leaves those
// untouched. The numbers are stored one by one, though: with a timeout of 60 and a sending time of
// 45, over the limit of 30, the 60 is stored and the method returns false.
bool CShareSettingsDialog::storeControls(FieldValidator& check)
{
    CPhotoboothSettings& s = settings();
    if (!(take(check.integer(m_shareTimeout, 0, 1000), s.shareTimeoutInSecs)
          && take(check.integer(m_sendingDuration, 0, 30), s.shareSendingScreenDuration)))
        return false;
    s.emailFromAddress = m_fromAddress->text();
    s.sharingQRCodeText = m_qrCodeText->text();
    StoreChoices(s);
    return true;
}

// Copies the controls that need no validation into whichever settings object it is given: the real
// one when the page is stored, a temporary one in ApplyRule(). A new check box has to be added
// here and in loadControls().
void CShareSettingsDialog::StoreChoices(CPhotoboothSettings& s) const
{
    s.sharePhotos = m_sharePhotos->isChecked();
    s.showSlideshowFirstInSharingScreen = m_slideshowFirst->isChecked();
    s.shareSlideshowPreferGif = m_slideshowPreferGif->isChecked();
    s.shareGifs = m_shareGifs->isChecked();
    s.shareVideos = m_shareVideos->isChecked();
    s.shareGifPreferGif = m_gifPreferGif->isChecked();
    s.textingMethod = selectedIndex(m_textingMethod);
    s.sharingDisplayQRCode = m_displayQrCode->isChecked();
    s.advancedSharingSettings = m_advanced->isChecked();
    s.shareCloseAfterSending = m_closeAfterSending->isChecked();
    s.sharePaymentMode = m_paymentMode->isChecked();
    s.encryptEmailAddressesAndPhoneNumbers = m_encrypt->isChecked();
}

// Lays the current choices over a temporary copy, so that the rule sees the form as shown together
// with the settings that have no control here. The real settings change only when the page is
// stored.
void CShareSettingsDialog::ApplyRule()
{
    CPhotoboothSettings shown = settings();
    StoreChoices(shown);
    apply(this, SharePageRule(shown));
}

// Opens the editor that belongs to the button. Photo email has two: the template editor in simple
// mode, and the same subject and message dialog as the other targets once advanced sharing is on.
// The mode is read from the check box, because the stored setting may be older than the form.
void CShareSettingsDialog::OnEmail(int button)
{
    if (button == 1016 && !m_advanced->isChecked()) {
        openEditorOnCopy<CEmailTemplateDialog>();
        return;
    }
    // The lookup comes first, so that a button without a target stores nothing. The page is stored
    // before the dialog reads its values, and a refused field keeps the dialog from opening.
    const ShareEmailTarget* target = ShareEmailTargetOf(button);
    if (!target || !storePage(*this, this))
        return;
    CPhotoboothSettings& s = settings();
    CEmailSettingsDialog dialog(this, target->kind);
    dialog.SetCaptionText(target->caption);
    // The target holds pointers to members, which lets one piece of code serve all targets. The
    // arrow binds before the .* operator, so this reads s.*(target->subject).
    dialog.SetSubject(s.*target->subject);
    dialog.SetMessage(s.*target->message);
    dialog.SetAttachmentValues(LoadAttachmentValues(s, target->kind));
    // On Cancel the target's texts and attachment values stay as they were, but the page values
    // stored above remain stored.
    if (ModalRun::exec(dialog) != QDialog::Accepted)
        return;
    s.*target->subject = dialog.Subject();
    // Only the message is encoded as HTML entities. The subject here and the messages in OnText()
    // are stored as their dialogs return them.
    s.*target->message = EncodeHtmlEntities(dialog.Message());
    StoreAttachmentValues(s, target->kind, dialog.GetAttachmentValues());
}

// Works like OnEmail(), except that the target is returned by value, so button number 0 stands for
// no match where the email lookup returns null. Advanced mode is part of the lookup, so it can
// affect which target a button gets.
void CShareSettingsDialog::OnText(int button)
{
    const ShareTextTarget target = ShareTextTargetOf(button, m_advanced->isChecked());
    if (target.button == 0 || !storePage(*this, this))
        return;
    CPhotoboothSettings& s = settings();
    CTextMsgSettingsDialog dialog(this);
    dialog.SetCaptionText(target.caption);
    dialog.SetMessage(s.*target.message);
    if (target.photoSize)
        dialog.SetMaxPhotoSize(s.textMaxWidthPhotos, s.textMaxHeightPhotos);
    if (ModalRun::exec(dialog) != QDialog::Accepted)
        return;
    s.*target.message = dialog.Message();
    // The size limit is read back under the same condition as it was set. For other targets the
    // dialog was never given the stored limits, and copying its values would overwrite them.
    if (target.photoSize) {
        s.textMaxWidthPhotos = dialog.MaxPhotoWidth();
        s.textMaxHeightPhotos = dialog.MaxPhotoHeight();
    }
}

void CShareSettingsDialog::OnSave()
{
    if (!storePage(*this, this))
        return;
    const QString chosen = UserPrompts::saveFileName(this, QStringLiteral("Save Sharing Settings"), QString(), kFilter);
    if (chosen.isEmpty())
        return;
    // The path may differ from the name chosen, so both the export and the error message use the
    // completed one.
    const QString path = WithXmlExtension(chosen);
    if (!ExportSharingSettings(settings(), path))
        showError(this, QStringLiteral("Error saving sharing settings to file:\n") + path);
}

// Stores the page first because the import works on the settings in place and the reload at the
// end overwrites the controls. Edits not stored by then would be lost, even after a failed import.
void CShareSettingsDialog::OnLoad()
{
    if (!storePage(*this, this))
        return;
    const QString path = UserPrompts::openFileName(this, QStringLiteral("Load Sharing Settings"), QString(), kFilter);
    if (path.isEmpty())
        return;
    if (const std::optional<QString> error = ImportSharingSettings(settings(), path))
        showError(this, *error);
    // Runs after an error too, so that the controls match whatever the settings hold at that
    // point.
    loadControls();
}

void CShareSettingsDialog::keyPressEvent(QKeyEvent* event)
{
    // Only F1 is handled here; other keys go on to the base page.
    if (event->key() == Qt::Key_F1) {
        OpenOnlineHelp(QStringLiteral("sharing_settings.htm"));
        return;
    }
    SettingsPage::keyPressEvent(event);
}
