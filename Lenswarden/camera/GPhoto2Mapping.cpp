/*
 * Translates in both directions between the camera layer's numeric codes and the choice texts of
 * libgphoto2, and turns the library's results into the layer's errors. A code is first looked up
 * in the property's table and its text compared loosely with the camera's choices; white balance
 * then has a second try through the aliases. The way back, from text to code, uses the same tables
 * and the same order. The functions keep no state, so they can be called in any order.
 */
#include "camera/GPhoto2Mapping.h"

#include "camera/CodeTables.h"

#include <gphoto2/gphoto2-port-result.h>
#include <gphoto2/gphoto2-result.h>

#include <cmath>
#include <span>

using namespace CameraCode;

namespace GPhoto2Mapping {

namespace {

// White-balance texts the library uses where they differ from the tablet's.
struct Alias
{
    // The camera layer's white-balance code, the same numbering that choiceForCode receives.
    std::uint32_t code;
    const char* text;
};
constexpr Alias kWhiteBalanceAliases[] = {
    {9, "Color Temperature"}, {10, "PC-1"},     {11, "PC-2"},     {12, "PC-3"},     {15, "Manual 2"},
    {16, "Manual 3"},         {18, "Manual 4"}, {19, "Manual 5"}, {20, "PC-4"},     {21, "PC-5"},
    {23, "AWB White"},        {6, "Custom"},
};

// Both white-balance properties share a table. A property without one gets an empty span, so the
// table loop in codeForChoice runs zero times and the answer is none.
std::span<const CodeEntry> tableFor(std::uint32_t property)
{
    switch (property) {
    case ShutterSpeed:
        return CodeTables::shutterSpeeds();
    case Aperture:
        return CodeTables::apertures();
    case IsoSpeed:
        return CodeTables::isoSpeeds();
    case WhiteBalance:
    case LiveViewWhiteBalance:
        return CodeTables::whiteBalances();
    default:
        return {};
    }
}

// "f/5.6", "5.6" and "5.60" are one aperture; "1/125" and "1/125s" one shutter speed.
QString normalised(QString text)
{
    text = text.trimmed().toLower();
    if (text.startsWith(QLatin1String("f/")))
        text.remove(0, 2);
    // The s goes only when a digit stands before it, so words that end in s stay whole. The size
    // test keeps the index of the character before it in range.
    if (text.endsWith(QLatin1Char('s')) && text.size() > 1 && text.at(text.size() - 2).isDigit())
        text.chop(1);
    bool isNumber = false;
    const double number = text.toDouble(&isNumber);
    if (isNumber)
        return QString::number(std::round(number * 100) / 100, 'g', 10);
    return text;
}

bool sameChoice(const QString& a, const QString& b)
{
    return normalised(a) == normalised(b);
}

} // namespace

std::optional<QString> configName(std::uint32_t property)
{
    switch (property) {
    case ShutterSpeed:
        return QStringLiteral("shutterspeed");
    case Aperture:
        return QStringLiteral("aperture");
    case IsoSpeed:
        return QStringLiteral("iso");
    case WhiteBalance:
    case LiveViewWhiteBalance:
        return QStringLiteral("whitebalance");
    case SerialNumber:
        return QStringLiteral("serialnumber");
    case Artist:
        return QStringLiteral("artist");
    case SaveTo:
        return QStringLiteral("capturetarget");
    default:
        return std::nullopt;
    }
}

// The result is the camera's own spelling, not the table's, so it is one of the given choices to
// the letter.
std::optional<QString> choiceForCode(std::uint32_t property, std::uint32_t code, const QStringList& choices)
{
    // Chosen by position and not by text, and answered before the tables, which have no entry for
    // SaveTo. Another code or an empty list gives none.
    if (property == SaveTo) {
        // Pictures go to the camera's memory and reach the computer only.
        if (code == SaveToHost && !choices.isEmpty())
            return choices.first();
        return std::nullopt;
    }
    const std::optional<QString> text = CodeTables::LookupText(tableFor(property), code);
    if (text) {
        for (const QString& choice : choices) {
            if (sameChoice(choice, *text))
                return choice;
        }
    }
    // Reached when the code has no table text or the camera offers no choice like it. With code 15
    // and a choice "manual 2", the alias "Manual 2" matches and the choice comes back as "manual
    // 2".
    if (property == WhiteBalance || property == LiveViewWhiteBalance) {
        for (const Alias& alias : kWhiteBalanceAliases) {
            if (alias.code != code)
                continue;
            for (const QString& choice : choices) {
                if (choice.compare(QLatin1String(alias.text), Qt::CaseInsensitive) == 0)
                    return choice;
            }
        }
    }
    return std::nullopt;
}

std::optional<std::uint32_t> codeForChoice(std::uint32_t property, const QString& choice)
{
    // The first matching entry wins, so the table's order decides when two entries normalise to
    // the same text.
    for (const CodeEntry& entry : tableFor(property)) {
        if (sameChoice(choice, QLatin1String(entry.text)))
            return entry.code;
    }
    if (property == WhiteBalance || property == LiveViewWhiteBalance) {
        for (const Alias& alias : kWhiteBalanceAliases) {
            if (choice.compare(QLatin1String(alias.text), Qt::CaseInsensitive) == 0)
                return alias.code;
        }
    }
    return std::nullopt;
}

bool isCanonModel(const QString& model)
{
    // The name must begin with the brand: " canon EOS R" passes, "My Canon" does not.
    return model.trimmed().startsWith(QLatin1String("Canon"), Qt::CaseInsensitive);
}

// GP_ERROR has to be caught before callError sees it, for there the same result becomes
// InternalError.
CameraCode::Error shutterError(int result)
{
    // The library reports a shot the camera refused, as when it cannot focus, as a plain error.
    if (result == GP_ERROR)
        return FocusFailed;
    return callError(result);
}

CameraCode::Error callError(int result)
{
    // Library errors are negative, so positive results count as success too.
    if (result >= GP_OK)
        return Ok;
    if (result == GP_ERROR_CAMERA_BUSY)
        return DeviceBusy;
    if (result == GP_ERROR_NOT_SUPPORTED)
        return NotSupported;
    // Must come before the lost-camera test, which also accepts this result and would turn it into
    // CommunicationError.
    if (result == GP_ERROR_MODEL_NOT_FOUND)
        return DeviceNotFound;
    if (meansCameraLost(result))
        return CommunicationError;
    return InternalError;
}

bool meansCameraLost(int result)
{
    // Only these results count as a loss. A timeout is not among them, so a slow answer alone does
    // not make the camera count as gone.
    switch (result) {
    case GP_ERROR_IO:
    case GP_ERROR_IO_INIT:
    case GP_ERROR_IO_READ:
    case GP_ERROR_IO_WRITE:
    case GP_ERROR_IO_UPDATE:
    case GP_ERROR_IO_USB_CLEAR_HALT:
    case GP_ERROR_IO_USB_FIND:
    case GP_ERROR_IO_USB_CLAIM:
    case GP_ERROR_MODEL_NOT_FOUND:
        return true;
    default:
        return false;
    }
}

} // namespace GPhoto2Mapping
