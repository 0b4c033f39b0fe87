/*
 * Converts between the text of a registry export and a map from value name to QVariant. Reading
 * runs in stages: decode() settles the encoding, logicalLines() joins continued lines, and parse()
 * takes each line apart with readQuoted() and parseData(). Data that parseData() turns down is
 * kept as a RawValue, while a malformed name or a missing "=" rejects the whole file. serialize()
 * goes the other way through serializeData(), and must escape and pad so that the reading stages
 * give the same values back.
 */
#include "RegistryFileFormat.h"

#include <QStringDecoder>
#include <QStringList>

namespace RegistryFileFormat {
namespace {

const QByteArray kHeader = "Windows Registry Editor Version 5.00";
const QByteArray kOldHeader = "REGEDIT4";

// The text of the file: UTF-16LE after its byte-order mark or when its first character has a
// zero high byte (the registry editor's export), else UTF-8; nothing when it does not decode.
std::optional<QString> decode(const QByteArray& bytes)
{
    QByteArray body = bytes;
    QStringDecoder::Encoding encoding = QStringDecoder::Utf8;
    if (body.startsWith("\xff\xfe")) {
        body.remove(0, 2);
        encoding = QStringDecoder::Utf16LE;
    } else if (body.startsWith("\xef\xbb\xbf")) {
        body.remove(0, 3);
    } else if (body.size() >= 2 && body[0] != 0 && body[1] == 0) {
        encoding = QStringDecoder::Utf16LE;
    }
    if (encoding == QStringDecoder::Utf16LE && body.size() % 2 != 0)
        return std::nullopt;
    // Stateless makes a sequence cut off at the end of the input an error, instead of holding it
    // back for a further call.
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    const QString text = decoder(body);
    // A lone surrogate would not survive being written back in UTF-8.
    if (decoder.hasError() || !text.isValidUtf16() || text.contains(QChar(0)))
        return std::nullopt;
    return text;
}

// Joins lines continued with a trailing backslash (long hex values).
QStringList logicalLines(const QString& text)
{
    QStringList lines;
    QString current;
    bool continued = false;
    for (QString line : text.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (continued)
            line = line.trimmed();
        // Blanks after the backslash count as nothing, so a value written back reads the same.
        qsizetype end = line.size();
        while (end > 0 && line.at(end - 1).isSpace())
            --end;
        continued = end > 0 && line.at(end - 1) == u'\\';
        if (continued) {
            // Drops the backslash and the blanks after it; as the next line is trimmed, "hex:01,\"
            // followed by "  02" becomes "hex:01,02".
            current += line.left(end - 1);
            continue;
        }
        lines.append(current + line);
        current.clear();
    }
    // The text ended on a backslash, so what was gathered still has to be passed on as a line.
    if (continued)
        lines.append(current);
    return lines;
}

// Reads a quoted, backslash-escaped text starting at pos (on the opening quote).
// Returns the position after the closing quote, or -1.
qsizetype readQuoted(const QString& line, qsizetype pos, QString& out)
{
    if (pos >= line.size() || line[pos] != u'"')
        return -1;
    out.clear();
    for (qsizetype i = pos + 1; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u'\\' && i + 1 < line.size()) {
            // Whatever follows a backslash is taken as it stands, so an escaped quote does not end
            // the text. For "a\"b"=1 the result is a"b and the returned position is 6, that of the
            // "=".
            out += line[++i];
        } else if (c == u'"') {
            return i + 1;
        } else {
            out += c;
        }
    }
    return -1;
}

std::optional<QByteArray> parseHexBytes(const QString& data)
{
    QByteArray bytes;
    // Skipping empty parts lets "hex:" with nothing after it read as an empty byte array.
    for (const QString& part : data.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const uint byte = part.trimmed().toUInt(&ok, 16);
        if (!ok || byte > 0xff)
            return std::nullopt;
        bytes.append(char(byte));
    }
    return bytes;
}

// A string's bytes as the registry reads them: empty, or UTF-16LE units ending in a zero one.
std::optional<QString> utf16LeToString(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return QString();
    if (bytes.size() % 2 != 0 || bytes.at(bytes.size() - 1) != 0 || bytes.at(bytes.size() - 2) != 0)
        return std::nullopt;
    QString text;
    // The uchar casts stop a byte such as 0xe9 from being sign-extended into the high half of the
    // unit.
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        text += QChar(char16_t(uchar(bytes[i]) | (uchar(bytes[i + 1]) << 8)));
    // A zero unit is certain to be found, as the last one was checked above. The text ends at the
    // first: 41 00 00 00 gives "A".
    return text.left(text.indexOf(QChar(0)));
}

std::optional<QVariant> parseData(const QString& data)
{
    if (data.startsWith(u'"')) {
        QString text;
        // The closing quote must be the last character; with anything after it, or with no closing
        // quote, the data is refused.
        if (readQuoted(data, 0, text) != data.size())
            return std::nullopt;
        return QVariant(text);
    }
    if (data.startsWith(u"dword:")) {
        bool ok = false;
        const QString digits = data.mid(6).trimmed();
        const quint32 value = digits.toUInt(&ok, 16);
        // The length test also refuses small numbers padded beyond eight digits, which toUInt()
        // alone would accept.
        return ok && digits.size() <= 8 ? std::optional<QVariant>(QVariant::fromValue(value)) : std::nullopt;
    }
    const qsizetype colon = data.indexOf(u':');
    if (colon < 0)
        return std::nullopt;
    const QString kind = data.left(colon);
    const std::optional<QByteArray> bytes = parseHexBytes(data.mid(colon + 1));
    if (!bytes)
        return std::nullopt;
    if (kind == u"hex")
        return QVariant(*bytes);
    if (kind == u"hex(1)" || kind == u"hex(2)") {
        const std::optional<QString> text = utf16LeToString(*bytes);
        return text ? std::optional<QVariant>(QVariant(*text)) : std::nullopt;
    }
    // The lowest byte comes first in the file, so the loop runs from the last to the first: 01,02
    // and six zero bytes give 0x0201, or 513. Any other byte count is refused below.
    if (kind == u"hex(b)" && bytes->size() == 8) {
        quint64 value = 0;
        for (int i = 7; i >= 0; --i)
            value = (value << 8) | uchar(bytes->at(i));
        return QVariant::fromValue(value);
    }
    return std::nullopt;
}

QByteArray quoted(const QString& text)
{
    QString escaped = text;
    // Backslashes are doubled first. In the other order the backslash put before a quote would
    // itself be doubled, and readQuoted() would end the text at that quote.
    escaped.replace(QStringLiteral("\\"), QStringLiteral("\\\\")).replace(QStringLiteral("\""), QStringLiteral("\\\""));
    return '"' + escaped.toUtf8() + '"';
}

QByteArray hexBytes(const QByteArray& bytes)
{
    QByteArray out;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (i)
            out += ',';
        out += QByteArray::number(uchar(bytes[i]), 16).rightJustified(2, '0');
    }
    return out;
}

