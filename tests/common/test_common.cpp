/*
 * Checks the shared helpers: Arabic text decoding, twips to pixels, Jet connection-string text,
 * message box titles through a recorder, font substitutes for Windows font names, and TextFetch
 * results. TinyServer is a loopback server created fresh for each fetch row. Its reply or silence
 * is set before the fetch starts, and it listens on a port the system picks.
 */
#include "common/AppSetup.h"
#include "common/ConnectionString.h"
#include "common/Fetch.h"
#include "common/MsgBox.h"
#include "common/TextCodec.h"
#include "common/Twips.h"

#include <QApplication>
#include <QFontInfo>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

// A loopback HTTP server that answers every request with one canned reply (or never).
class TinyServer : public QObject {
public:
    // Written back byte for byte; ok() builds a 200 reply, while other rows give raw text.
    QByteArray reply;
    // When set, requests are read but never answered, so the client can only time out.
    bool silent = false;
    explicit TinyServer(QObject* parent = nullptr) : QObject(parent)
    {
        // Port 0 lets the system choose a free port; url() reads it back with serverPort.
        server.listen(QHostAddress::LocalHost, 0);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            // Drains every pending connection, since one newConnection signal may stand for
            // several.
            while (QTcpSocket* s = server.nextPendingConnection()) {
                // The socket is the connection's context, so the handler goes away with the
                // socket.
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    s->readAll();
                    if (silent) return;
                    s->write(reply);
                    // Closing after the write ends the reply, as the "Connection: close" header
                    // promises.
                    s->disconnectFromHost();
                });
            }
        });
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/notes.txt").arg(server.serverPort())); }
    static QByteArray ok(const QByteArray& body)
    {
        // Content-Length is the body's byte count; for example, the too-large row declares 5000.
        return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size())
            + "\r\nConnection: close\r\n\r\n" + body;
    }
    QTcpServer server;
};

