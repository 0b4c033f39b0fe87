/*
 * Sends one blocking HTTPS POST through libcurl and collects the answer in memory. The response
 * reports either a completed transfer with status and body, or an error text with an empty body.
 */
#include "sharing/HttpsRequest.h"

#include "net/CurlTransfer.h"

#include <curl/curl.h>

#include <memory>

namespace {

constexpr long kConnectTimeoutSeconds = 20;
constexpr long kTotalTimeoutSeconds = 300;
constexpr qsizetype kMaxAnswerBytes = 16 * 1024 * 1024;

size_t appendAnswer(char* data, size_t size, size_t count, void* user)
{
    auto* answer = static_cast<QByteArray*>(user);
    const size_t bytes = size * count;
    // Returning fewer bytes than were offered makes libcurl stop with a write error, so an answer
    // above the limit ends as a failed request, not a shortened one.
    if (answer->size() + qsizetype(bytes) > kMaxAnswerBytes)
        return 0;
    answer->append(data, qsizetype(bytes));
    return bytes;
}

} // namespace

HttpsResponse HttpsPost(const QString& url, const QByteArray& body, const QByteArray& contentType,
                        const QList<QByteArray>& headers)
{
    HttpsResponse response;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        response.error = QStringLiteral("out of memory");
        return response;
    }
    curl_slist* list = curl_slist_append(nullptr, ("Content-Type: " + contentType).constData());
    for (const QByteArray& header : headers)
        list = curl_slist_append(list, header.constData());
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList(list, &curl_slist_free_all);
    const QByteArray address = url.toUtf8();
    char reason[CURL_ERROR_SIZE] = {};

    ApplyCurlTransferSettings(curl.get(), kConnectTimeoutSeconds, kTotalTimeoutSeconds);
    curl_easy_setopt(curl.get(), CURLOPT_URL, address.constData());
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "https");
    // Redirects are not followed, so a 3xx status reaches the caller as the answer.
    curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headerList.get());
    // libcurl does not copy the body, which must stay alive until the transfer ends. The explicit
    // size lets it contain zero bytes.
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, body.constData());
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, appendAnswer);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &response.body);
    curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, reason);

    const CURLcode code = curl_easy_perform(curl.get());
    if (code != CURLE_OK) {
        response.body.clear();
        // The buffer starts empty, so the general text for the code steps in when libcurl wrote no
        // details.
        response.error = QString::fromUtf8(reason[0] ? reason : curl_easy_strerror(code));
        return response;
    }
    // This marks a completed transfer, not success; the caller still has to look at the status.
    response.received = true;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &response.status);
    return response;
}