bool needsHexString(const QString& text)
{
    for (const QChar c : text) {
        // The format is read line by line, so a line break inside quotes would cut the value in
        // two; such texts are written as bytes instead.
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    }
    return false;
}

// The data after "="; nothing for a value of no registry type.
std::optional<QByteArray> serializeData(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QString: {
        const QString text = value.toString();
        if (!needsHexString(text))
            return quoted(text);
        QByteArray utf16;
        // Adds the zero unit that utf16LeToString() insists on and writes the low byte first: a
        // lone line feed becomes 0a,00,00,00.
        for (const QChar c : text + QChar(0)) {
            utf16.append(char(c.unicode() & 0xff));
            utf16.append(char(c.unicode() >> 8));
        }
        return "hex(1):" + hexBytes(utf16);
    }
    case QMetaType::UInt:
        return "dword:" + QByteArray::number(value.toUInt(), 16).rightJustified(8, '0');
    case QMetaType::ULongLong: {
        QByteArray bytes;
        quint64 v = value.toULongLong();
        for (int i = 0; i < 8; ++i, v >>= 8)
            bytes.append(char(v & 0xff));
        return "hex(b):" + hexBytes(bytes);
    }
    case QMetaType::QByteArray:
        return "hex:" + hexBytes(value.toByteArray());
    default:
        // The type id of RawValue is assigned at run time, so it cannot be a case label and is
        // tested here.
        if (value.metaType() == QMetaType::fromType<RawValue>())
            return value.value<RawValue>().data.toUtf8();
        // Types without a case, a plain int among them, end here and serialize() leaves the value
        // out; numbers must be stored as quint32 or quint64.
        return std::nullopt;
    }
}

} // namespace

std::optional<QMap<QString, QVariant>> parse(const QByteArray& bytes)
{
    const std::optional<QString> text = decode(bytes);
    if (!text)
        return std::nullopt;
    QMap<QString, QVariant> values;
    bool headerSeen = false;
    for (const QString& line : logicalLines(*text)) {
        if (line.trimmed().isEmpty() || line.startsWith(u';'))
            continue;
        // The header must come before anything but blank lines and comments.
        if (!headerSeen) {
            if (line.trimmed() != QLatin1String(kHeader) && line.trimmed() != QLatin1String(kOldHeader))
                return std::nullopt;
            headerSeen = true;
            continue;
        }
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            values.insert(QString::fromUtf16(kSectionEntry), line.mid(1, line.size() - 2));
            continue;
        }
        QString name;
        qsizetype pos = 0;
        // "@" stands for the key's default value, which is stored under the empty name.
        if (line.startsWith(u'@')) {
            pos = 1;
        } else {
            pos = readQuoted(line, 0, name);
            if (pos < 0)
                return std::nullopt;
        }
        if (pos >= line.size() || line[pos] != u'=')
            return std::nullopt;
        const QString data = line.mid(pos + 1).trimmed();
        // A name that occurs twice keeps its last data, as insert() replaces the earlier entry.
        if (const std::optional<QVariant> value = parseData(data))
            values.insert(name, *value);
        else
            values.insert(name, QVariant::fromValue(RawValue{data}));
    }
    // Empty input, or nothing but blanks and comments, gets here without a header and gives an
    // empty map, not a failure.
    return values;
}

QByteArray serialize(const QMap<QString, QVariant>& values)
{
    QByteArray out = kHeader + "\n\n";
    const QString sectionKey = QString::fromUtf16(kSectionEntry);
    out += '[' + values.value(sectionKey).toString().toUtf8() + "]\n";
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (it.key() == sectionKey)
            continue;
        const std::optional<QByteArray> data = serializeData(it.value());
        if (!data)
            continue;
        // Only raw data can end in a backslash here, since quoted text ends in a quote and the
        // other forms in a digit or a colon.
        out += (it.key().isEmpty() ? QByteArray("@") : quoted(it.key())) + '=' + *data + '\n';
        // A last backslash would join the next line on reading: one more and an empty line keep it.
        if (data->endsWith('\\'))
            out.insert(out.size() - 1, "\\\n");
    }
    out += '\n';
    return out;
}

} // namespace RegistryFileFormat
