/*
 * Sets options on a handle the caller owns, so it has to run before the transfer is performed.
 */
#include "net/CurlTransfer.h"

#include <curl/curl.h>

#include <QByteArray>

void ApplyCurlTransferSettings(CURL* curl, long connectTimeoutSeconds, long totalTimeoutSeconds)
{
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 asks for a match between certificate and host name.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray bundle = qgetenv("SSL_CERT_FILE");
    // curl copies the text, so the buffer may go at once.
    if (!bundle.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, bundle.constData());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, connectTimeoutSeconds);
    // This limit covers the whole transfer, connecting included.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, totalTimeoutSeconds);
}
