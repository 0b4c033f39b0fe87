#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

/**
 * One email in MIME form: an HTML body with its inline (related) images, then the file
 * attachments. Header texts lose their control characters, so nothing from a request can
 * start a header of its own; non-ASCII texts are encoded as RFC 2047 words and attachment
 * names as RFC 2231 parameters. The recipients are also kept for the SMTP envelope.
 */
class MailMessage
{
public:
    MailMessage();
    ~MailMessage();
    MailMessage(const MailMessage&) = delete;
    MailMessage& operator=(const MailMessage&) = delete;

    void SetSubject(const QString& subject);
    /** "address" or "Display name <address>". */
    void SetFrom(const QString& from);
    void AddTo(const QString& address);
    void AddCc(const QString& address);

    /** Adds the file as an inline part of the HTML body; its content id, empty when the file cannot be read. */
    QString AddRelatedFile(const QString& path);
    void SetHtmlBody(const QString& html);
    /** A plain-text alternative of the HTML body. */
    void SetPlainTextBody(const QString& text);
    /** False when the file cannot be read. */
    bool AddFileAttachment(const QString& path, const QString& name);

    /** The whole message, CR LF line ends; empty with *error set when it cannot be made. */
    QByteArray ToMime(QString* error = nullptr) const;

    QString EnvelopeFrom() const;
    QStringList EnvelopeRecipients() const;

    /** The text with each run of control characters as one blank. */
    static QString HeaderSafeText(const QString& text);
    /** The address part of "name <address>" or the text itself, trimmed, without control characters. */
    static QString AddressOf(const QString& text);

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};
