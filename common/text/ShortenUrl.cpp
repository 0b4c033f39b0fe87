/*
 * Asks the shortening service for a short link in one blocking libcurl GET and checks the reply
 * before using it. ShortenUrl takes one snapshot of the service hosts, passes the create address
 * to fetch, and brings what comes back to HTTPS on the shortener's host. fetch gives either the
 * whole body of a 200 reply or nothing, and on nothing the caller gets its own long URL back. If
 * the long URL pointed at a photo viewer, the short link ends up on a viewer host instead.
 */
#include "text/ShortenUrl.h"

#include "net/CurlTransfer.h"
#include "text/ServiceHosts.h"

#include <curl/curl.h>

#include <memory>

namespace {

constexpr long kConnectTimeoutSeconds = 10;
constexpr long kTotalTimeoutSeconds = 20;
constexpr qsizetype kMaxReplyBytes = 64 * 1024;

// libcurl may deliver the body in several pieces, so the limit is tested against the sum so far.
// Returning fewer bytes than were offered makes curl_easy_perform fail, which fetch turns into no
// reply.
size_t appendReply(char* data, size_t size, size_t count, void* user)
{
    auto* reply = static_cast<QByteArray*>(user);
    const size_t bytes = size * count;
    if (reply->size() + qsizetype(bytes) > kMaxReplyBytes)
        return 0; // no short link is this long; stop the transfer
    reply->append(data, qsizetype(bytes));
    return bytes;
}

// The body of a 200 reply of the create call, or nothing.
std::optional<QByteArray> fetch(const QString& createUrl, const QString& longUrl)
{
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl)
        return std::nullopt;
    const QByteArray utf8 = longUrl.toUtf8();
    // Escaping keeps a '&' or '#' inside the long URL from ending the url parameter early.
    std::unique_ptr<char, decltype(&curl_free)> escaped(
        curl_easy_escape(curl.get(), utf8.constData(), int(utf8.size())), &curl_free);
    if (!escaped)
        return std::nullopt;
    const QByteArray url = createUrl.toUtf8() + "?url=" + escaped.get();
    const QByteArray agent = GetUserAgent().toUtf8();

    curl_slist* headers = curl_slist_append(nullptr, "Cache-Control: no-cache");
    headers = curl_slist_append(headers, "Pragma: no-cache");
    // libcurl keeps only a pointer to this list, so it has to live until the transfer is over.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList(headers, &curl_slist_free_all);

    QByteArray reply;
    ApplyCurlTransferSettings(curl.get(), kConnectTimeoutSeconds, kTotalTimeoutSeconds);
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.constData());
    curl_easy_setopt(curl.get(), CURLOPT_USERAGENT, agent.constData());
    curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headerList.get());
    // A redirect is not followed; its 3xx status then fails the test for 200 below.
    curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, appendReply);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &reply);
    if (curl_easy_perform(curl.get()) != CURLE_OK)
        return std::nullopt;
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    if (status != 200)
        return std::nullopt;
    return reply;
}

} // namespace

QString GetUserAgent()
{
    return QStringLiteral("Quillon Systems User Agent v1.0");
}

QString ShortenUrl(const QString& longUrl)
{
    const ServiceHosts hosts = ServiceHosts::current();
    const QString https = QStringLiteral("https://");
    const QString viewerPath = QStringLiteral("/viewer?id=");
    const bool primaryViewer = longUrl.startsWith(https + hosts.viewerHost + viewerPath);
    const bool alternateViewer = !primaryViewer && longUrl.startsWith(https + hosts.alternateViewerHost + viewerPath);

    const std::optional<QByteArray> reply = fetch(hosts.shortenerCreateUrl(), longUrl);
    if (!reply)
        return longUrl;
    // Each byte of the reply is one character.
    const QString body = QString::fromLatin1(*reply);
    // Both bases are matched with a slash after the host, so a longer host name that merely begins
    // with shortenerHost is refused.
    const QString shortBase = https + hosts.shortenerHost;
    const QString plainBase = QStringLiteral("http://") + hosts.shortenerHost;
    QString result;
    if (body.startsWith(shortBase + u'/'))
        result = body;
    else if (body.startsWith(plainBase + u'/'))
        result = shortBase + body.mid(plainBase.size());
    else
        return longUrl;

    if (primaryViewer) {
        // The viewer kind was read from the long URL, since the short link no longer shows it.
        // Only a primary link obeys mapToAlternateViewer.
        const QString& host = hosts.mapToAlternateViewer ? hosts.alternateViewerHost : hosts.viewerHost;
        result.replace(shortBase, https + host);
    } else if (alternateViewer) {
        result.replace(shortBase, https + hosts.alternateViewerHost);
    }
    return result;
}
