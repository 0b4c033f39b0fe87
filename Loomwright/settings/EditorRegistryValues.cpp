/*
 * Moves the editor's settings between a struct and the registry by means of one table of value
 * names and member pointers. Both read and write walk that table and let std::visit pick the
 * conversion that fits the member's type, so the two directions cannot drift apart in names. The
 * event paths and the image editor command are handled outside the table. Reading changes only
 * fields whose value is found, so it can be laid over the result of Defaults.
 */
#include "settings/EditorRegistryValues.h"

#include "model/ProductAddresses.h"
#include "platform/KnownFolders.h"
#include "platform/RegistryKey.h"

#include <QFileInfo>

#include <array>
#include <variant>

namespace {

using Member = std::variant<QString EditorRegistryValues::*, int EditorRegistryValues::*,
                            bool EditorRegistryValues::*, qint64 EditorRegistryValues::*>;

// Ties a registry name to the field it fills. A new setting needs a row in kValues and a higher
// array count: too low a count does not compile, too high a one leaves a row with a null name.
struct Value
{
    const char16_t* name;
    Member member;
};

using V = EditorRegistryValues;

// In the order they are read; the two paths and the image editor have their own rules.
const std::array<Value, 24> kValues{{
    {u"qrCaption", &V::qrCaption},
    {u"QRcodeUsername", &V::QRcodeUsername},
    {u"QRcodeOverlay", &V::QRcodeOverlay},
    {u"QRcodePassword", &V::QRcodePassword},
    {u"QRcodeBaseUrl", &V::QRcodeBaseUrl},
    {u"QRcodeSyncUrl", &V::QRcodeSyncUrl},
    {u"QRcodeVendorId", &V::QRcodeVendorId},
    {u"QRcodePostPassword", &V::QRcodePostPassword},
    {u"QRcodeQuality", &V::QRcodeQuality},
    {u"QRcodeSyncMethod", &V::QRcodeSyncMethod},
    {u"QRcodeAutoRun", &V::QRcodeAutoRun},
    {u"QRcodeExpiry", &V::QRcodeExpiry},
    {u"QRcodeExpiryTime", &V::QRcodeExpiryTime},
    {u"TopLeftPhotoPos", &V::TopLeftPhotoPos},
    {u"SecureQRcodeQuality", &V::SecureQRcodeQuality},
    {u"SecureQRcodePassword", &V::SecureQRcodePassword},
    {u"SecureQRcodeC1", &V::SecureQRcodeC1},
    {u"SecureQRcodeBaseUrl", &V::SecureQRcodeBaseUrl},
    {u"SecureQRcodeVendorId", &V::SecureQRcodeVendorId},
    {u"SecureQRcodeAutoEmail", &V::SecureQRcodeAutoEmail},
    {u"SecureQRcodeAutoText", &V::SecureQRcodeAutoText},
    {u"SecureQRcodeExpiryTime", &V::SecureQRcodeExpiryTime},
    {u"SyncPort", &V::SyncPort},
    {u"RunLocalSyncServer", &V::RunLocalSyncServer},
}};

const QString kImageEditorCommandLine = QStringLiteral("imageEditorCommandLine");
const QString kEventsRootFolder = QStringLiteral("eventsRootFolder");
const QString kEventsPathname = QStringLiteral("eventsPathname");

// Visitor for one table row: the overload is chosen by the member's type, which also decides the
// registry type asked for. When the key yields no value, the field keeps what it had.
struct Reader
{
    const RegistryKey& key;
    EditorRegistryValues& values;
    QString name;

    void operator()(QString V::*member) const
    {
        if (const auto value = key.stringValue(name))
            values.*member = *value;
    }
    void operator()(int V::*member) const
    {
        // The 32 bits are kept as they are, so a -1 stored as 0xFFFFFFFF comes back as -1.
        if (const auto value = key.dwordValue(name))
            values.*member = static_cast<int>(*value);
    }
    void operator()(bool V::*member) const
    {
        // Any non-zero number counts as true; a stored 2 is therefore written back as 1.
        if (const auto value = key.dwordValue(name))
            values.*member = *value != 0;
    }
    void operator()(qint64 V::*member) const
    {
        if (const auto value = key.qwordValue(name))
            values.*member = static_cast<qint64>(*value);
    }
};

// Counterpart of Reader; each overload must write the registry type that Reader asks for, or the
// value would not be read back.
struct Writer
{
    RegistryKey& key;
    const EditorRegistryValues& values;
    QString name;

    void operator()(QString V::*member) const { key.setString(name, values.*member); }
    void operator()(int V::*member) const { key.setDword(name, static_cast<quint32>(values.*member)); }
    void operator()(bool V::*member) const { key.setDword(name, values.*member ? 1 : 0); }
    void operator()(qint64 V::*member) const { key.setQword(name, static_cast<quint64>(values.*member)); }
};

} // namespace

const QString EditorRegistryValues::kRegistryKey = QStringLiteral("SOFTWARE\\QuillonSystems\\QuillonRavazEventEditor\\100");

EditorRegistryValues EditorRegistryValues::Defaults(qint64 now, const QString& secureCodePasswordCipher)
{
    EditorRegistryValues values;
    const QString events = KnownFolders::documents() + QStringLiteral("/Quillon Ruvaz for iPad/events");
    // Without this folder on disk, eventsRootFolder keeps the struct's own initial value.
    if (QFileInfo(events).isDir())
        values.eventsRootFolder = events;
    values.qrCaption = QStringLiteral(QUILLON_PRODUCT_WEBAPP_PAGE);
    values.QRcodeBaseUrl = QStringLiteral(QUILLON_PRODUCT_WEBSITE);
    // Copied from the field set just above, so the order of these two lines matters.
    values.SecureQRcodeBaseUrl = values.QRcodeBaseUrl;
    values.SecureQRcodePassword = secureCodePasswordCipher;
    values.QRcodeExpiryTime = now;
    values.SecureQRcodeExpiryTime = now;
    return values;
}

void EditorRegistryValues::read(const RegistryKey& key)
{
    // Taken even when empty, unlike the two paths below.
    if (const auto value = key.stringValue(kImageEditorCommandLine))
        imageEditorCommandLine = *value;
    // A stored folder that has since been deleted or sits on an absent drive is ignored, and the
    // current one stays.
    if (const auto value = key.stringValue(kEventsRootFolder); value && !value->isEmpty() && QFileInfo(*value).isDir())
        eventsRootFolder = *value;
    // Existence is enough here: a file or a folder is accepted.
    if (const auto value = key.stringValue(kEventsPathname); value && !value->isEmpty() && QFileInfo::exists(*value))
        eventsPathname = *value;
    for (const Value& value : kValues)
        std::visit(Reader{key, *this, QString::fromUtf16(value.name)}, value.member);
}

void EditorRegistryValues::write(RegistryKey& key) const
{
    // The paths are written unchecked, since read tests them. The image editor command is not
    // written, so its registry value stays as it is.
    key.setString(kEventsRootFolder, eventsRootFolder);
    key.setString(kEventsPathname, eventsPathname);
    for (const Value& value : kValues)
        std::visit(Writer{key, *this, QString::fromUtf16(value.name)}, value.member);
}
