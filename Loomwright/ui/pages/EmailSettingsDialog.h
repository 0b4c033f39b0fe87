#pragma once

#include "pages/ShareTargets.h"

#include <QDialog>

class CEditWithSelectAll;
class QLineEdit;

/**
 * "Email Settings" of one kind of shared item in the advanced mode: the subject, the HTML
 * message and, through "Attachments...", what is attached. The caller sets the values, runs the
 * dialog and takes them back after OK.
 */
class CEmailSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    CEmailSettingsDialog(QWidget* parent, ShareEmailKind kind);

    /** The caption; an empty text keeps "Email Settings". */
    void SetCaptionText(const QString& caption);
    void SetSubject(const QString& subject);
    void SetMessage(const QString& message);
    void SetAttachmentValues(const AttachmentValues& values) { m_values = values; }

    QString Subject() const { return m_subjectText; }
    QString Message() const { return m_messageText; }
    const AttachmentValues& GetAttachmentValues() const { return m_values; }

    void accept() override;

private:
    void OnAttachments();

    ShareEmailKind m_kind;
    QString m_subjectText;
    QString m_messageText;
    AttachmentValues m_values = DefaultAttachmentValues();
    QLineEdit* m_subject = nullptr;
    CEditWithSelectAll* m_message = nullptr;
};
