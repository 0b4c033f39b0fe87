#pragma once

#include "model/TouchscreenAction.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <pugixml.hpp>

#include <memory>

/**
 * The keyboard settings files of one screen folder: one XML file per keyboard ("keyboard_email.xml"),
 * telling the booth app where the keys, checkboxes, radio buttons and text inputs of that keyboard's
 * screens are. Their elements become keyboard items of the touch action list while the editor is
 * open and are written back on save.
 *
 * Save never destroys what it did not read: a file that exists but could not be read as a keyboard
 * file is left alone, and elements the reader does not take (other tags, items without their
 * coordinates) are carried over into the new file after the items. Each keyboard's file is read
 * once, so items changed since then are not duplicated by a later reading.
 */
class CKeyboardFiles
{
public:
    /** The keyboards of the listed screens (IsKeyboardName), each once, in list order; unusable names are left out. */
    static QStringList KeyboardsOf(const QStringList& screens);

    /** Merges the items of each listed keyboard's file not read before into actions (AddActionIfNew). */
    void Read(const QString& folder, const QStringList& screens, QList<CTouchscreenAction>& actions);

    /**
     * Writes the file of each listed keyboard with the items of actions that belong to it. Returns the
     * paths that were not written: failed saves, and files left alone that the list had items for.
     */
    QStringList Save(const QString& folder, const QStringList& screens, const QList<CTouchscreenAction>& actions) const;

    /** Builds a keyboard document: the items of actions that fit the keyboard, then the carried elements. */
    static void BuildDocument(const QString& keyboard, const QList<CTouchscreenAction>& actions,
                              pugi::xml_node carried, pugi::xml_document& document);

private:
    struct ReadFile
    {
        // what the reader left out, kept under a "keyboard_settings" element
        std::shared_ptr<pugi::xml_document> carried;
    };

    QMap<QString, ReadFile> m_read;
};
