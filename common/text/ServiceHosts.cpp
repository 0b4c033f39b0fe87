/*
 * Keeps one process-wide set of service hosts behind a mutex and builds request URLs from it. The
 * set starts from build-time defaults on first use, unless setCurrent() came earlier. Readers get
 * a copy, so later changes do not reach them.
 */
#include "text/ServiceHosts.h"

#include <mutex>
#include <optional>

namespace {

std::mutex g_mutex;
std::optional<ServiceHosts> g_current;

} // namespace

ServiceHosts ServiceHosts::defaults()
{
    ServiceHosts hosts;
    // QStringLiteral takes only literals, so these macros must expand to quoted strings.
    hosts.shortenerHost = QStringLiteral(QUILLON_SHORTENER_HOST);
    hosts.viewerHost = QStringLiteral(QUILLON_VIEWER_HOST);
    hosts.alternateViewerHost = QStringLiteral(QUILLON_ALTERNATE_VIEWER_HOST);
    hosts.twilioApiBase = QStringLiteral(QUILLON_TWILIO_API_BASE);
    hosts.mediaHost = QStringLiteral(QUILLON_MEDIA_HOST);
    hosts.mediaAnswerRule = QStringLiteral(QUILLON_MEDIA_ANSWER_RULE);
    return hosts;
}

ServiceHosts ServiceHosts::current()
{
    std::lock_guard lock(g_mutex);
    if (!g_current)
        g_current = defaults();
    return *g_current;
}

void ServiceHosts::setCurrent(const ServiceHosts& hosts)
{
    std::lock_guard lock(g_mutex);
    g_current = hosts;
}

void ServiceHosts::update(const std::function<void(ServiceHosts&)>& change)
{
    std::lock_guard lock(g_mutex);
    if (!g_current)
        g_current = defaults();
    // Runs with the mutex held, which is not recursive: change must not call current(),
    // setCurrent() or update().
    change(*g_current);
}

QString ServiceHosts::shortenerCreateUrl() const
{
    // A configured endpoint is used whole, in place of the URL built from shortenerHost.
    if (!shortenerEndpoint.isEmpty())
        return shortenerEndpoint;
    return QStringLiteral("https://") + shortenerHost + QStringLiteral("/api-create.php");
}

QString GetTwilioAccountsUrl()
{
    return ServiceHosts::current().twilioApiBase + QStringLiteral("/2010-04-01/Accounts");
}
