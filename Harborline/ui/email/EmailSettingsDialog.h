#pragma once

#include <QDialog>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class CGMailAccessToken;
class QLineEdit;
class QListWidget;
class QPushButton;

/** The six email settings the Preferences dialog hands over and takes back on OK; the password in plain text. */
struct EmailSettingsValues
{
    QString host;
    int port = 587;
    QString username;
    QString password;
    QString fromAddress;
    QString baseFolder;

    bool operator==(const EmailSettingsValues&) const = default;
};

/**
 * The "Email Settings" dialog: edits the values, sends a test mail with the values on screen
 * on a thread of its own, and runs the Gmail consent. The test-mail thread gets copies of the
 * values and hands its lines over through a shared queue, so the dialog may close under it.
 * Each control's objectName is its control id.
 */
class CEmailSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    using TokenHolder = std::function<CGMailAccessToken&()>;
    static constexpr int kTimerIntervalMs = 500;

    explicit CEmailSettingsDialog(const EmailSettingsValues& values, QWidget* parent = nullptr,
                                  TokenHolder tokenHolder = {});
    ~CEmailSettingsDialog() override;

    /** The values as edited; the caller takes them only when the dialog ended with OK. */
    EmailSettingsValues Values() const { return m_values; }

    /** Adds one line at the end of the log list. */
    void AppendToLogList(const QString& text);

    /** Where the test mail's picture is looked for; the program's folder unless a test says otherwise. */
    void SetTestPicturePath(const QString& path) { m_picturePath = path; }

    void accept() override;

private:
    struct TestMailLines;

    bool ReadControls();
    void UpdateGmailControls();
    void OnSendTestEmail();
    void OnGmailAuthenticate();
    void OnTimer();

    EmailSettingsValues m_values;
    TokenHolder m_tokenHolder;
    CGMailAccessToken* m_holder = nullptr; // made or taken once the dialog needs it
    QString m_picturePath;
    std::shared_ptr<TestMailLines> m_testMailLines;
    QTimer m_timer;

    QLineEdit* m_host = nullptr;
    QLineEdit* m_port = nullptr;
    QLineEdit* m_username = nullptr;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_fromAddress = nullptr;
    QLineEdit* m_baseFolder = nullptr;
    QLineEdit* m_testAddress = nullptr;
    QListWidget* m_log = nullptr;
    QPushButton* m_authenticate = nullptr;
};
