/*
 * Edits the subject and token values of a simple email in a copy of the settings, and can show the
 * result in the web browser first. One table drives the form: each row becomes an input, and its
 * token is the key for loading, gathering and storing the value. FieldValues serves both the
 * preview and accept, so both read the same inputs. The copy changes only in accept; cancelling
 * leaves it as it was.
 */
#include "ui/email/EmailTemplateDialog.h"

#include "model/ProductAddresses.h"
#include "ui/DisplayName.h"
#include "ui/OnlineHelp.h"
#include "ui/UserPrompts.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The one token edited in a several-line control. It is not in m_lineFields, so loading and
// gathering treat it separately.
const QString kMainText = QStringLiteral("{{main_text}}");

// One input of the form. The token links it to the stored value, the id becomes its object name,
// and start is shown unless the settings hold a value for the token.
struct Field {
    const char* id;
    const char* label;
    const char* token;
    const char* start;
};

// In the order of the dialog; the message text (1188) is the several-line field.
const Field kFields[] = {
    {"1106", "Logo URL:", "{{logo}}", QUILLON_PRODUCT_LOGO},
    {"1188", "Message text:", "{{main_text}}", "The quick brown fox jumps over the lazy dog!"},
    {"1110", "Facebook URL:", "{{facebook}}", "https://www.facebook.com/"},
    {"1111", "Instagram URL:", "{{instagram}}", "https://www.instagram.com/"},
    {"1112", "Twitter URL:", "{{twitter}}", "https://twitter.com/"},
    {"1113", "Website URL:", "{{website}}", QUILLON_PRODUCT_WEBSITE},
    {"1114", "Email mailto:", "{{email}}", QUILLON_PRODUCT_SALES_EMAIL},
    {"1107", "Footer prefix:", "{{footer_prefix}}", "Powered by"},
    {"1108", "Footer URL:", "{{footer_url}}", QUILLON_PRODUCT_WEBAPP_PAGE},
    {"1109", "Footer URL text:", "{{footer_url_text}}", "Your Photo Ruvaz Company"},
};

} // namespace

CEmailTemplateDialog::CEmailTemplateDialog(QWidget* parent, const CPhotoboothSettings& settings)
    : QDialog(parent)
    , m_settings(settings)
    , m_sampleImageUrl(QStringLiteral(QUILLON_PRODUCT_SAMPLE_ANIMATION))
{
    setWindowTitle(QStringLiteral("Email Settings"));
    // The inputs must exist before the stored values are loaded. Those then replace the start
    // texts, even with an empty value.
    CreateControls();
    m_subject->setText(m_settings.simpleEmailSubject);
    for (const CSimpleEmailToken& insertion : m_settings.simple_email_insertions) {
        // A stored token without an input is skipped, because the lookup then gives a null
        // pointer.
        if (insertion.token == kMainText)
            m_mainText->setPlainText(insertion.value);
        else if (QLineEdit* edit = m_lineFields.value(insertion.token))
            edit->setText(insertion.value);
    }
}

void CEmailTemplateDialog::CreateControls()
{
    auto* form = new QFormLayout;
    m_subject = new QLineEdit(this);
    m_subject->setObjectName(QStringLiteral("1115"));
    form->addRow(QStringLiteral("Subject:"), m_subject);
    for (const Field& field : kFields) {
        QWidget* control = nullptr;
        if (QString::fromLatin1(field.token) == kMainText) {
            m_mainText = new QPlainTextEdit(QString::fromUtf8(field.start), this);
            control = m_mainText;
        } else {
            auto* edit = new QLineEdit(QString::fromUtf8(field.start), this);
            m_lineFields.insert(QString::fromLatin1(field.token), edit);
            control = edit;
        }
        control->setObjectName(QString::fromLatin1(field.id));
        form->addRow(QString::fromUtf8(field.label), control);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    buttons->button(QDialogButtonBox::Help)->setObjectName(QStringLiteral("1119"));
    // The action role neither accepts nor rejects, so the dialog stays open after a preview.
    QPushButton* preview = buttons->addButton(QStringLiteral("Preview in web browser"), QDialogButtonBox::ActionRole);
    preview->setObjectName(QStringLiteral("1016"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [] { OpenOnlineHelp(QStringLiteral("sharing_settings.htm")); });
    connect(preview, &QPushButton::clicked, this, &CEmailTemplateDialog::OnPreview);

    auto* layout = new QVBoxLayout(this);
    // The form was created without a parent; adding it here hands it to the dialog's layout.
    layout->addLayout(form);
    layout->addWidget(buttons);
}

// Reads the controls as they stand now, including edits not yet stored in the settings.
QHash<QString, QString> CEmailTemplateDialog::FieldValues() const
{
    QHash<QString, QString> values;
    for (auto it = m_lineFields.cbegin(); it != m_lineFields.cend(); ++it)
        values.insert(it.key(), it.value()->text());
    values.insert(kMainText, m_mainText->toPlainText());
    return values;
}

void CEmailTemplateDialog::OnPreview()
{
    // The current values are passed separately because m_settings keeps the old ones until accept.
    const QString page = SimpleEmailPreview::Compose(m_settings, FieldValues(), m_sampleImageUrl);
    // The browser is opened only after a successful write; otherwise it could show an older page
    // or none.
    if (!m_preview.Write(page)) {
        UserPrompts::message(this, QMessageBox::Critical, kEditorDisplayName,
                             QStringLiteral("Unable to write the preview file:\n") + m_preview.Path());
        return;
    }
    UserPrompts::openUrl(QUrl::fromLocalFile(m_preview.Path()));
}

void CEmailTemplateDialog::accept()
{
    const QHash<QString, QString> values = FieldValues();
    m_settings.simpleEmailSubject = m_subject->text();
    // Goes by the preview's token list, not by the inputs. A token without an input is stored as
    // an empty string.
    for (const QString& token : SimpleEmailPreview::FieldTokens())
        m_settings.SetSimpleEmailTokenValue(token, values.value(token));
    // Comes last, so the settings are complete when the dialog reports acceptance.
    QDialog::accept();
}

void CEmailTemplateDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        OpenOnlineHelp(QStringLiteral("sharing_settings.htm"));
        // F1 ends here; other keys reach QDialog, which keeps Enter and Escape working.
        return;
    }
    QDialog::keyPressEvent(event);
}