class TestCommon : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Settings lines and fetched notes: UTF-8 where the bytes are UTF-8, else the Arabic code page.
    void arabicTextDecoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("utf-8") << QStringLiteral("سلام").toUtf8() << QStringLiteral("سلام");
        QTest::newRow("utf-8 after a byte-order mark") << QByteArray("\xEF\xBB\xBF") + QStringLiteral("سلام").toUtf8()
                                                       << QStringLiteral("سلام");
        // Bytes that are not valid UTF-8 are expected to decode through the Arabic code page.
        QTest::newRow("code page") << QByteArray("\xD3\xE1\xC7\xE3") << QStringLiteral("سلام");
        // The UTF-8 decoder holds back a last byte that opens a sequence instead of failing.
        QTest::newRow("code page, last byte opens a sequence") << QByteArray("abc\xD8") << QStringLiteral("abcط");
        QTest::newRow("empty") << QByteArray() << QString();
    }
    void arabicTextDecoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(suite::decodeArabicText(bytes), text);
    }

    void twipsToPixels_data()
    {
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("pixels");
        QTest::newRow("zero") << 0 << 0;
        // Fifteen twips make one pixel, rounded to nearest: 10170/15 = 678, 1222/15 = 81.47 gives
        // 81, 1223/15 = 81.53 gives 82, and -480/15 = -32.
        QTest::newRow("one pixel") << 15 << 1;
        QTest::newRow("window width") << 10170 << 678;
        QTest::newRow("rounds half up") << 1222 << 81; // 81.47
        QTest::newRow("rounds up") << 1223 << 82;      // 81.53
        QTest::newRow("negative") << -480 << -32;
    }
    void twipsToPixels()
    {
        QFETCH(int, twips);
        QFETCH(int, pixels);
        QCOMPARE(suite::tw(twips), pixels);
    }

    // The stored text of a connection string, blank for blank: the file is read back from it.
    void connectionStringLayout_data()
    {
        QTest::addColumn<QString>("dataFile");
        QTest::addColumn<bool>("withPassword");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("text");
        // The file goes in between "Data Source= " and " ;" exactly as given, its own blanks,
        // quotes and case kept. The password entry appears whenever a password is passed, even an
        // empty one.
        QTest::newRow("no password entry")
            << QStringLiteral("/opt/app/nudgewell.nwd") << false << QString()
            << QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source= /opt/app/nudgewell.nwd ;Persist Security Info=False");
        QTest::newRow("empty password entry")
            << QStringLiteral("C:\\Q/quran.qu") << true << QString()
            << QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Jet OLEDB:Database Password="
                              "; Data Source= C:\\Q/quran.qu ;Persist Security Info=False");
        QTest::newRow("password")
            << QStringLiteral("/q/quran.qu") << true << QStringLiteral("sesame")
            << QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Jet OLEDB:Database Password=sesame"
                              "; Data Source= /q/quran.qu ;Persist Security Info=False");
        QTest::newRow("file as written: blanks, quotes, case")
            << QStringLiteral(" C:\\Program Files\\\"Q\"/Quran.QU ") << false << QString()
            << QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=  C:\\Program Files\\\"Q\"/Quran.QU  "
                              ";Persist Security Info=False");
    }
    void connectionStringLayout()
    {
        QFETCH(QString, dataFile);
        QFETCH(bool, withPassword);
        QFETCH(QString, password);
        QFETCH(QString, text);
        // The two overloads: without a password argument, no password entry is written.
        QCOMPARE(withPassword ? suite::connectionString(dataFile, password) : suite::connectionString(dataFile), text);
    }

    void untitledBoxCarriesProgramTitle()
    {
        suite::setProgramTitle(QStringLiteral("الأذكار"));
        // The recorder answers in place of a real box. setNextAnswers queues MsgNo for the first
        // box; the OK-only box is expected to return MsgOk with no answer queued.
        suite::MsgBoxRecorder rec;
        rec.setNextAnswers({suite::MsgNo});
        QCOMPARE(suite::msgBox(nullptr, QStringLiteral("نص"), suite::MsgYesNo), int(suite::MsgNo));
        QCOMPARE(suite::msgBox(nullptr, QStringLiteral("ثان"), suite::MsgOkOnly, suite::MsgNoIcon, QStringLiteral("خطأ")),
                 int(suite::MsgOk));
        QCOMPARE(rec.shown().size(), size_t(2));
        // The untitled box takes the program title; an explicit title wins over it.
        QCOMPARE(rec.shown()[0].title, QStringLiteral("الأذكار"));
        QCOMPARE(rec.shown()[0].buttons, int(suite::MsgYesNo));
        QCOMPARE(rec.shown()[1].title, QStringLiteral("خطأ"));
    }

    void windowsFontNamesGetArabicSubstitutes()
    {
        // Called here rather than in initTestCase, so only this test depends on the substitutes.
        // Every listed name must resolve to a font that has glyphs for each letter of the word.
        suite::installFontSubstitutes();
        const QString arabicWord = QStringLiteral("بسم");
        for (const char* name : {"MS Sans Serif", "Tahoma", "Arabic Transparent", "Times New Roman"}) {
            QFont f{QString::fromLatin1(name)};
            QFontMetrics fm(f);
            for (QChar c : arabicWord) QVERIFY2(fm.inFont(c), name);
            QVERIFY2(QFontInfo(f).family() != QString(), name);
        }
    }

    void fetchCases_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        const QByteArray arabic = QStringLiteral("الإصدار الجديد").toUtf8();
        QTest::newRow("ok") << TinyServer::ok(arabic) << false << int(suite::TextFetch::Ok) << arabic;
        QTest::newRow("empty body") << TinyServer::ok("") << false << int(suite::TextFetch::Ok) << QByteArray();
        QTest::newRow("not found") << QByteArray("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")
                                   << false << int(suite::TextFetch::NetworkError) << QByteArray();
        QTest::newRow("too large") << TinyServer::ok(QByteArray(5000, 'x')) << false << int(suite::TextFetch::TooLarge)
                                   << QByteArray();
        QTest::newRow("time-out") << QByteArray() << true << int(suite::TextFetch::TimedOut) << QByteArray();
    }
    void fetchCases()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, silent);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        TinyServer server;
        server.reply = reply;
        server.silent = silent;
        suite::TextFetch fetch;
        // 300 ms keeps the silent row short. The 1000-byte cap makes the 5000-byte body TooLarge
        // with nothing handed back.
        fetch.setTimeoutMs(300);
        fetch.setMaxBytes(1000);
        QSignalSpy spy(&fetch, &suite::TextFetch::finished);
        QByteArray got;
        // Blocks until the fetch ends; finished must fire exactly once and the fetch must no
        // longer be running.
        QCOMPARE(int(fetch.fetchAndWait(server.url(), &got)), status);
        QCOMPARE(got, body);
        QCOMPARE(spy.count(), 1);
        QVERIFY(!fetch.isRunning());
    }

    void fetchFromClosedPortFails()
    {
        QTcpServer probe;
        // Listening and then closing yields a port that is free now, so the connection is refused
        // and gives NetworkError well within the 2000 ms timeout.
        probe.listen(QHostAddress::LocalHost, 0);
        const quint16 port = probe.serverPort();
        probe.close();
        suite::TextFetch fetch;
        fetch.setTimeoutMs(2000);
        // Preset bytes show that a failed fetch clears the output.
        QByteArray got = "stale";
        QCOMPARE(fetch.fetchAndWait(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)), &got),
                 suite::TextFetch::NetworkError);
        QVERIFY(got.isEmpty());
    }
};

QTEST_MAIN(TestCommon)
#include "test_common.moc"
