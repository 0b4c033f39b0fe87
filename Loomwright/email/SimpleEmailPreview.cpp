/*
 * Composes the simple email of the settings into a page and writes it to a private temporary file
 * for viewing. Compose fills a token map with the editor's placeholders, the operator's fragments
 * and the picture, then expands the message with it. EmailPreviewFile keeps one file for its
 * lifetime, so repeated writes replace the page under the same path.
 */
#include "email/SimpleEmailPreview.h"

#include "model/PhotoboothSettings.h"
#include "text/PlaceholderTokens.h"

#include <QDir>
#include <QFile>

namespace SimpleEmailPreview {

const QStringList& FieldTokens()
{
    static const QStringList tokens = {
        QStringLiteral("{{logo}}"),        QStringLiteral("{{facebook}}"),   QStringLiteral("{{instagram}}"),
        QStringLiteral("{{twitter}}"),     QStringLiteral("{{website}}"),    QStringLiteral("{{email}}"),
        QStringLiteral("{{main_text}}"),   QStringLiteral("{{footer_prefix}}"), QStringLiteral("{{footer_url}}"),
        QStringLiteral("{{footer_url_text}}"),
    };
    return tokens;
}

QString Compose(const CPhotoboothSettings& settings, const QHash<QString, QString>& fieldValues,
                const QString& imageUrl)
{
    TokenMap map;
    BuildTokenMap(map, TokenDialect::Editor);
    for (const CSimpleEmailToken& insertion : settings.simple_email_insertions) {
        // An insertion for a token outside the fixed list is ignored, so it cannot put a fragment
        // into the map.
        if (!FieldTokens().contains(insertion.token))
            continue;
        const QString value = fieldValues.value(insertion.token);
        // An empty value still puts an empty fragment in the map, so the token stands for nothing
        // and the text around the value goes too. With the text "Follow {{twitter}}!" the value
        // "us" gives "Follow us!", and no value gives "".
        QString fragment;
        if (!value.isEmpty())
            fragment = QString(insertion.text).replace(insertion.token, value);
        // The operator's own texts: a fragment may carry another token (the footer's), which the
        // second pass of the expansion fills in.
        map.insert(insertion.token, fragment);
    }
    map.insert(QStringLiteral("{image}"), imageUrl);
    QString page = settings.simpleEmailMsg;
    ExpandTokens(map, page, TokenDialect::Editor);
    return page;
}

} // namespace SimpleEmailPreview

// QTemporaryDir replaces the XXXXXX with random characters, so each object gets a folder of its
// own.
EmailPreviewFile::EmailPreviewFile()
    : m_folder(QDir::tempPath() + QStringLiteral("/loomwright-preview-XXXXXX"))
{
}

bool EmailPreviewFile::Write(const QString& html)
{
    if (!m_folder.isValid())
        return false;
    QFile file(Path());
    // The first write creates the file, so that nothing put there beforehand is ever opened.
    const QIODevice::OpenMode mode = m_created ? QIODevice::WriteOnly | QIODevice::Truncate
                                               : QIODevice::WriteOnly | QIODevice::NewOnly;
    if (!file.open(mode))
        return false;
    // Set only after an open that worked. If the first one fails, the next call again insists on
    // creating the file.
    m_created = true;
    // The three leading bytes are the UTF-8 byte order mark, which tells a browser the encoding
    // even when the page does not name it.
    const QByteArray bytes = "\xEF\xBB\xBF" + html.toUtf8();
    // QFile buffers its output, so a full disk may show only in the flush; both results count.
    return file.write(bytes) == bytes.size() && file.flush();
}

QString EmailPreviewFile::Path() const
{
    return m_folder.isValid() ? m_folder.filePath(QStringLiteral("email_preview.html")) : QString();
}
