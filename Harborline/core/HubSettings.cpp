/*
 * Moves the hub's settings between the HubSettings members and registry values. One table pairs
 * each value name with a pointer to its member, and std::visit picks the Reader or Writer overload
 * for that member's type, so loading and storing cannot disagree on a name or type. The window
 * rectangle, the column widths and map2QuillonRavaz do not fit the table and are handled by hand.
 * Reading overlays stored values on what the object already holds, so a freshly constructed object
 * ends up with defaults wherever the registry has nothing.
 */
#include "HubSettings.h"

#include "platform/KnownFolders.h"
#include "platform/RegistryKey.h"

#include <variant>

namespace {

using Member = std::variant<bool HubSettings::*, int HubSettings::*, QString HubSettings::*>;

// A new bool, int or text setting needs a member in HubSettings and a row in the table below;
// read() and write() then pick it up. The name is the stored key, so changing it orphans values
// already saved.
struct Value
{
    const char16_t* name;
    // The alternative held here also fixes the registry type: bool and int use a DWORD, QString a
    // string.
    Member member;
};

// The one table of value names; the defaults are the members' initialisers.
const Value kValues[] = {
    {u"stayOnTop", &HubSettings::stayOnTop},
    {u"print", &HubSettings::print},
    {u"resizeToFit", &HubSettings::resizeToFit},
    {u"autoBleed", &HubSettings::autoBleed},
    {u"printCopiesAsSeparateDocs", &HubSettings::printCopiesAsSeparateDocs},
    {u"suppressPrintingWhenQuotaUsed", &HubSettings::suppressPrintingWhenQuotaUsed},
    {u"logPrintStatusInXmlSummaryFile", &HubSettings::logPrintStatusInXmlSummaryFile},
    {u"printWaitForOutputFileTimeout", &HubSettings::printWaitForOutputFileTimeout},
    {u"printFolder", &HubSettings::printFolder},
    {u"maxAgeForPrintingInHours", &HubSettings::maxAgeForPrintingInHours},
    {u"enableScanningForPrints", &HubSettings::enableScanningForPrints},
    {u"txPort", &HubSettings::txPort},
    {u"rxPort", &HubSettings::rxPort},
    {u"syncPort", &HubSettings::syncPort},
    {u"pingInterval", &HubSettings::pingInterval},
    {u"maxSyncConnections", &HubSettings::maxSyncConnections},
    {u"maxFileMessageMB", &HubSettings::maxFileMessageMB},
    {u"serverName", &HubSettings::serverName},
    {u"downloadDir", &HubSettings::downloadDir},
    {u"password", &HubSettings::password},
    {u"runCommandOnDownloadedFiles", &HubSettings::runCommandOnDownloadedFiles},
    {u"cmdline", &HubSettings::cmdline},
    {u"enableSyncService", &HubSettings::enableSyncService},
    {u"sendEmailsAndTextsAtStartup", &HubSettings::sendEmailsAndTextsAtStartup},
    {u"emailAutoRotateJpegs", &HubSettings::emailAutoRotateJpegs},
    {u"sendEmails", &HubSettings::sendEmails},
    {u"emailServer", &HubSettings::emailServer},
    {u"emailPort", &HubSettings::emailPort},
    {u"emailUsername", &HubSettings::emailUsername},
    {u"emailPassword", &HubSettings::emailPassword},
    {u"emailFromAddr", &HubSettings::emailFromAddr},
    {u"emailFolder", &HubSettings::emailFolder},
    {u"sendTexts", &HubSettings::sendTexts},
    {u"MmsTwilioFrom", &HubSettings::MmsTwilioFrom},
    {u"MmsTwilioAccountSID", &HubSettings::MmsTwilioAccountSID},
    {u"MmsTwilioAuthToken", &HubSettings::MmsTwilioAuthToken},
    {u"MmsCountryPrefix", &HubSettings::MmsCountryPrefix},
    {u"textFolder", &HubSettings::textFolder},
    {u"sharingDir", &HubSettings::sharingDir},
    {u"statsDir", &HubSettings::statsDir},
    {u"surveyDir", &HubSettings::surveyDir},
    {u"surveyIncludeQRStrings", &HubSettings::surveyIncludeQRStrings},
    {u"logStatusMsgs", &HubSettings::logStatusMsgs},
    {u"statusLogPath", &HubSettings::statusLogPath},
    {u"purgeFiles", &HubSettings::purgeFiles},
    {u"purgeAgeInHours", &HubSettings::purgeAgeInHours},
    {u"purgeBaseDir", &HubSettings::purgeBaseDir},
    {u"Printer2Filter", &HubSettings::Printer2Filter},
    {u"Printer3Filter", &HubSettings::Printer3Filter},
};

// Read at start-up, never written back.
const QString kMap2QuillonRavaz = QStringLiteral("map2QuillonRavaz");

const QString kWindowLeft = QStringLiteral("WindowLeft");
const QString kWindowRight = QStringLiteral("WindowRight");
const QString kWindowTop = QStringLiteral("WindowTop");
const QString kWindowBottom = QStringLiteral("WindowBottom");

// Columns count from 0, so the names run from Col0Width to Col6Width.
QString columnValueName(int column)
{
    return QStringLiteral("Col%1Width").arg(column);
}

// Visitor that loads one value. An absent value leaves the member untouched, which is how defaults
// survive.
struct Reader
{
    const RegistryKey& key;
    HubSettings& settings;
    QString name;

