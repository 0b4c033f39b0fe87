#pragma once

#include "props/PropNames.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

/**
 * The widget-free state of the virtual prop editor: the prop files of a profile's folder, each
 * listed under the name it will have after saving, the selected prop and its preview on the sample
 * portrait. Save renames the files; nothing else is written.
 *
 * A prop whose base name holds "Normal" is listed with its "ReversedNormal" twin right after it, and
 * sizing one renames both; other files with "Reversed" in their base name are not listed.
 */
class CPropEditor
{
public:
    struct Entry
    {
        /** The file's name on disk. */
        QString file;
        /** The name it takes on Save. */
        QString name;

        bool operator==(const Entry&) const = default;
    };

    /** Lists the prop files of a folder (no trailing "/" needed). */
    explicit CPropEditor(const QString& folder);

    const QString& folder() const { return m_folder; }
    const QList<Entry>& entries() const { return m_entries; }
    int selected() const { return m_selected; }

    /** Selects an entry and loads its picture; the code its name carries. */
    PropNames::SizeCode Select(int row);
    /** Whether the selected prop's picture loaded. */
    bool HasPropImage() const { return !m_prop.isNull(); }

    /** The slider positions of a code: height H (0 to 100) and size 105 - W (W 5 to 100). */
    static int HeightPosition(PropNames::SizeCode code);
    static int SizePosition(PropNames::SizeCode code);
    static PropNames::SizeCode CodeOf(int heightPosition, int sizePosition);

    /**
     * Gives the selected prop (and its listed twin) the code; nothing changes while no picture is
     * loaded. Returns whether an entry's name changed.
     */
    bool ApplyCode(PropNames::SizeCode code);

    /** The sample portrait with the selected prop drawn on it at the code. */
    QImage Preview(const QImage& portrait, PropNames::SizeCode code) const;

    /** Whether an entry's name differs from its file's. */
    bool HasChanges() const;

    /**
     * Renames every file whose entry has another name. A rename never replaces an existing file; the
     * files not renamed (their target taken, or the rename failed) keep their names and are returned.
     */
    QStringList Save();

private:
    void List();

    QString m_folder;
    QList<Entry> m_entries;
    int m_selected = -1;
    QImage m_prop;
};
