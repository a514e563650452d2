// The update window: line breaks of the notes text, and the check against a loopback server.
#include "common/MsgBox.h"
#include "reminder/button/Command.h"
#include "reminder/core/AppPaths.h"
#include "reminder/info/InfoWidgets.h"
#include "reminder/info/NetAccess.h"
#include "reminder/info/update1.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTextEdit>
#include <QSet>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <utility>

using namespace nudgewell;

namespace {

// Serves every request with one canned reply, or keeps silent; counts the requests.
class NotesServer : public QObject {
public:
    // Raw bytes written back to the client, including the status line and headers. When silent is
    // set, requests are counted but never answered, which models a site that does not reply.
    QByteArray reply;
    bool silent = false;
    int requests = 0;

    NotesServer()
    {
        // Port 0 asks the system for any free port; url() reads the port actually chosen.
        server.listen(QHostAddress::LocalHost, 0);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = server.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    // Counts a request once a received chunk holds the blank line that ends the
                    // headers. The request line is not parsed, so every path gets the same reply.
                    if (!s->readAll().contains("\r\n\r\n")) return;
                    ++requests;
                    if (silent) return;
                    s->write(reply);
                    // Closing after the write matches the "Connection: close" header of the canned
                    // replies.
                    s->disconnectFromHost();
                });
            }
        });
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/nudgewell/text8.txt").arg(server.serverPort())); }

    // Builds a complete 200 reply whose Content-Length is the body size; "a#b#" gives a length of
    // 4.
    static QByteArray ok(const QByteArray& body)
    {
        return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size())
            + "\r\nConnection: close\r\n\r\n" + body;
    }
    // A 404 reply whose Content-Length of 9 matches its 9-byte body.
    static QByteArray notFound()
    {
        return "HTTP/1.1 404 Not Found\r\nContent-Type: text/plain\r\nContent-Length: 9\r\nConnection: close\r\n\r\n"
               "not found";
    }

    // Public, so tests can check isListening and read the port.
    QTcpServer server;
};

// The text the notes box holds while a check runs. Its leading and trailing spaces matter:
// applyLineBreaks uses the trailing space as the separator.
const QString kSearching = QStringLiteral(" جاري البحث عن آخر التحديثات ");

// A network whose fetch ends as it is told, at the next turn of the event loop.
class FakeNetwork final : public netaccess::Api {
public:
    // status is the result handed to every fetch, Unreachable by default. connected is what the
    // connection check reports. fetches counts calls to start.
    int status = suite::TextFetch::Unreachable;
    bool connected = true;
    int fetches = 0;

    bool systemHasUsableConnection() override { return connected; }
    // Ignores the URL and limits and returns a Pending at once. The result, with an empty body and
    // the status current at the time of the call, arrives at the next event-loop turn.
    netaccess::Fetch* start(const QUrl&, int, qint64, std::function<void(int, const QByteArray&)> done) override
    {
        ++fetches;
        auto* fetch = new Pending;
        // Captures the shared flag instead of the Pending, so the callback can still see an abort
        // or deletion after the Pending is gone.
        QTimer::singleShot(0, [live = fetch->live, done = std::move(done), s = status] {
            if (*live) done(s, QByteArray());
        });
        return fetch;
    }

private:
    // An aborted or deleted fetch answers nothing.
    struct Pending : netaccess::Fetch {
        // Held through a shared_ptr, so the flag outlives the Pending that the queued callback may
        // outlive.
        std::shared_ptr<bool> live = std::make_shared<bool>(true);
        ~Pending() override { *live = false; }
        void abort() override { *live = false; }
    };
};

} // namespace

class TestInfoUpdate : public QObject {
    Q_OBJECT
private:
    // Both are created fresh in init and deleted in cleanup, so each test gets its own app
    // directory and server.
    QTemporaryDir* m_dir = nullptr;
    NotesServer* m_server = nullptr;

