#pragma once

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

/** Deepest nesting of objects and arrays a received message may have. */
constexpr int kMaxJsonDepth = 64;

/** The JSON text nests objects and arrays no deeper than maxDepth (strings are skipped). */
bool JsonDepthWithin(const QByteArray& text, int maxDepth = kMaxJsonDepth);

/** The compact JSON text of a message; bytes that are not UTF-8 come out as U+FFFD. */
template<typename Json>
QByteArray JsonBytes(const Json& json)
{
    const std::string text = json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

template<typename Json>
QString JsonText(const Json& json)
{
    return QString::fromUtf8(JsonBytes(json));
}
