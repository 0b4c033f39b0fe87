/*
 * Shows the sharing answers as controls and takes them back into two stores: the check boxes go to
 * the wizard's shared answers, while the texting method and whatever the two dialogs change go to
 * the page's own settings. Showing the page loads the controls and then sets which of them apply.
 * A click on the email or text box stores the page first and derives the enabled controls from the
 * stored answers, so the answers and not the widgets decide what is available.
 */
#include "ui/wizard/WizShareDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "text/ServiceHosts.h"
#include "ui/email/EmailTemplateDialog.h"
#include "ui/pages/TextMsgSettingsDialog.h"
#include "ui/sheet/ModalRun.h"
#include "wizard/UiPageControls.h"

namespace {

// Hands back the same pointer with its own widget type, so a control can be created, named and
// assigned in one expression.
template<typename Widget>
Widget* named(Widget* widget, const char* id)
{
    widget->setObjectName(QString::fromLatin1(id));
    return widget;
}

} // namespace

CWizShareDialog::CWizShareDialog(SetupAnswers& answers)
    : m_answers(answers)
{
    setObjectName(QStringLiteral("193"));
    setTitle(QStringLiteral("Step 3: Sharing"));
    setHelpPage(QStringLiteral("creating_events.htm"));

    m_shareMp4 = addCheck("1135", QStringLiteral("Share MP4 if available"));
    // Hidden, yet still loaded and stored like the others, so the shareMP4 answer passes through
    // the page unchanged.
    m_shareMp4->hide();
    m_email = addCheck("1132", QStringLiteral("Share by email"));
    m_emailSettings = named(new QPushButton(QStringLiteral("Email settings..."), this), "1060");
    m_text = addCheck("1133", QStringLiteral("Share by text"));
    m_textSettings = named(new QPushButton(QStringLiteral("Text settings..."), this), "1061");
    // The position in this list is the value kept in settings.textingMethod: 0 for plain SMS, 1
    // for SMS with a hosted image, 2 for MMS. Reordering the items would change what a stored
    // method means.
    m_method = named(new QComboBox(this), "1169");
    m_method->addItems({QStringLiteral("SMS text message"),
                        QStringLiteral("SMS + image (image hosted on ") + ServiceHosts::current().mediaHost
                            + QStringLiteral(" for 7 days)"),
                        QStringLiteral("MMS message (USA & Canada only)")});
    m_textingNote = named(new QLabel(QStringLiteral("Please note: Texting requires a Twillio account"), this), "1190");
    m_airdrop = addCheck("1167", QStringLiteral("Share via AirDrop"));
    m_gallery = addCheck("1185", QStringLiteral("Add gallery for sharing or printing previous sessions"));

    auto* email = new QHBoxLayout;
    email->addWidget(m_email);
    email->addWidget(m_emailSettings);
    email->addStretch();
    auto* text = new QHBoxLayout;
    text->addWidget(m_text);
    text->addWidget(m_textSettings);
    text->addStretch();
    auto* form = new QFormLayout(this);
    form->addRow(m_shareMp4);
    form->addRow(email);
    form->addRow(text);
    form->addRow(QStringLiteral("Method:"), m_method);
    form->addRow(m_textingNote);
    form->addRow(m_airdrop);
    form->addRow(m_gallery);

    // The clicked signal comes from the user and not from setChecked. With toggled, loading the
    // email box would store the page while the text box still showed its old state, and so
    // overwrite the text answer.
    for (QCheckBox* check : {m_email, m_text})
        connect(check, &QCheckBox::clicked, this, &CWizShareDialog::UpdateSharePageControls);
    connect(m_emailSettings, &QPushButton::clicked, this, &CWizShareDialog::OnWizardEmailSettings);
    connect(m_textSettings, &QPushButton::clicked, this, &CWizShareDialog::OnWizardTextSettings);
}

QCheckBox* CWizShareDialog::addCheck(const char* id, const QString& text)
{
    return named(new QCheckBox(text, this), id);
}

void CWizShareDialog::initializePage()
{
    loadControls();
    UpdateSharePageControls();
}

void CWizShareDialog::loadControls()
{
    m_shareMp4->setChecked(m_answers.shareMP4);
    m_email->setChecked(m_answers.email);
    m_text->setChecked(m_answers.text);
    m_method->setCurrentIndex(settings.textingMethod);
    m_airdrop->setChecked(m_answers.airdrop);
    m_gallery->setChecked(m_answers.addGallery);
}

bool CWizShareDialog::storeControls(FieldValidator&)
{
    m_answers.shareMP4 = m_shareMp4->isChecked();
    m_answers.email = m_email->isChecked();
    m_answers.text = m_text->isChecked();
    settings.textingMethod = m_method->currentIndex();
    m_answers.airdrop = m_airdrop->isChecked();
    m_answers.addGallery = m_gallery->isChecked();
    return true;
}

void CWizShareDialog::UpdateSharePageControls()
{
    // The answers have to hold the new check box state before For reads them.
    storePage(*this, this);
    const SharePageControls enabled = SharePageControls::For(m_answers);
    m_emailSettings->setEnabled(enabled.emailSettings);
    m_textSettings->setEnabled(enabled.textSettings);
    m_method->setEnabled(enabled.textSettings);
    // The note disappears when texting is off, whereas the button and the method list stay visible
    // but disabled.
    m_textingNote->setVisible(enabled.textSettings);
}

void CWizShareDialog::OnWizardEmailSettings()
{
    CEmailTemplateDialog dialog(this, settings);
    // Accepting replaces the settings as a whole, not just the email fields.
    if (ModalRun::exec(dialog) == QDialog::Accepted)
        settings = dialog.Settings();
}

void CWizShareDialog::OnWizardTextSettings()
{
    // Just three values go into this dialog and come back: the message and the largest photo width
    // and height. Any result but Accepted leaves them as they were.
    CTextMsgSettingsDialog dialog(this);
    dialog.SetCaptionText(QStringLiteral("Text Settings for Photos and GIFs"));
    dialog.SetMessage(settings.simpleTextMsg);
    dialog.SetMaxPhotoSize(settings.textMaxWidthPhotos, settings.textMaxHeightPhotos);
    if (ModalRun::exec(dialog) != QDialog::Accepted)
        return;
    settings.simpleTextMsg = dialog.Message();
    settings.textMaxWidthPhotos = dialog.MaxPhotoWidth();
    settings.textMaxHeightPhotos = dialog.MaxPhotoHeight();
}