    QString updDir() const { return m_dir->path() + QStringLiteral("/nudgewell/upd"); }

private Q_SLOTS:
    // Points the program's app directory at a temporary one and creates its upd folder. It then
    // starts the server and directs update1 to it, with a 5000 ms, 64 KiB fetch limit and a
    // connection check that always answers yes.
    void init()
    {
        m_dir = new QTemporaryDir;
        QVERIFY(m_dir->isValid());
        AppPaths::setAppDirOverride(m_dir->path());
        QVERIFY(QDir().mkpath(updDir()));
        m_server = new NotesServer;
        QVERIFY(m_server->server.isListening());
        update1::setNotesUrl(m_server->url());
        update1::setFetchLimits(5000, 64 * 1024);
        update1::setConnectionProbe([] { return true; });
        // The network module as built beside the program.
        netaccess::setModuleDir(QStringLiteral(NUDGEWELL_APP_DIR));
    }

    // Resets every static override, so the next test, or a test that changes them itself, starts
    // from the defaults. The server is deleted before the directory.
    void cleanup()
    {
        update1::setNotesUrl(QUrl());
        update1::setFetchLimits(0, 0);
        update1::setConnectionProbe({});
        netaccess::setModuleDir(QString());
        netaccess::setApiOverride(nullptr);
        AppPaths::setAppDirOverride(QString());
        delete m_server;
        delete m_dir;
    }

