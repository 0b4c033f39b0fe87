#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class CPhotoboothSettings;

namespace SimpleEmailPreview {

/** The ten tokens that the operator fills in, in the order the settings take them back. */
const QStringList& FieldTokens();

/**
 * The simple email of the settings as a guest would get it: each field's fragment with the field's value
 * in it (no fragment for an empty field), the sample picture in place of "{image}", then the page
 * expanded with the editor's placeholders.
 */
QString Compose(const CPhotoboothSettings& settings, const QHash<QString, QString>& fieldValues,
                const QString& imageUrl);

} // namespace SimpleEmailPreview

/**
 * The file a preview is written to: email_preview.html in a folder of its own that only this user can
 * enter, made with the object and removed with it.
 */
class EmailPreviewFile
{
public:
    EmailPreviewFile();

    /** Replaces the file's content with the page (UTF-8); false when it cannot be written. */
    bool Write(const QString& html);
    /** Empty until the private folder exists. */
    QString Path() const;

private:
    QTemporaryDir m_folder;
    bool m_created = false;
};