    void operator()(bool HubSettings::*member) const
    {
        // Any nonzero number counts as true; Writer stores true as 1.
        if (const auto value = key.dwordValue(name))
            settings.*member = *value != 0;
    }
    void operator()(int HubSettings::*member) const
    {
        // The cast reinterprets the unsigned DWORD as signed, undoing the cast in Writer: -1 is
        // stored as 4294967295 and comes back as -1.
        if (const auto value = key.dwordValue(name))
            settings.*member = static_cast<int>(*value);
    }
    void operator()(QString HubSettings::*member) const
    {
        if (const auto value = key.stringValue(name))
            settings.*member = *value;
    }
};

// Visitor that stores one value, the mirror of Reader; it writes unconditionally, even when the
// member equals its default.
struct Writer
{
    RegistryKey& key;
    const HubSettings& settings;
    QString name;

    void operator()(bool HubSettings::*member) const { key.setDword(name, settings.*member ? 1 : 0); }
    void operator()(int HubSettings::*member) const { key.setDword(name, static_cast<quint32>(settings.*member)); }
    void operator()(QString HubSettings::*member) const { key.setString(name, settings.*member); }
};

} // namespace

const QString HubSettings::kRegistryKey = QStringLiteral("SOFTWARE\\QuillonSystems\\QuillonHub\\100");

// Members are initialised in the order they are declared, so sharingDir must stay declared before
// the two folders copied from it.
HubSettings::HubSettings()
    : sharingDir(KnownFolders::documents())
    , statsDir(sharingDir)
    , surveyDir(sharingDir)
{
}

bool HubSettings::read(const RegistryKey& key)
{
    // Lets the caller tell a first run from a key that exists but lacks some values.
    if (!key.exists())
        return false;
    for (const Value& value : kValues)
        std::visit(Reader{key, *this, QString::fromUtf16(value.name)}, value.member);
    if (const auto map = key.dwordValue(kMap2QuillonRavaz))
        map2QuillonRavaz = *map != 0;

    const auto left = key.dwordValue(kWindowLeft);
    const auto right = key.dwordValue(kWindowRight);
    const auto top = key.dwordValue(kWindowTop);
    const auto bottom = key.dwordValue(kWindowBottom);
    // A partial rectangle is ignored, and window keeps what it held.
    if (left && right && top && bottom) {
        const int x = static_cast<int>(*left);
        const int y = static_cast<int>(*top);
        // Stored edges become position and size: left 100 and right 900 give width 800. The signed
        // casts matter on a monitor left of the primary one, where left -1200 and right -400 also
        // give 800.
        window = QRect(x, y, static_cast<int>(*right) - x, static_cast<int>(*bottom) - y);
    }

    for (int column = 0; column < kColumnCount; ++column) {
        // Only the low 16 bits count as the width, so a stored 65796 is read as 260. A missing
        // column keeps its present width.
        if (const auto width = key.dwordValue(columnValueName(column)))
            columnWidths[column] = static_cast<int>(*width & 0xffffu);
    }
    return true;
}

void HubSettings::write(RegistryKey& key) const
{
    for (const Value& value : kValues)
        std::visit(Writer{key, *this, QString::fromUtf16(value.name)}, value.member);
    // Without a window nothing is written here, and edges already in the key stay as they are.
    if (window) {
        // Right and bottom are exclusive, as in a window rectangle.
        key.setDword(kWindowLeft, static_cast<quint32>(window->x()));
        key.setDword(kWindowTop, static_cast<quint32>(window->y()));
        // QRect::right() would be one less than needed: for x 100 and width 800 it returns 899,
        // while read() expects 900.
        key.setDword(kWindowRight, static_cast<quint32>(window->x() + window->width()));
        key.setDword(kWindowBottom, static_cast<quint32>(window->y() + window->height()));
    }
    for (int column = 0; column < kColumnCount; ++column)
        key.setDword(columnValueName(column), static_cast<quint32>(columnWidths[column]));
}
