/*
 * Runs the browser side of the Gmail consent and the token requests that go with it. Start puts a
 * local listener on its own thread and builds the consent page's address; the browser's callback
 * then reaches Shared::handle on the listener's side, which exchanges the code for tokens and
 * records the result through finish. The owner learns of it by polling State and then reading
 * TokenResponse or FailureInfo. Both sides meet in one Shared object per flow. The m_shared
 * pointer itself has no lock, so Start must not overlap the other calls on the same object.
 */
#include "email/GmailConsentFlow.h"

#include "crypto/Digests.h"
#include "net/TcpListener.h"
#include "sharing/HttpsRequest.h"

#include <QRandomGenerator>
#include <QTcpSocket>
#include <QUrlQuery>

#include <array>
#include <atomic>
#include <future>
#include <mutex>

namespace {

// Limits each single wait on the socket, not the whole exchange: a client that keeps sending small
// pieces starts the time anew with each one.
constexpr int kHeadWaitMs = 5000;
constexpr qsizetype kMaxHeadBytes = 16 * 1024;

const char kScope[] = "https://www.googleapis.com/auth/gmail.send";

const char kGrantedPage[] =
    "<html><head><title>GMail Authentication</title></head><body><h1>GMail Authentication Granted</h1><p>The app can "
    "now send emails using GMail. You may close this browser window.</p></body></html";
const char kDeniedPage[] =
    "<html><head><title>GMail Authentication</title></head><body><h1>GMail Authentication Denied</h1><p>Permission "
    "to send emails using GMail was denied. Please try again or use a different email service to send emails. You "
    "may close this browser window.</p></body></html";

QByteArray base64Url(const QByteArray& bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// Percent-encodes all but letters, digits and "-._~", so a value cannot break up the form: "4/a&b"
// becomes "4%2Fa%26b".
QByteArray formValue(const QString& text)
{
    return QUrl::toPercentEncoding(text);
}

void answer(QTcpSocket& socket, const QByteArray& status, const QByteArray& body)
{
    socket.write("HTTP/1.1 " + status + "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: "
                 + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    // The socket is driven by blocking calls, so the bytes must be waited for here before the
    // connection is closed.
    socket.waitForBytesWritten(kHeadWaitMs);
    socket.disconnectFromHost();
    // The disconnect may have completed at once, and waiting on an unconnected socket is an error
    // in Qt.
    if (socket.state() != QAbstractSocket::UnconnectedState)
        socket.waitForDisconnected(kHeadWaitMs);
}

// The target of the request line, or nothing when no complete head arrives.
std::optional<QUrl> readTarget(QTcpSocket& socket)
{
    QByteArray head;
    while (!head.contains("\r\n\r\n")) {
        // The size is checked before each read, so the head can pass the limit by what one read
        // brings in.
        if (head.size() > kMaxHeadBytes || !socket.waitForReadyRead(kHeadWaitMs))
            return std::nullopt;
        head += socket.readAll();
    }
    // "GET /?code=x&state=y HTTP/1.1" splits into three parts, and the middle one becomes a
    // relative QUrl with the path "/".
    const QList<QByteArray> parts = head.left(head.indexOf("\r\n")).split(' ');
    if (parts.size() != 3 || parts[0] != "GET")
        return std::nullopt;
    return QUrl(QString::fromLatin1(parts[1]));
}

} // namespace

QString PkceChallenge(const QString& verifier)
{
    // The challenge is taken over the 32 raw digest bytes, so the hex text is turned back into
    // bytes first. Encoding the hex itself would give a challenge that the token endpoint cannot
    // match to the verifier.
    return QString::fromLatin1(base64Url(QByteArray::fromHex(Sha256Hex(verifier).toLatin1())));
}

QString RandomUrlToken()
{
    // Eight 32-bit words make 32 bytes from the system's random source; base64 gives 44 characters
    // for them, the last being the padding that base64Url drops.
    std::array<quint32, 8> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    return QString::fromLatin1(base64Url(QByteArray(reinterpret_cast<const char*>(words.data()), sizeof(words))));
}

// Held by shared_ptr from both the flow and its server thread, so it lives until the later of them
// lets go. The settings, verifier, state and redirect address are set before the thread starts and
// only read afterwards, so they need no lock. The mutex guards flowState, tokenResponse and
// failure.
struct GmailConsentFlow::Shared
{
    GmailSettings settings;
    QString verifier;
    QString state;
    QString redirectUri;
    std::atomic<bool> listening{false};
    std::atomic<bool> taken{false};
    mutable std::mutex mutex;
    int flowState = Idle;
    QString tokenResponse;
    QString failure;

    void finish(int finalState, const QString& response, const QString& failureText)
    {
        // The state and its texts change under one lock, so a reader who sees Granted also finds
        // the response in place. Clearing listening tells the serve loop to end.
        std::lock_guard guard(mutex);
        flowState = finalState;
        tokenResponse = response;
        failure = failureText;
        listening = false;
    }

    void handle(QTcpSocket& socket)
    {
        const std::optional<QUrl> target = readTarget(socket);
        // Browsers may also ask for things such as /favicon.ico; these get a 404 and leave the
        // flow waiting.
        if (!target || target->path() != QLatin1String("/")) {
            answer(socket, "404 Not Found", "Not found");
            return;
        }
        const QUrlQuery query(*target);
        // Checked before taken is touched, so a callback with a foreign state cannot use up the
        // flow's one answer.
        if (query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded) != state) {
            answer(socket, "400 Bad Request", "Unknown authorisation request");
            return;
        }
        const QString code = query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
        const QString refusal = query.queryItemValue(QStringLiteral("error"), QUrl::FullyDecoded);
        // The exchange runs only when a code or a refusal is present, so an empty callback does
        // not claim the flow. Of two valid callbacks, one finds false and goes on and the other
        // finds true. Cancel sets the same flag, which turns away later callbacks.
        if ((code.isEmpty() && refusal.isEmpty()) || taken.exchange(true)) {
            answer(socket, "400 Bad Request", "This authorisation request was answered already");
            return;
        }
        if (!refusal.isEmpty()) {
            // The outcome is recorded before the page is written, so a slow browser does not hold
            // up the thread that polls State.
            finish(Denied, refusal, {});
            answer(socket, "200 OK", kDeniedPage);
            return;
        }
        // The redirect_uri must equal the one sent in the consent address, and the verifier must
        // be the one behind its challenge, or the endpoint refuses the code.
        QByteArray form = "grant_type=authorization_code&code=" + formValue(code) + "&redirect_uri="
            + formValue(redirectUri) + "&client_id=" + formValue(settings.clientId) + "&client_secret="
            + formValue(settings.clientSecret) + "&code_verifier=" + formValue(verifier);
        const HttpsResponse response = HttpsPost(settings.tokenUrl, form, "application/x-www-form-urlencoded");
        if (!response.received) {
            finish(Failed, {}, response.error);
            answer(socket, "200 OK", kDeniedPage);
        } else if (response.status != 200) {
            finish(Failed, {}, QStringLiteral("Token endpoint status %1: ").arg(response.status)
                                   + QString::fromUtf8(response.body));
            answer(socket, "200 OK", kDeniedPage);
        } else {
            finish(Granted, QString::fromUtf8(response.body), {});
            answer(socket, "200 OK", kGrantedPage);
        }
    }
};

GmailConsentFlow::GmailConsentFlow(GmailSettings settings)
    : m_settings(std::move(settings))
{
}

GmailConsentFlow::~GmailConsentFlow()
{
    // Cancel lets the serve loop end and Join waits for it; destroying a std::thread that is still
    // joinable would end the program.
    Cancel();
    Join();
}

void GmailConsentFlow::Join()
{
    if (m_server.joinable())
        m_server.join();
}

std::optional<QUrl> GmailConsentFlow::Start(QString* error)
{
    // The earlier listener must be gone before the new one binds, since both use the same
    // configured port, and m_server must not be joinable when it is assigned below.
    Cancel();
    Join();
    auto shared = std::make_shared<Shared>();
    shared->settings = m_settings;
    shared->verifier = RandomUrlToken();
    shared->state = RandomUrlToken();
    shared->redirectUri = QStringLiteral("http://127.0.0.1:%1/").arg(m_settings.redirectPort);
    shared->flowState = Waiting;
    shared->listening = true;

    // The listener lives on its own thread (a socket belongs to the thread that made it) and is
    // bound before the browser is sent, so the answer cannot arrive first.
    std::promise<QString> bound;
    std::future<QString> bindResult = bound.get_future();
    const quint16 port = m_settings.redirectPort;
    m_server = std::thread([shared, port, bound = std::move(bound)]() mutable {
        TcpListener listener([shared](QTcpSocket& socket) { shared->handle(socket); }, 4);
        if (!listener.listen(port, QHostAddress::LocalHost)) {
            bound.set_value(QStringLiteral("Unable to listen on port %1: ").arg(port) + listener.errorString());
            return;
        }
        bound.set_value({});
        listener.serve([&shared] { return shared->listening.load(); }, [port] { return port; }, [](const QString&) {});
    });
    // Blocks until the thread reports its bind result: empty text for success, otherwise the
    // reason.
    const QString bindError = bindResult.get();
    if (!bindError.isEmpty()) {
        Join();
        if (error)
            *error = bindError;
        return std::nullopt;
    }
    // Set only once the port is bound, so after a failed Start the state methods still report the
    // flow before it, or Idle if there was none.
    m_shared = shared;

    QUrlQuery query;
    query.addQueryItem(QStringLiteral("response_type"), QStringLiteral("code"));
    query.addQueryItem(QStringLiteral("client_id"), m_settings.clientId);
    query.addQueryItem(QStringLiteral("redirect_uri"), shared->redirectUri);
    query.addQueryItem(QStringLiteral("scope"), QString::fromLatin1(kScope));
    query.addQueryItem(QStringLiteral("state"), shared->state);
    query.addQueryItem(QStringLiteral("code_challenge"), PkceChallenge(shared->verifier));
    query.addQueryItem(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
    // Google issues a refresh token only for offline access, and prompt=consent makes it do so
    // again for a user who agreed before. The token holder rejects a response without one.
    query.addQueryItem(QStringLiteral("access_type"), QStringLiteral("offline"));
    query.addQueryItem(QStringLiteral("prompt"), QStringLiteral("consent"));
    QUrl url(m_settings.authUrl);
    url.setQuery(query);
    return url;
}

void GmailConsentFlow::Cancel()
{
    if (!m_shared)
        return;
    std::lock_guard guard(m_shared->mutex);
    m_shared->taken = true;
    m_shared->listening = false;
    // A flow that has already ended keeps its result; Idle and Waiting are below Granted and turn
    // into Failed. The thread is not waited for here, which is Join's part.
    if (m_shared->flowState < Granted) {
        m_shared->flowState = Failed;
        m_shared->failure = QStringLiteral("Cancelled");
    }
}

int GmailConsentFlow::State() const
{
    if (!m_shared)
        return Idle;
    std::lock_guard guard(m_shared->mutex);
    return m_shared->flowState;
}

QString GmailConsentFlow::TokenResponse() const
{
    if (!m_shared)
        return {};
    std::lock_guard guard(m_shared->mutex);
    return m_shared->tokenResponse;
}

QString GmailConsentFlow::FailureInfo() const
{
    if (!m_shared)
        return {};
    std::lock_guard guard(m_shared->mutex);
    return m_shared->failure;
}

std::optional<QByteArray> GmailConsentFlow::Refresh(const GmailSettings& settings, const QString& refreshToken,
                                                    QString* error)
{
    // Needs no running flow, listener or browser, only the settings and the refresh token. The
    // error pointer may be null, as it is when the token holder calls.
    const QByteArray form = "grant_type=refresh_token&refresh_token=" + formValue(refreshToken) + "&client_id="
        + formValue(settings.clientId) + "&client_secret=" + formValue(settings.clientSecret);
    const HttpsResponse response = HttpsPost(settings.tokenUrl, form, "application/x-www-form-urlencoded");
    if (response.received && response.status == 200)
        return response.body;
    if (error)
        *error = response.received ? QStringLiteral("Token endpoint status %1").arg(response.status) : response.error;
    return std::nullopt;
}
