#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;

/**
 * "Status Log Settings": whether log lines go to a file and the file's path template. OK refuses
 * an empty path while logging is on and gives a path without ".log" or ".txt" the ending ".log".
 */
class CStatusLogSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    static inline const QString kDefaultPath =
        QStringLiteral("{documents}\\Quillon Ruvaz for iPad\\status_log_{dateLess8h}.log");

    CStatusLogSettingsDialog(bool logStatusMsgs, const QString& statusLogPath, QWidget* parent = nullptr);

    bool logStatusMsgs() const { return m_logStatusMsgs; }
    QString statusLogPath() const { return m_statusLogPath; }

    void accept() override;

private:
    bool m_logStatusMsgs = false;
    QString m_statusLogPath;
    QCheckBox* m_enabled = nullptr;
    QLineEdit* m_path = nullptr;
};
