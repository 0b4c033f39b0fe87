/*
 * Moves text between Qt strings and the UTF-8 of XML documents, dropping on the way out what XML
 * cannot carry.
 */
#include "model/XmlText.h"

namespace {

bool isRemovedControl(char16_t unit)
{
    // Tab, line feed and carriage return are the only characters below U+0020 that XML 1.0 allows.
    return unit < 0x20 && unit != u'\t' && unit != u'\n' && unit != u'\r';
}

} // namespace

QString XmlSafeText(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar ch : text) {
        if (!isRemovedControl(ch.unicode()))
            result.append(ch);
    }
    return result;
}

std::string XmlUtf8(const QString& text)
{
    QString carried;
    carried.reserve(text.size());
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = text.at(i).unicode();
        // A pair is copied whole, and ++i steps past its low half. A lone high half is dropped:
        // 0xD83D before "A" leaves "A".
        if (QChar::isHighSurrogate(unit)) {
            if (i + 1 < size && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
                carried.append(text.at(i));
                carried.append(text.at(++i));
            }
            continue;
        }
        if (QChar::isLowSurrogate(unit) || isRemovedControl(unit) || unit == 0xFFFE || unit == 0xFFFF)
            continue;
        carried.append(text.at(i));
    }
    const QByteArray utf8 = carried.toUtf8();
    return std::string(utf8.constData(), static_cast<size_t>(utf8.size()));
}

QString FromXmlUtf8(const char* utf8)
{
    return QString::fromUtf8(utf8);
}