    // In every row, the last character of the text is the separator: it is reported through the
    // pointer, and each of its occurrences becomes CR LF. For "v3.08 in 2008" the separator is
    // '8', giving "v3.0\r\n in 200\r\n". In the CR LF row, each LF becomes CR LF and the CR before
    // it stays. A character outside the basic plane acts whole, as one separator spanning two
    // UTF-16 units.
    void applyLineBreaks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("result");
        QTest::newRow("two lines") << "a#b#" << "#" << "a\r\nb\r\n";
        QTest::newRow("empty text") << "" << "" << "";
        QTest::newRow("one character") << "x" << "x" << "\r\n";
        QTest::newRow("ends in 8: every 8 breaks") << "v3.08 in 2008" << "8" << "v3.0\r\n in 200\r\n";
        QTest::newRow("ends in CR LF: LF becomes CR LF")
            << "one\r\ntwo\r\n" << "\n" << "one\r\r\ntwo\r\r\n";
        QTest::newRow("searching text breaks at spaces")
            << kSearching << " " << QString::fromUtf8("\r\nجاري\r\nالبحث\r\nعن\r\nآخر\r\nالتحديثات\r\n");
        QTest::newRow("Arabic notes") << QString::fromUtf8("الإصدار 3.08 متاح*نزّله من الموقع*") << "*"
                                      << QString::fromUtf8("الإصدار 3.08 متاح\r\nنزّله من الموقع\r\n");
        QTest::newRow("exact comparison: case kept") << "aAbA" << "A" << "a\r\nb\r\n";
        QTest::newRow("separator only at the end") << "notes!" << "!" << "notes\r\n";
        QTest::newRow("character outside the basic plane")
            << QString::fromUtf8("a\xF0\x9F\x8C\x99" "b\xF0\x9F\x8C\x99") << QString::fromUtf8("\xF0\x9F\x8C\x99")
            << "a\r\nb\r\n";
    }
    void applyLineBreaks()
    {
        QFETCH(QString, text);
        QFETCH(QString, separator);
        QFETCH(QString, result);
        // Preset to a non-empty value, so the empty-text row proves the function writes an empty
        // separator.
        QString taken = QStringLiteral("unset");
        QCOMPARE(ApplyLineBreaks(text, &taken), result);
        QCOMPARE(taken, separator);
    }

    // notes is the stored text, with CR LF breaks. shown is what the text box's plain text reads,
    // where each CR LF appears as one LF. failure is the expected Failure value; -1 means success,
    // which leaves the button disabled.
    void check_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<int>("timeoutMs");
        QTest::addColumn<int>("maxBytes");
        QTest::addColumn<bool>("updFolder");
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("failure"); // -1: the notes came

        // 4097 bytes, which exceeds the 1024-byte limit of the row that uses it.
        const QByteArray big = QByteArray(4096, 'x') + '#';
        QTest::newRow("success") << NotesServer::ok("a#b#") << false << 5000 << 65536 << true << "a\r\nb\r\n"
                                 << "a\nb\n" << -1;
        QTest::newRow("UTF-8 Arabic notes")
            << NotesServer::ok(QString::fromUtf8("الإصدار 3.08*متاح الآن*").toUtf8()) << false << 5000 << 65536 << true
            << QString::fromUtf8("الإصدار 3.08\r\nمتاح الآن\r\n") << QString::fromUtf8("الإصدار 3.08\nمتاح الآن\n") << -1;
        // A body that is not valid UTF-8; the expected text is what the window must make of those
        // bytes.
        QTest::newRow("Arabic Windows code page")
            << NotesServer::ok("\xc7\xe1\xd3\xe1\xc7\xe3*\xe3\xcd\xd3\xe4*") << false << 5000 << 65536 << true
            << QString::fromUtf8("السلام\r\nمحسن\r\n") << QString::fromUtf8("السلام\nمحسن\n") << -1;
        // The body ends in a byte that could start a UTF-8 sequence but has nothing after it. The
        // window must still decode it as one character, which then acts as the separator.
        QTest::newRow("code page text whose last byte starts a UTF-8 sequence")
            << NotesServer::ok("notes \xc7") << false << 5000 << 65536 << true << "notes \r\n" << "notes \n" << -1;
        QTest::newRow("UTF-8 with a byte-order mark") << NotesServer::ok("\xEF\xBB\xBF" "a#b#") << false << 5000 << 65536
                                                      << true << "a\r\nb\r\n" << "a\nb\n" << -1;
        QTest::newRow("ends in CR LF") << NotesServer::ok("one\r\ntwo\r\n") << false << 5000 << 65536 << true
                                       << "one\r\r\ntwo\r\r\n" << "one\ntwo\n" << -1;
        QTest::newRow("missing upd folder: notes shown all the same")
            << NotesServer::ok("a#b#") << false << 5000 << 65536 << false << "a\r\nb\r\n" << "a\nb\n" << -1;
        // A failed check says why, and the button is there to try again.
        const auto failed = [](update1::Failure why) {
            const QString text = update1::failureMessage(why);
            return std::make_pair(text, QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        };
        const auto bad = failed(update1::Failure::BadReply);
        const auto late = failed(update1::Failure::NoAnswer);
        QTest::newRow("not found") << NotesServer::notFound() << false << 5000 << 65536 << true << bad.first << bad.second
                                   << int(update1::Failure::BadReply);
        QTest::newRow("empty body") << NotesServer::ok("") << false << 5000 << 65536 << true << bad.first << bad.second
                                    << int(update1::Failure::BadReply);
        // The server stays silent, and the 300 ms limit makes the fetch give up quickly.
        QTest::newRow("time-out") << QByteArray() << true << 300 << 65536 << true << late.first << late.second
                                  << int(update1::Failure::NoAnswer);
        QTest::newRow("over-large body") << NotesServer::ok(big) << false << 5000 << 1024 << true << bad.first
                                         << bad.second << int(update1::Failure::BadReply);
    }
    // Follows one check from start to finish. Before the click, the button is enabled and the
    // status and notes are empty. Right after the click, the button is disabled, the status reads
    // connected, and the notes show the searching text. When checkFinished arrives, exactly one
    // request reached the server and the notes hold the row's result. The button comes back only
    // on failure. No message box was shown, the update file is gone, and the upd folder exists
    // only if it did before.
    void check()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, silent);
        QFETCH(int, timeoutMs);
        QFETCH(int, maxBytes);
        QFETCH(bool, updFolder);
        QFETCH(QString, notes);
        QFETCH(QString, shown);
        QFETCH(int, failure);

        m_server->reply = reply;
        m_server->silent = silent;
        update1::setFetchLimits(timeoutMs, maxBytes);
        // Removing the upd folder shows that the notes are shown without it, and that the check
        // does not recreate it.
        if (!updFolder) QVERIFY(QDir(updDir()).removeRecursively());

        suite::MsgBoxRecorder boxes;
        update1 w;
        QSignalSpy finished(&w, &update1::checkFinished);
        QVERIFY(w.Command1->Enabled());
        QCOMPARE(w.Label2, QString());
        QCOMPARE(w.notesText(), QString());

        w.Command1_Click();
        // The fetch runs while the window keeps handling events.
        QCOMPARE(finished.count(), 0);
        QVERIFY(!w.Command1->Enabled());
        QCOMPARE(w.Label2, QStringLiteral("متصل"));
        QCOMPARE(w.notesText(), kSearching);

        QVERIFY(finished.wait(10000));
        QCOMPARE(m_server->requests, 1);
        QCOMPARE(w.notesText(), notes);
        QCOMPARE(w.Text8->toPlainText(), shown);
        QCOMPARE(w.Command1->Enabled(), failure >= 0);
        QVERIFY(boxes.shown().empty());
        QVERIFY2(!QFile::exists(update1::updateFilePath()), "the update file is left behind");
        QCOMPARE(QDir(updDir()).exists(), updFolder); // the folder is never created
    }

    // When the connection check fails, the check finishes before the click returns, with no
    // request sent. The two-line apology fills exactly two blocks. A second press with the
    // connection back succeeds, and the button then stays disabled.
    void notConnected()
    {
        update1::setConnectionProbe([] { return false; });
        suite::MsgBoxRecorder boxes;
        update1 w;
        QSignalSpy finished(&w, &update1::checkFinished);
        w.Command1_Click();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(w.Label2, QStringLiteral("غير متصل"));
        QCOMPARE(w.notesText(), QStringLiteral(" عفواً... يجب أن تكون متصل بالأنترنت\r\n"
                                               "وذلك لكي يتسنى لنا فحص آخر التحديثات الموجودة بالموقع "));
        QCOMPARE(w.Text8->document()->blockCount(), 2);
        QCOMPARE(m_server->requests, 0);
        // The button waits for another try, which finds the connection back.
        QVERIFY(w.Command1->Enabled());
        update1::setConnectionProbe([] { return true; });
        m_server->reply = NotesServer::ok("a#b#");
        w.Command1_Click();
        QVERIFY(finished.wait(10000));
        QCOMPARE(m_server->requests, 1);
        QCOMPARE(w.Label2, update1::kConnected);
        QCOMPARE(w.notesText(), QStringLiteral("a\r\nb\r\n"));
        QVERIFY(!w.Command1->Enabled());
        QVERIFY(boxes.shown().empty());
        QVERIFY(!QFile::exists(update1::updateFilePath()));
    }

    // Each failure has its own Arabic reason under one heading; a later try can succeed.
    void failureSaysWhyAndAllowsAnotherTry()
    {
        const QList<update1::Failure> all{update1::Failure::NoConnection, update1::Failure::NoAnswer,
                                          update1::Failure::BadReply};
        QSet<QString> texts;
        for (update1::Failure why : all) {
            const QString text = update1::failureMessage(why);
            QVERIFY(text.startsWith(QStringLiteral("تعذر الوصول إلى موقع البرنامج")));
            for (const QChar c : text) QVERIFY2(!c.isLetter() || c.script() == QChar::Script_Arabic, qPrintable(text));
            texts << text;
        }
        QCOMPARE(texts.size(), all.size());

        // The site refuses while the connection is there, then goes quiet with the connection gone.
        QTcpServer closed;
        // Listening and then closing at once leaves a port where nothing listens, so the fetch is
        // refused while the connection check still says yes. That outcome maps to BadReply.
        closed.listen(QHostAddress::LocalHost, 0);
        const QUrl refused(QStringLiteral("http://127.0.0.1:%1/text8.txt").arg(closed.serverPort()));
        closed.close();
        update1::setNotesUrl(refused);
        bool connected = true;
        update1::setConnectionProbe([&] { return connected; });
        update1 w;
        QSignalSpy finished(&w, &update1::checkFinished);
        w.Command1_Click();
        QVERIFY(finished.wait(10000));
        QCOMPARE(w.notesText(), update1::failureMessage(update1::Failure::BadReply));
        QVERIFY(w.Command1->Enabled());
        // Asked again once the fetch failed: the connection has gone meanwhile.
        int asked = 0;
        // Answers yes only on its first call: the check before the fetch sees a connection, and
        // the one after the failed fetch does not, which turns the failure into NoConnection.
        update1::setConnectionProbe([&] { return ++asked == 1; });
        w.Command1_Click();
        QVERIFY(finished.wait(10000));
        QCOMPARE(w.notesText(), update1::failureMessage(update1::Failure::NoConnection));
        QVERIFY(w.Command1->Enabled());
        // A third press finds the site back.
        update1::setConnectionProbe([] { return true; });
        update1::setNotesUrl(m_server->url());
        m_server->reply = NotesServer::ok("a#b#");
        w.Command1_Click();
        QVERIFY(finished.wait(10000));
        QCOMPARE(w.notesText(), QStringLiteral("a\r\nb\r\n"));
        QVERIFY(!w.Command1->Enabled());
        // Three presses, three finished signals: each try, failed or not, ends with exactly one.
        QCOMPARE(finished.count(), 3);
    }

    // Offline where the connection check cannot tell (an interface up, no way out): the fetch's
    // own error says the network did not lead to the site, and the window says so, not that the
    // site refused.
    void fetchErrorNamesTheCause_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("connectedAfter");
        QTest::addColumn<int>("failure");
        QTest::newRow("network unreachable, host not found")
            << int(suite::TextFetch::Unreachable) << true << int(update1::Failure::NoConnection);
        QTest::newRow("refused by the site") << int(suite::TextFetch::NetworkError) << true << int(update1::Failure::BadReply);
        QTest::newRow("refused, connection gone since")
            << int(suite::TextFetch::NetworkError) << false << int(update1::Failure::NoConnection);
        QTest::newRow("no answer") << int(suite::TextFetch::TimedOut) << true << int(update1::Failure::NoAnswer);
    }
    // The fake network replaces the real module, so the server receives nothing. The connection
    // check answers yes before the fetch and connectedAfter after it. Unreachable always reads as
    // NoConnection. A network error reads as BadReply only while the connection is still there. A
    // time-out reads as NoAnswer.
    void fetchErrorNamesTheCause()
    {
        QFETCH(int, status);
        QFETCH(bool, connectedAfter);
        QFETCH(int, failure);
        FakeNetwork net;
        net.status = status;
        netaccess::setApiOverride(&net);
        int asked = 0;
        update1::setConnectionProbe([&] { return ++asked == 1 || connectedAfter; });
        update1 w;
        QSignalSpy finished(&w, &update1::checkFinished);
        w.Command1_Click();
        QCOMPARE(w.Label2, update1::kConnected);
        QVERIFY(finished.wait(5000));
        QCOMPARE(net.fetches, 1);
        QCOMPARE(w.notesText(), update1::failureMessage(update1::Failure(failure)));
        QVERIFY(w.Command1->Enabled());
        QCOMPARE(m_server->requests, 0);
    }

    // The program itself never loads QtNetwork; the update window's module brings it.
    void networkLivesInTheModule()
    {
        // readelf -d lists the program's needed shared libraries. The test is skipped where
        // readelf is missing or fails.
        QProcess readelf;
        readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), QStringLiteral(NUDGEWELL_APP_DIR "/Nudgewell")});
        if (!readelf.waitForFinished(10000) || readelf.exitCode() != 0) QSKIP("readelf is not available");
        const QByteArray needed = readelf.readAllStandardOutput();
        QVERIFY(needed.contains("libQt6Widgets"));
        QVERIFY(!needed.contains("libQt6Network"));
        // api() must still succeed, because it loads the module from the directory set in init.
        QVERIFY(netaccess::api());
    }

    // Without its module the program cannot reach the site: the check says not connected,
    // and a fetch that goes ahead anyway (a probe says connected) says so too.
    void missingModule()
    {
        // An empty directory holds no module, so api() returns null.
        QTemporaryDir empty;
        netaccess::setModuleDir(empty.path());
        QVERIFY(!netaccess::api());
        // Clearing the override falls back to the built-in connection check, which reports not
        // connected here.
        update1::setConnectionProbe({});
        {
            update1 w;
            QSignalSpy finished(&w, &update1::checkFinished);
            w.Command1_Click();
            QCOMPARE(finished.count(), 1);
            QCOMPARE(w.Label2, update1::kNotConnected);
            QCOMPARE(w.notesText(), update1::kNotConnectedMessage);
        }
        update1::setConnectionProbe([] { return true; });
        m_server->reply = NotesServer::ok("a#b#");
        update1 w;
        QSignalSpy finished(&w, &update1::checkFinished);
        w.Command1_Click();
        QVERIFY(finished.wait(5000));
        // With the module missing, the fetch never reaches the server, and the result is reported
        // as NoConnection.
        QCOMPARE(m_server->requests, 0);
        QCOMPARE(w.notesText(), update1::failureMessage(update1::Failure::NoConnection));
        QVERIFY(w.Command1->Enabled());
        QVERIFY(!QFile::exists(update1::updateFilePath()));
    }

    // Return on the focused button starts exactly one check. After success the button is disabled,
    // so a further Return and a mouse click send nothing.
    void enterRunsTheCheckOnce()
    {
        m_server->reply = NotesServer::ok("a#b#");
        update1 w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QSignalSpy finished(&w, &update1::checkFinished);
        w.Command1->setFocus();
        QTest::keyClick(w.Command1, Qt::Key_Return);
        QVERIFY(finished.wait(10000));
        QCOMPARE(w.notesText(), QStringLiteral("a\r\nb\r\n"));
        QTest::keyClick(w.Command1, Qt::Key_Return);
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        // Gives any stray second fetch time to reach the server before the counts are checked.
        QTest::qWait(100);
        QCOMPARE(m_server->requests, 1);
        QCOMPARE(finished.count(), 1);
    }

    // Writes the update file before the window exists, then checks that closing the window deletes
    // it.
    void closingDeletesTheUpdateFile()
    {
        // A file left over by an interrupted check goes when the window closes.
        QFile leftover(update1::updateFilePath());
        QVERIFY(leftover.open(QIODevice::WriteOnly));
        leftover.write("old notes#");
        leftover.close();
        update1 w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.close();
        QVERIFY(!QFile::exists(update1::updateFilePath()));
    }

    // The silent server keeps the fetch pending. The window is closed and deleted while the fetch
    // is still waiting, and the short wait lets any queued result run against the gone window.
    // Afterwards no update file may remain.
    void closingDuringTheFetch()
    {
        m_server->silent = true;
        auto* w = new update1;
        QSignalSpy finished(w, &update1::checkFinished);
        w->show();
        w->Command1_Click();
        QTRY_COMPARE(m_server->requests, 1);
        w->close();
        delete w;
        QTest::qWait(50);
        QVERIFY(!QFile::exists(update1::updateFilePath()));
    }

    // Pins the window's fixed size, the geometry of its controls, its captions and its behaviour.
    // Each of the three controls must give accessibility tools a non-empty name.
    void layout()
    {
        update1 w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Update"));
        QCOMPARE(w.size(), QSize(300, 167));
        QCOMPARE(w.Text8->geometry(), QRect(8, 8, 281, 107));
        QCOMPARE(w.Command1->geometry(), QRect(171, 122, 118, 41));
        QCOMPARE(w.Command1->Caption(), QStringLiteral("Update"));
        QCOMPARE(w.Command1->BackStyle(), 1);
        QVERIFY(w.Command1->Font().bold());
        QCOMPARE(w.Label1->text(), QStringLiteral("إصدارة البرنامج الحالية لديك هي 3.07"));
        QVERIFY(w.Text8->isReadOnly());
        QCOMPARE(w.Text8->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QVERIFY(!(w.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        for (QWidget* c : {static_cast<QWidget*>(w.Text8), static_cast<QWidget*>(w.Command1),
                           static_cast<QWidget*>(w.Image1)}) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c);
            QVERIFY(a);
            QVERIFY2(!a->text(QAccessible::Name).isEmpty(), qPrintable(c->metaObject()->className()));
        }
    }

    // With the URL override cleared, notesUrl returns its built-in address; only its scheme, host
    // ending and path ending are checked.
    void programAddressIsAPlaceholder()
    {
        update1::setNotesUrl(QUrl());
        const QUrl url = update1::notesUrl();
        QCOMPARE(url.scheme(), QStringLiteral("https"));
        QVERIFY(url.host().endsWith(QLatin1String(".example.org")));
        QVERIFY(url.path().endsWith(QLatin1String("/text8.txt")));
    }
};

QTEST_MAIN(TestInfoUpdate)
#include "test_info_update.moc"
