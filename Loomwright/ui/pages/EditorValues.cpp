/*
 * Climbs from a widget through its parents to the first main window and hands out that window's
 * own values by reference. Without one, callers share a single static set.
 */
#include "ui/pages/EditorValues.h"

#include "crypto/StoredSecretCipher.h"
#include "platform/RegistryKey.h"
#include "qr/QrDefaults.h"
#include "settings/EditorRegistryValues.h"
#include "ui/main/LoomwrightDlg.h"

#include <QDateTime>

EditorRegistryValues& EditorValuesOf(QWidget* widget)
{
    // The search starts at the widget itself; a null widget skips the loop and gets the shared
    // set.
    for (QWidget* ancestor = widget; ancestor; ancestor = ancestor->parentWidget()) {
        if (auto* window = qobject_cast<CLoomwrightDlg*>(ancestor))
            return window->Values();
    }
    // Read over the defaults, as the main window reads them.
    static EditorRegistryValues values = [] {
        EditorRegistryValues read = EditorRegistryValues::Defaults(QDateTime::currentSecsSinceEpoch(),
                                                                   EncryptStoredSecret(QrDefaults::SecureCodePassword()));
        read.read(RegistryKey(EditorRegistryValues::kRegistryKey));
        return read;
    }();
    return values;
}
