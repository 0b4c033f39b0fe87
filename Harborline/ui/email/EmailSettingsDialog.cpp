/*
 * Edits the email settings and lets the operator try them out before accepting. ReadControls()
 * copies the fields into m_values for both OK and the test mail. The test mail runs on a detached
 * thread that puts its lines into a shared queue; OnTimer() empties that queue, and the token
 * holder's log, into the list on the window's own thread. The token holder is fetched when a Gmail
 * action first needs it.
 */
#include "ui/email/EmailSettingsDialog.h"

#include "email/GMailAccessToken.h"
#include "email/TestMail.h"
#include "platform/KnownFolders.h"
#include "ui/UserPrompts.h"
#include "ui/settings/SettingsFields.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <mutex>
#include <thread>

namespace {

QPushButton* makeButton(const QString& text, const char* id)
{
    auto* button = new QPushButton(text);
    button->setObjectName(QString::fromLatin1(id));
    // Keeps Enter in one of the fields from sending a test mail or starting the Gmail consent.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// Lines of test mails still running; they outlive the dialog when it closes first.
struct CEmailSettingsDialog::TestMailLines
{
    // Guards lines, which test-mail threads add to while the dialog's timer takes from it.
    std::mutex mutex;
    QStringList lines;

    void add(const QString& line)
    {
        std::lock_guard guard(mutex);
        lines.append(line);
    }

    QStringList take()
    {
        std::lock_guard guard(mutex);
        // Reads and empties the queue under one lock, so a line added meanwhile is neither lost
        // nor shown twice.
        return std::exchange(lines, {});
    }
};

// An empty tokenHolder falls back to the shared CGMailAccessToken instance. Either way the
// function is just stored here and not called, so opening the dialog for another mail host does
// not touch the token object.
CEmailSettingsDialog::CEmailSettingsDialog(const EmailSettingsValues& values, QWidget* parent, TokenHolder tokenHolder)
    : QDialog(parent)
    , m_values(values)
    , m_tokenHolder(tokenHolder ? std::move(tokenHolder)
                                : TokenHolder([]() -> CGMailAccessToken& { return CGMailAccessToken::Instance(); }))
    , m_picturePath(KnownFolders::programFolder(QStringLiteral("harborline")) + QStringLiteral("/email_test.jpg"))
    , m_testMailLines(std::make_shared<TestMailLines>())
{
    setObjectName(QStringLiteral("133"));
    setWindowTitle(QStringLiteral("Email Settings"));

    using SettingsFields::addField;
    auto* form = new QFormLayout;
    m_host = addField(form, QStringLiteral("Host:"), "1020", values.host);
    m_port = addField(form, QStringLiteral("Port:"), "1021", QString::number(values.port));
    m_username = addField(form, QStringLiteral("Username:"), "1013", values.username);
    m_password = addField(form, QStringLiteral("Password:"), "1014", values.password);
    m_password->setEchoMode(QLineEdit::Password);
    m_fromAddress = addField(form, QStringLiteral("From addr:"), "1023", values.fromAddress);
    m_baseFolder = addField(form, QStringLiteral("Base folder (scan XML files in this folder and subfolders):"), "1024",
                            values.baseFolder);
    // Fires when the field is left or Enter is pressed, so the controls do not switch back and
    // forth while a host name is being typed.
    connect(m_host, &QLineEdit::editingFinished, this, &CEmailSettingsDialog::UpdateGmailControls);

    auto* testRow = new QHBoxLayout;
    QPushButton* sendTest = makeButton(QStringLiteral("Send test email to:"), "1025");
    m_testAddress = new QLineEdit;
    m_testAddress->setObjectName(QStringLiteral("1026"));
    testRow->addWidget(sendTest);
    testRow->addWidget(m_testAddress);
    connect(sendTest, &QPushButton::clicked, this, &CEmailSettingsDialog::OnSendTestEmail);

    m_authenticate = makeButton(QStringLiteral("GMail authenticate..."), "1041");
    connect(m_authenticate, &QPushButton::clicked, this, &CEmailSettingsDialog::OnGmailAuthenticate);

    m_log = new QListWidget;
    m_log->setObjectName(QStringLiteral("1003"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(testRow);
    layout->addWidget(m_authenticate);
    layout->addWidget(m_log);
    layout->addWidget(SettingsFields::buttons(this, true));

    // Sets the controls for the host that was passed in, since no edit has happened yet.
    UpdateGmailControls();
    m_timer.setInterval(kTimerIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &CEmailSettingsDialog::OnTimer);
    m_timer.start();
}

// Does not wait for a running test mail: its thread shares ownership of the line queue, which
// lives until the last user lets go.
CEmailSettingsDialog::~CEmailSettingsDialog() = default;

void CEmailSettingsDialog::AppendToLogList(const QString& text)
{
    m_log->insertItem(m_log->count(), text);
}

// The port is checked before anything is copied, so a refusal leaves m_values as it was. Spaces
// around the number are dropped: " 587 " gives 587, while "58x" or an empty field is refused.
bool CEmailSettingsDialog::ReadControls()
{
    bool isNumber = false;
    const int port = m_port->text().trimmed().toInt(&isNumber);
    if (!isNumber) {
        SettingsFields::refuse(this, m_port, QStringLiteral("Please enter an integer."));
        return false;
    }
    m_values.host = m_host->text();
    m_values.port = port;
    m_values.username = m_username->text();
    m_values.password = m_password->text();
    m_values.fromAddress = m_fromAddress->text();
    m_values.baseFolder = m_baseFolder->text();
    return true;
}

// Gmail signs in with a token, so password, port and username are locked for it. Their texts stay
// in the fields and are still read by ReadControls(), so switching to another host brings them
// back into use.
void CEmailSettingsDialog::UpdateGmailControls()
{
    const bool gmail = IsGmailHost(m_host->text());
    m_password->setEnabled(!gmail);
    m_port->setEnabled(!gmail);
    m_username->setEnabled(!gmail);
    m_authenticate->setVisible(gmail);
}

void CEmailSettingsDialog::accept()
{
    if (ReadControls())
        QDialog::accept();
}

void CEmailSettingsDialog::OnSendTestEmail()
{
    if (!ReadControls())
        return;
    const bool gmail = IsGmailHost(m_values.host);
    const QString testAddress = m_testAddress->text();
    // The first failed check ends the attempt and names its field. An empty address is caught
    // before the format check, so the operator is asked to enter one and not to correct it.
    if (m_values.host.isEmpty())
        return SettingsFields::refuse(this, m_host, QStringLiteral("Please enter the name of the email host"));
    if (!gmail && m_values.username.isEmpty())
        return SettingsFields::refuse(this, m_username, QStringLiteral("Please enter the username"));
    if (!gmail && m_values.password.isEmpty())
        return SettingsFields::refuse(this, m_password, QStringLiteral("Please enter the password"));
    if (m_values.fromAddress.isEmpty())
        return SettingsFields::refuse(this, m_fromAddress, QStringLiteral("Please enter the email address"));
    if (!IsValidEmailAddress(m_values.fromAddress))
        return SettingsFields::refuse(this, m_fromAddress, QStringLiteral("Please enter a valid email address"));
    if (testAddress.isEmpty())
        return SettingsFields::refuse(this, m_testAddress,
                                      QStringLiteral("Please enter the email address to send the test email to"));
    if (!IsValidEmailAddress(testAddress))
        return SettingsFields::refuse(this, m_testAddress,
                                      QStringLiteral("Please enter a valid email address to send the email to"));

    // Cleared after the checks, so a refused attempt keeps the earlier log.
    m_log->clear();
    // A full copy, because the thread must not read widgets or m_values, which may change or be
    // gone while it runs.
    const TestMailValues values{m_values.host,        m_values.port, m_values.username, m_values.password,
                                m_values.fromAddress, testAddress,   m_picturePath};
    // Fetched here on the window's thread; from now on OnTimer() shows the holder's log as well.
    if (gmail)
        m_holder = &m_tokenHolder();
    // Nothing of the dialog itself is captured. The holder is a plain pointer, so its object has
    // to outlive the thread and not just the dialog. For another host the thread gets null even if
    // m_holder is still set from an earlier Gmail action.
    std::thread([values, holder = gmail ? m_holder : nullptr, lines = m_testMailLines] {
        SendTestEmail(values, holder, [&lines](const QString& text) { lines->add(text); });
    }).detach();
}

void CEmailSettingsDialog::OnGmailAuthenticate()
{
    m_holder = &m_tokenHolder();
    CGMailAccessToken& holder = *m_holder;
    // With a stored token document a refresh is tried first; an empty token means it failed, and
    // the code goes on to the consent in the browser.
    if (holder.HasTokenDocument()) {
        AppendToLogList(QStringLiteral("Refreshing GMail access..."));
        if (!holder.GetGmailAccessToken(true).isEmpty()) {
            AppendToLogList(QStringLiteral("GMail access refreshed"));
            return;
        }
    }
    AppendToLogList(QStringLiteral("Opening web browser to request GMail access..."));
    const QString error = holder.StartGmailAuthorisation([](const QUrl& url) { return UserPrompts::openUrl(url); });
    // Just a failure to start is reported here; what the holder logs later is picked up by
    // OnTimer().
    if (!error.isEmpty())
        AppendToLogList(error);
}

void CEmailSettingsDialog::OnTimer()
{
    for (const QString& line : m_testMailLines->take())
        AppendToLogList(line);
    // Null until a Gmail action has fetched the holder.
    if (!m_holder)
        return;
    const QString log = m_holder->TakeGmailAuthLog().trimmed();
    // The holder's log is one text that may hold several lines. "a\r\n\r\nb" gives the rows "a"
    // and "b"; an empty log splits into one empty part, which is skipped.
    for (const QString& part : log.split(u'\n')) {
        if (!part.trimmed().isEmpty())
            AppendToLogList(part.trimmed());
    }
}
