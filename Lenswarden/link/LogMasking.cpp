#include "link/LogMasking.h"

#include "link/JsonText.h"

#include <nlohmann/json.hpp>

#include <QRegularExpression>

#include <array>
#include <string_view>

namespace {

// "hash" is the tablet's Connect proof, which could be replayed.
constexpr std::array<std::string_view, 4> kSecretMembers = {"pw", "password", "eventSyncServerPostPassword", "hash"};
constexpr const char* kMask = "********";

bool maskJson(nlohmann::ordered_json& value);

// A string that holds a JSON object of its own, masked in place.
bool maskEmbedded(nlohmann::ordered_json& value)
{
    const std::string& text = value.get_ref<const std::string&>();
    if (text.empty() || text.front() != '{' || !JsonDepthWithin(QByteArray::fromStdString(text)))
        return false;
    nlohmann::ordered_json inner = nlohmann::ordered_json::parse(text, nullptr, false);
    if (inner.is_discarded() || !maskJson(inner))
        return false;
    value = JsonBytes(inner).toStdString();
    return true;
}

bool maskJson(nlohmann::ordered_json& value)
{
    bool masked = false;
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (it->is_string()) {
                bool secret = false;
                for (std::string_view name : kSecretMembers)
                    secret = secret || it.key() == name;
                if (secret) {
                    *it = kMask;
                    masked = true;
                } else {
                    masked = maskEmbedded(*it) || masked;
                }
            } else {
                masked = maskJson(*it) || masked;
            }
        }
    } else if (value.is_array()) {
        for (auto& element : value)
            masked = maskJson(element) || masked;
    }
    return masked;
}

// A text that cannot be walked as JSON: each secret member written out plainly gets its string masked.
QString maskByPattern(const QString& text)
{
    static const QRegularExpression member(
        QStringLiteral(R"re(("(?:pw|password|eventSyncServerPostPassword|hash)"\s*:\s*")(?:[^"\\]|\\.)*")re"));
    QString masked = text;
    return masked.replace(member, QStringLiteral("\\1") + QLatin1String(kMask) + QLatin1Char('"'));
}

} // namespace

QString MaskSecretsForLog(const QString& text)
{
    if (!text.contains(QLatin1Char('{')))
        return text;
    const std::string bytes = text.toStdString();
    // Walking and writing the JSON recurse through its nesting, so deep texts are not walked.
    if (!JsonDepthWithin(QByteArray::fromStdString(bytes)))
        return maskByPattern(text);
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(bytes, nullptr, false);
    if (json.is_discarded())
        return maskByPattern(text);
    if (!maskJson(json))
        return text;
    return JsonText(json);
}
