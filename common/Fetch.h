#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace suite {

// Fetches one small text body over HTTP without blocking the event loop, with a time-out
// and a cap on the body's size. Emits finished() exactly once per start().
class TextFetch : public QObject {
    Q_OBJECT
public:
    // NetworkError: the site refused or answered with an error; Unreachable: the network did not
    // lead there (no route, the name not found), as when the machine is offline.
    enum Status { Ok, NetworkError, TimedOut, TooLarge, Unreachable };
    Q_ENUM(Status)

    explicit TextFetch(QObject* parent = nullptr);
    ~TextFetch() override;

    void setTimeoutMs(int ms) { m_timeoutMs = ms; }
    void setMaxBytes(qint64 bytes) { m_maxBytes = bytes; }
    void start(const QUrl& url);
    void abort();
    bool isRunning() const { return m_reply != nullptr; }

    // Runs the fetch in a local event loop: the windows keep repainting meanwhile.
    Status fetchAndWait(const QUrl& url, QByteArray* body);

Q_SIGNALS:
    void finished(suite::TextFetch::Status status, const QByteArray& body);

private:
    void finish(Status status);

    QNetworkAccessManager* m_manager = nullptr;
    QNetworkReply* m_reply = nullptr;
    QByteArray m_body;
    bool m_tooLarge = false;
    int m_timeoutMs = 15000;
    qint64 m_maxBytes = 64 * 1024;
};

} // namespace suite
