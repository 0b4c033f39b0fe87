/*
 * Sends one HTTPS POST through libcurl and reports the outcome, including a curl failure, in a
 * TextHttpReply. PostTextForm and PostTextMultipart each create a handle and attach their body to
 * it, then pass it to perform, which sets the shared options, runs the transfer and fills the
 * reply. While it runs, curl hands the answer to appendBody and readHeader, which collect it in
 * one Transfer on perform's stack. Curl keeps only pointers to the form bytes, the header list and
 * the MIME data, so their owners must live until perform returns.
 */
#include "texting/TextHttp.h"

#include "sharing/CurlTls.h"
#include "text/ShortenUrl.h"

#include <curl/curl.h>

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <memory>

namespace {

constexpr qsizetype kMaxReplyBytes = 1024 * 1024;

struct Transfer
{
    QByteArray body;
    QByteArray statusLine;
};

size_t appendBody(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // A return value other than the size offered makes curl abort with a write error, so an
    // oversized answer ends as not received instead of being cut short. With 1,040,000 bytes held,
    // a chunk of 16,384 would make 1,056,384, above the limit of 1,048,576, and is refused;
    // reaching the limit exactly is still accepted.
    if (transfer->body.size() + qsizetype(bytes) > kMaxReplyBytes)
        return 0;
    transfer->body.append(data, qsizetype(bytes));
    return bytes;
}

// Keeps the last status line: an interim "100 Continue" is followed by the real one.
size_t readHeader(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    // The data curl passes has no terminating zero, so the length has to be given.
    const QByteArray line(data, qsizetype(size * count));
    if (line.startsWith("HTTP/"))
        transfer->statusLine = line.trimmed();
    return size * count;
}

// "HTTP/1.1 201 Created" -> "Created"
QString reasonPhrase(const QByteArray& statusLine)
{
    // "HTTP/1.1 404 Not Found" has its blanks at 8 and 12, so the phrase starts at 13 and keeps
    // its own blank. "HTTP/1.1 200" has no second blank and gives an empty phrase.
    const qsizetype first = statusLine.indexOf(' ');
    const qsizetype second = first < 0 ? -1 : statusLine.indexOf(' ', first + 1);
    return second < 0 ? QString() : QString::fromLatin1(statusLine.mid(second + 1)).trimmed();
}

using CurlHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

// Expects a handle that already carries its body, and leaves freeing it to the caller. Any
// completed exchange counts as received, even with a status such as 500; judging the status is the
// caller's task.
TextHttpReply perform(CURL* curl, const QString& url, const QList<QByteArray>& headers, const TextHttpLimits& limits)
{
    TextHttpReply reply;
    // Without "Expect:" curl waits for a "100 Continue" that a plain server never sends.
    curl_slist* list = curl_slist_append(nullptr, "Expect:");
    for (const QByteArray& header : headers)
        list = curl_slist_append(list, header.constData());
    // Takes the list over only once it is complete, and frees it after the transfer, since curl
    // does not copy it.
    const HeaderList headerList(list, &curl_slist_free_all);
    const QByteArray address = url.toUtf8();
    const QByteArray agent = GetUserAgent().toUtf8();
    char reason[CURL_ERROR_SIZE] = {};
    Transfer transfer;

    ApplyCurlTransferSettings(curl, limits.connectSeconds, limits.totalSeconds);
    curl_easy_setopt(curl, CURLOPT_URL, address.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    // A redirect comes back as an ordinary reply with its 3xx status.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // HTTP/2 has no reason phrase, so statusText depends on this version.
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.constData());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList.get());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, readHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, reason);

    const CURLcode code = curl_easy_perform(curl);
    if (code != CURLE_OK) {
        reply.errorCode = int(code);
        // Curl may leave the buffer empty for some errors; the general text for the code then
        // stands in.
        reply.error = QString::fromUtf8(reason[0] ? reason : curl_easy_strerror(code));
        return reply;
    }
    reply.received = true;
    // Curl writes a long through this pointer, so the field must keep that type.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    reply.statusText = reasonPhrase(transfer.statusLine);
    reply.body = transfer.body;
    return reply;
}

TextHttpReply outOfMemory()
{
    TextHttpReply reply;
    reply.errorCode = int(CURLE_OUT_OF_MEMORY);
    reply.error = QString::fromUtf8(curl_easy_strerror(CURLE_OUT_OF_MEMORY));
    return reply;
}

} // namespace

TextHttpReply PostTextForm(const QString& url, const QList<TextFormField>& fields, const QList<QByteArray>& headers,
                           const TextHttpLimits& limits)
{
    const CurlHandle curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl)
        return outOfMemory();
    QByteArray form;
    for (const TextFormField& field : fields) {
        if (!form.isEmpty())
            form += '&';
        // Encoding both halves keeps '&', '=' and '+' inside a value from being read as form
        // syntax: To with "+1555" becomes "To=%2B1555", while a bare '+' would arrive as a blank.
        form += QUrl::toPercentEncoding(QString::fromUtf8(field.name)) + '='
            + QUrl::toPercentEncoding(QString::fromUtf8(field.value));
    }
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, form.constData());
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(form.size()));
    QList<QByteArray> allHeaders{"Content-Type: application/x-www-form-urlencoded; charset=utf-8"};
    allHeaders += headers;
    return perform(curl.get(), url, allHeaders, limits);
}

TextHttpReply PostTextMultipart(const QString& url, const QList<TextFormField>& fields, const TextHttpLimits& limits)
{
    const CurlHandle curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl)
        return outOfMemory();
    // Declared after the handle, so it is freed before the handle it was created from.
    const std::unique_ptr<curl_mime, decltype(&curl_mime_free)> mime(curl_mime_init(curl.get()), &curl_mime_free);
    if (!mime)
        return outOfMemory();
    for (const TextFormField& field : fields) {
        curl_mimepart* part = curl_mime_addpart(mime.get());
        curl_mime_name(part, field.name.constData());
        if (field.filePath.isEmpty()) {
            curl_mime_data(part, field.value.constData(), size_t(field.value.size()));
        } else {
            curl_mime_filedata(part, QFile::encodeName(field.filePath).constData());
            // Must follow curl_mime_filedata, which sets a file name of its own that this one
            // replaces.
            curl_mime_filename(part, QFileInfo(field.filePath).fileName().toUtf8().constData());
        }
    }
    curl_easy_setopt(curl.get(), CURLOPT_MIMEPOST, mime.get());
    return perform(curl.get(), url, {}, limits);
}
