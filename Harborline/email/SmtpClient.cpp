/*
 * Hands a finished message to an SMTP server in one blocking libcurl transfer and turns the
 * outcome into a result with an error text. Host and port are checked first, then become a URL
 * whose scheme settles the kind of TLS. During the transfer libcurl pulls the message through
 * readMessage, which moves an offset along the caller's byte array; that array must stay unchanged
 * until the call returns.
 */
#include "email/SmtpClient.h"

#include "net/CurlTransfer.h"

#include <curl/curl.h>

#include <cstring>
#include <memory>

namespace {

constexpr long kConnectTimeoutSeconds = 30;
constexpr long kTotalTimeoutSeconds = 600;
constexpr int kImplicitTlsPort = 465;

struct Upload
{
    const QByteArray* bytes = nullptr;
    qsizetype offset = 0;
};

size_t readMessage(char* buffer, size_t size, size_t count, void* user)
{
    auto* upload = static_cast<Upload*>(user);
    const qsizetype left = upload->bytes->size() - upload->offset;
    // The smaller of what is left and what fits: 40000 bytes through a buffer of 16384 go as
    // 16384, 16384 and 7232, then 0, which libcurl takes as the end.
    const qsizetype chunk = std::min<qsizetype>(left, qsizetype(size * count));
    std::memcpy(buffer, upload->bytes->constData() + upload->offset, size_t(chunk));
    upload->offset += chunk;
    return size_t(chunk);
}

// Groups the name, connection, TLS and certificate failures that share one error text. A timeout
// counts here whether the connect limit or the total limit ran out.
bool isConnectFailure(CURLcode code)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_USE_SSL_FAILED:
    case CURLE_URL_MALFORMAT:
    case CURLE_WEIRD_SERVER_REPLY:
        return true;
    default:
        return false;
    }
}

// The host as a URL part; empty when it is no plain host name or address.
QByteArray urlHost(const QString& host)
{
    // The characters refused below would change how the URL is split: a '/' would start a path, an
    // '@' would turn the text before it into a user name.
    const QString trimmed = host.trimmed();
    for (const QChar c : trimmed) {
        if (c.category() == QChar::Other_Control || QStringLiteral("/?#@[] \\").contains(c))
            return {};
    }
    // A colon is taken as the mark of an IPv6 address, which needs brackets to keep its colons
    // apart from the port's: ::1 with port 25 gives [::1]:25.
    if (trimmed.contains(u':'))
        return '[' + trimmed.toUtf8() + ']';
    return trimmed.toUtf8();
}

QByteArray angleAddress(const QString& address)
{
    return '<' + address.toUtf8() + '>';
}

} // namespace

SmtpResult SendSmtpMessage(const SmtpSettings& settings, const QString& envelopeFrom, const QStringList& recipients,
                           const QByteArray& message, const std::function<void()>& accepted)
{
    SmtpResult result;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    const QByteArray host = urlHost(settings.host);
    if (!curl || host.isEmpty() || settings.port <= 0 || settings.port > 65535) {
        result.error = QStringLiteral("Unable to connect to server");
        return result;
    }
    const bool implicitTls = settings.port == kImplicitTlsPort;
    const QByteArray url = (implicitTls ? QByteArrayLiteral("smtps://") : QByteArrayLiteral("smtp://")) + host + ':'
        + QByteArray::number(settings.port);
    const QByteArray from = angleAddress(envelopeFrom);
    curl_slist* list = nullptr;
    for (const QString& recipient : recipients)
        list = curl_slist_append(list, angleAddress(recipient).constData());
    // libcurl keeps a pointer to this list instead of copying it, so it must not be freed before
    // curl_easy_perform returns.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> rcpt(list, &curl_slist_free_all);
    const QByteArray username = settings.username.toUtf8();
    const QByteArray password = settings.password.toUtf8();
    Upload upload{&message, 0};
    char reason[CURL_ERROR_SIZE] = {};

    ApplyCurlTransferSettings(curl.get(), kConnectTimeoutSeconds, kTotalTimeoutSeconds);
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.constData());
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // CURLUSESSL_ALL makes the transfer fail when the server offers no STARTTLS, where a weaker
    // level would go on and send login and message unencrypted.
    if (!implicitTls)
        curl_easy_setopt(curl.get(), CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    if (!username.isEmpty()) {
        curl_easy_setopt(curl.get(), CURLOPT_USERNAME, username.constData());
        curl_easy_setopt(curl.get(), CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(curl.get(), CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl.get(), CURLOPT_MAIL_RCPT, rcpt.get());
    curl_easy_setopt(curl.get(), CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_INFILESIZE_LARGE, curl_off_t(message.size()));
    curl_easy_setopt(curl.get(), CURLOPT_READFUNCTION, readMessage);
    curl_easy_setopt(curl.get(), CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, reason);

    const CURLcode code = curl_easy_perform(curl.get());
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    if (code == CURLE_OK) {
        result.sent = true;
        if (accepted)
            accepted();
        return result;
    }
    // Failures outside the first two groups give the last reply code, 0 if none came, and a
    // reason: "SMTP status=550, " and libcurl's detail, or its general text for the code when the
    // detail is empty.
    if (code == CURLE_LOGIN_DENIED)
        result.error = QStringLiteral("SMTP login failed - invalid username or password");
    else if (isConnectFailure(code))
        result.error = QStringLiteral("Unable to connect to server");
    else
        result.error = QStringLiteral("SMTP status=%1, ").arg(status)
            + QString::fromUtf8(reason[0] ? reason : curl_easy_strerror(code));
    return result;
}
