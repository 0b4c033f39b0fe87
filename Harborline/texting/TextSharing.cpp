/*
 * Assembles the sent record, the queue and the sender for texts and runs them in a fixed order on
 * each pass. TextSendingStep wraps this in a callable that builds everything on its first call,
 * after the stored service addresses have been applied, and reuses it from then on.
 */
#include "texting/TextSharing.h"

#include "core/HubSettings.h"
#include "core/HubState.h"
#include "core/HubTemplates.h"
#include "platform/RegistryKey.h"
#include "text/ServiceHosts.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QStandardPaths>

TextSharing::TextSharing(std::shared_ptr<HubState> state, const QString& recordPath, TextHttpLimits limits)
    : m_state(std::move(state))
    , m_record(recordPath)
    , m_queue(m_record, [this](const QString& line) { m_state->AddLogLine(line); })
    , m_sender(m_state, m_queue, m_record, limits)
{
}

QString TextSharing::DefaultRecordPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/QuillonSystems/Harborline/sent-texts.jsonl");
}

void TextSharing::RunPass(const HubSettings& settings, qint64 passTime, int minimumAgeSeconds)
{
    // Owed statuses go first, so that the scan finds texts already sent marked as such.
    m_queue.WriteBackRecordedSends();
    m_queue.ScanTextFolder(ExpandHubPath(settings.textFolder));
    m_sender.SendQueuedTexts(passTime, minimumAgeSeconds);
}

void ApplyStoredServiceHosts(const RegistryKey& key)
{
    // Only a name and an optional port fit: "media.example:8443" passes, while a scheme or a path
    // fails on its '/'.
    static const QRegularExpression host(QStringLiteral("^[-A-Za-z0-9.]+(:[0-9]{1,5})?$"));
    static const QRegularExpression httpsBase(QStringLiteral("^https://[-A-Za-z0-9.]+(:[0-9]{1,5})?$"));
    // Unlike the other two forms, this one allows plain http and a path.
    static const QRegularExpression endpoint(QStringLiteral("^https?://[^\\s]+$"));
    const auto stored = [&key](const char* name, const QRegularExpression& form) -> std::optional<QString> {
        const std::optional<QString> value = key.stringValue(QString::fromLatin1(name));
        if (!value || !form.match(*value).hasMatch())
            return std::nullopt;
        return value;
    };
    const std::optional<QString> mediaHost = stored("mediaHost", host);
    const std::optional<QString> twilioApiBase = stored("twilioApiBase", httpsBase);
    const std::optional<QString> shortenerHost = stored("shortenerHost", host);
    const std::optional<QString> shortenerEndpoint = stored("shortenerEndpoint", endpoint);
    // Taken as stored, without a check of its form.
    const std::optional<QString> answerRule = key.stringValue(QStringLiteral("mediaAnswerRule"));
    ServiceHosts::update([&](ServiceHosts& hosts) {
        // A value that is missing or was turned down leaves the current one in place.
        hosts.mediaHost = mediaHost.value_or(hosts.mediaHost);
        hosts.twilioApiBase = twilioApiBase.value_or(hosts.twilioApiBase);
        hosts.shortenerHost = shortenerHost.value_or(hosts.shortenerHost);
        hosts.shortenerEndpoint = shortenerEndpoint.value_or(hosts.shortenerEndpoint);
        hosts.mediaAnswerRule = answerRule.value_or(hosts.mediaAnswerRule);
    });
}

std::function<void(const std::shared_ptr<HubState>&, const HubSettings&)> TextSendingStep()
{
    // A std::function must be copyable, which a unique_ptr is not; the shared pointer around it
    // lets all copies use the same TextSharing.
    auto sharing = std::make_shared<std::unique_ptr<TextSharing>>();
    return [sharing](const std::shared_ptr<HubState>& state, const HubSettings& settings) {
        // Later calls keep the state object of the first one and do not read the stored addresses
        // again, but the settings passed in are used each time.
        if (!*sharing) {
            ApplyStoredServiceHosts(RegistryKey(HubSettings::kRegistryKey));
            *sharing = std::make_unique<TextSharing>(state);
        }
        (*sharing)->RunPass(settings, QDateTime::currentSecsSinceEpoch());
    };
}
