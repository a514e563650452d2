/*
 * TextFetch runs one HTTP GET at a time. start() cancels any earlier reply, gathers the body as it
 * arrives and stops once it passes the size cap. When the reply ends its error is sorted into a
 * Status, and finish() releases the reply and emits finished() with the body only on Ok. abort()
 * disconnects the reply before cancelling it, so a fetch ended that way emits nothing.
 * fetchAndWait() wraps start() in a local event loop that runs until finished() arrives.
 */
#include "common/Fetch.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace suite {

TextFetch::TextFetch(QObject* parent) : QObject(parent) {}

TextFetch::~TextFetch() { abort(); }

void TextFetch::start(const QUrl& url)
{
    abort();
    // Made on first use and owned by this object, then reused by every later fetch.
    if (!m_manager) m_manager = new QNetworkAccessManager(this);
    m_body.clear();
    m_tooLarge = false;
    QNetworkRequest request(url);
    request.setTransferTimeout(m_timeoutMs);
    // Redirects are followed except those that would go from https to plain http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    m_reply = m_manager->get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, [this] {
        if (!m_reply) return;
        m_body += m_reply->readAll();
        // The cap is checked on the whole body so far: with the default 64 KiB, the chunk that
        // takes it past 65536 bytes aborts the reply, and its finished handler reports TooLarge.
        if (m_body.size() > m_maxBytes) {
            m_tooLarge = true;
            m_reply->abort();
        }
    });
    connect(m_reply, &QNetworkReply::finished, this, [this] {
        if (!m_reply) return;
        if (m_tooLarge) return finish(TooLarge);
        // Data still unread when the reply ends is added and checked against the cap once more.
        m_body += m_reply->readAll();
        if (m_body.size() > m_maxBytes) return finish(TooLarge);
        const auto error = m_reply->error();
        // Neither this object's own abort() nor the size abort gets here, since the first
        // disconnects and the second is caught above, so a cancelled or timed-out reply is the
        // transfer time-out.
        if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError)
            return finish(TimedOut);
        switch (error) {
        case QNetworkReply::NoError: break;
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::ProxyNotFoundError:
        case QNetworkReply::UnknownNetworkError: // a socket's own error: no route, network down
            return finish(Unreachable);
        // Every other error, including an HTTP error status, is NetworkError.
        default: return finish(NetworkError);
        }
        finish(Ok);
    });
}

void TextFetch::abort()
{
    if (!m_reply) return;
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    // Disconnecting first keeps the finished signal that abort() raises from running the handlers
    // above.
    reply->disconnect(this);
    reply->abort();
    // deleteLater, because this may run inside one of the reply's own signals.
    reply->deleteLater();
}

void TextFetch::finish(Status status)
{
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    if (reply) {
        reply->disconnect(this);
        reply->deleteLater();
    }
    // Any status but Ok hands back an empty body, whatever was received.
    const QByteArray body = status == Ok ? m_body : QByteArray();
    m_body.clear();
    Q_EMIT finished(status, body);
}

TextFetch::Status TextFetch::fetchAndWait(const QUrl& url, QByteArray* body)
{
    QEventLoop loop;
    // Stays NetworkError only if finished() never arrives.
    Status result = NetworkError;
    auto c = connect(this, &TextFetch::finished, &loop, [&](Status s, const QByteArray& b) {
        result = s;
        if (body) *body = b;
        loop.quit();
    });
    start(url);
    // The loop runs only while a reply is outstanding; if finished() had already been emitted,
    // exec() would never be quit.
    if (m_reply) loop.exec();
    // Dropping the connection keeps later fetches from reaching this call's local loop and
    // variables.
    disconnect(c);
    return result;
}

} // namespace suite
