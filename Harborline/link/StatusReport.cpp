/*
 * Turns a tablet's datagram into a report in two steps: the bytes are decoded to text, then the
 * text is parsed as JSON and its members are picked out. The small readers replace a missing or
 * wrongly typed member with a default, so only a wrong overall form or "msg" rejects a datagram.
 */
#include "link/StatusReport.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace {

QString text(const nlohmann::json& object, const char* name)
{
    const auto it = object.find(name);
    return it != object.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

qint64 number(const nlohmann::json& object, const char* name)
{
    const auto it = object.find(name);
    if (it == object.end() || !it->is_number())
        return 0;
    if (it->is_number_integer())
        return it->get<qint64>();
    // Fractions are cut off. The bound lies just below 2^63 (about 9.22e18), beyond which the
    // conversion to qint64 is undefined.
    const double value = it->get<double>();
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e18)
        return 0;
    return qint64(value);
}

// Limits instead of wrapping: 3000000000 becomes 2147483647, not a negative number.
int clampedInt(qint64 value)
{
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

QString utf16LeText(QByteArrayView bytes)
{
    qsizetype start = 0;
    if (bytes.size() >= 2
        && ((uchar(bytes[0]) == 0xFF && uchar(bytes[1]) == 0xFE) || (uchar(bytes[0]) == 0xFE && uchar(bytes[1]) == 0xFF)))
        start = 2;
    QString result;
    // An odd last byte is ignored, since a unit needs two.
    for (qsizetype i = start; i + 1 < bytes.size(); i += 2) {
        const char16_t unit = char16_t(uchar(bytes[i]) | (uchar(bytes[i + 1]) << 8));
        if (unit == 0)
            break;
        result.append(QChar(unit));
    }
    return result;
}

} // namespace

QString StatusReport::decode(QByteArrayView datagram)
{
    QByteArrayView utf8 = datagram;
    if (utf8.startsWith("\xEF\xBB\xBF"))
        utf8 = utf8.sliced(3);
    // This cut is what reveals UTF-16LE: "{" arrives as 7B 00, so only one character is left
    // before the first zero.
    const qsizetype zero = utf8.indexOf('\0');
    if (zero >= 0)
        utf8 = utf8.first(zero);
    const QString text = QString::fromUtf8(utf8);
    // Bytes that are no UTF-8 (such as a UTF-16 byte-order mark) count as no character.
    if (QString(text).remove(QChar(QChar::ReplacementCharacter)).size() == 1 && datagram.size() > 10)
        return utf16LeText(datagram);
    return text;
}

std::optional<StatusReport> StatusReport::parse(QByteArrayView datagram)
{
    // With exceptions off, bad JSON gives a discarded value, which is no object and is rejected by
    // the next test.
    const nlohmann::json object = nlohmann::json::parse(decode(datagram).toStdString(), nullptr, false);
    if (!object.is_object() || text(object, "msg") != u"STATUS")
        return std::nullopt;
    StatusReport report;
    report.name = text(object, "name");
    report.id = text(object, "id");
    report.status = text(object, "status").replace(QStringLiteral("/.: "), QStringLiteral(": "));
    report.key = text(object, "key");
    report.t = number(object, "t");
    report.batteryLevel = clampedInt(number(object, "batteryLevel"));
    report.freeStorage = clampedInt(number(object, "freeStorage"));
    report.totalStorage = clampedInt(number(object, "totalStorage"));
    report.signedInAs = text(object, "signedInAs");
    return report;
}
