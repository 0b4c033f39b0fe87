/*
 * Pairs each listed file with the name it is to get. The constructor fills the list once, Select
 * picks a row and loads its picture, ApplyCode rewrites names in memory only, and Save carries
 * them out on disk. ApplyCode needs the picture that Select loads, and files added to the folder
 * later are not noticed.
 */
#include "props/PropEditor.h"

#include "image/BitmapOps.h"

#include <QDir>
#include <QFile>
#include <QPainter>

using namespace PropNames;

namespace {

// Case-sensitive; a match at the very start does not count.
bool containsAfterFirst(const QString& text, const QString& part)
{
    return text.indexOf(part, 1) >= 1;
}

} // namespace

CPropEditor::CPropEditor(const QString& folder)
    : m_folder(folder)
{
    List();
}

void CPropEditor::List()
{
    if (m_folder.isEmpty())
        return;
    const QStringList files =
        QDir(m_folder).entryList({QStringLiteral("prop*.png")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& file : files) {
        if (!IsPropFile(file))
            continue;
        const QString base = BaseName(file);
        if (containsAfterFirst(base, QStringLiteral("Reversed")))
            continue;
        if (containsAfterFirst(base, QStringLiteral("Normal"))) {
            m_entries.append({file, file});
            // For "prop12Normal" this looks for "prop12ReversedNormal"; base names are compared,
            // so the twin is found whatever size code it carries.
            const QString twin = QString(base).replace(QStringLiteral("Normal"), QStringLiteral("ReversedNormal"));
            for (const QString& other : files) {
                if (IsPropFile(other) && BaseName(other).compare(twin, Qt::CaseInsensitive) == 0) {
                    m_entries.append({other, other});
                    break;
                }
            }
            continue;
        }
        if (!base.startsWith(QLatin1String("Smiling")))
            m_entries.append({file, file});
    }
}

PropNames::SizeCode CPropEditor::Select(int row)
{
    // A row out of range leaves the selection and picture as they were and returns the default
    // code, 50 and 50.
    if (row < 0 || row >= m_entries.size())
        return {};
    m_selected = row;
    // The picture is read under the name on disk but the code from the pending name, so an unsaved
    // size comes back when the prop is selected again.
    m_prop = LoadBitmapFile(m_folder + u'/' + m_entries[row].file);
    return ReadSizeCode(m_entries[row].name);
}

int CPropEditor::HeightPosition(SizeCode code)
{
    return std::clamp(code.h, 0, 100);
}

int CPropEditor::SizePosition(SizeCode code)
{
    // W 80 gives 25 and W 5 gives 100: a higher position means a larger prop.
    return 105 - std::clamp(code.w, 5, 100);
}

PropNames::SizeCode CPropEditor::CodeOf(int heightPosition, int sizePosition)
{
    // Reverses the two functions above for codes in range, position 25 giving W 80 again. Nothing
    // is clamped here, so the positions must already be in range.
    return {105 - sizePosition, heightPosition};
}

bool CPropEditor::ApplyCode(SizeCode code)
{
    if (m_selected < 0 || m_prop.isNull() || m_prop.width() == 0 || m_prop.height() == 0)
        return false;
    bool changed = false;
    // The old code is cut off first, so sizing a prop repeatedly replaces its code instead of
    // adding another.
    const QString name = WithoutCode(m_entries[m_selected].name);
    const QString twin = TwinName(name);
    const QString suffix = QStringLiteral("_{w%1%h%2%}.png").arg(code.w).arg(code.h);
    // The twin is looked for from the second entry on, then the first; its base name must match whole.
    for (int i = 1; i <= m_entries.size(); ++i) {
        const int row = i % int(m_entries.size());
        if (row == m_selected || BaseName(m_entries[row].name).compare(twin, Qt::CaseInsensitive) != 0)
            continue;
        if (m_entries[row].name != twin + suffix) {
            // The twin takes the spelling TwinName gives, so one that matched in another letter
            // case changes that as well.
            m_entries[row].name = twin + suffix;
            changed = true;
        }
        break;
    }
    if (m_entries[m_selected].name != name + suffix) {
        m_entries[m_selected].name = name + suffix;
        changed = true;
    }
    return changed;
}

QImage CPropEditor::Preview(const QImage& portrait, SizeCode code) const
{
    QImage preview = portrait.convertToFormat(QImage::Format_RGB32);
    if (m_prop.isNull() || m_prop.width() == 0 || m_prop.height() == 0)
        return preview;
    QPainter painter(&preview);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(PropRectOnPortrait(code, m_prop.size(), preview.width()), m_prop);
    return preview;
}

bool CPropEditor::HasChanges() const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.name != e.file; });
}

QStringList CPropEditor::Save()
{
    // Once the picture is dropped, ApplyCode does nothing until Select loads one again.
    m_prop = {};
    // A file may only be renamed once another has made way for it, so passes go on while one succeeds.
    bool renamed = true;
    // If A wants the name B holds and B wants a free one, the first pass may rename only B and the
    // second then renames A. Two files that want each other's names both stay. Each success leaves
    // one file fewer to rename, so the loop ends.
    while (renamed) {
        renamed = false;
        for (Entry& entry : m_entries) {
            if (entry.name == entry.file)
                continue;
            if (QFile::rename(m_folder + u'/' + entry.file, m_folder + u'/' + entry.name)) {
                entry.file = entry.name;
                renamed = true;
            }
        }
    }
    QStringList kept;
    for (const Entry& entry : m_entries) {
        if (entry.name != entry.file)
            kept << entry.file;
    }
    return kept;
}
