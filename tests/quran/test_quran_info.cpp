// The searcher's about, notes and updates windows; the update text is fetched from a loopback
// HTTP server.
#include "quran/Form1.h"
#include "quran/Form2.h"
#include "quran/Form4.h"
#include "quran/Form5.h"

#include "common/Twips.h"

#include "common/AppSetup.h"
#include "common/MsgBox.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextEdit>
#include <QTimer>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using quran::Form1;
using quran::Form2;
using quran::Form3;
using quran::Form4;

namespace {

// Answers every request in one of a few ways.
class UpdateServer : public QObject {
public:
    // Serve answers 200 with the set body and closes. NotFound answers 404. Silent reads the
    // request but never answers, so the client can only end by its own time-out. Hangup aborts the
    // socket, so the client sees the connection reset.
    enum Mode { Serve, NotFound, Silent, Hangup };

    // listen() is given no port, so the system picks a free one on the loopback address; url()
    // reads that port back, and two servers in one run do not clash.
    UpdateServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                // Bytes are gathered in m_request until it holds the blank line that ends an HTTP
                // header. Only then is the request counted and answered; a request body is not
                // waited for.
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    m_request += s->readAll();
                    if (!m_request.contains("\r\n\r\n")) return;
                    ++m_requests;
                    answer(s);
                });
            }
        });
    }
    // The address is built from the port actually bound, so a form pointed at it reaches this
    // server and nothing else.
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/quran/update.txt").arg(m_server.serverPort())); }
    // Call this before the form starts its fetch. The mode and body apply to every answer given
    // after the call.
    void set(Mode mode, const QByteArray& body = {})
    {
        m_mode = mode;
        m_body = body;
    }
    // Lets a test check that a fetch reached the server at all, for instance before it closes the
    // window.
    int requests() const { return m_requests; }

private:
    // The 200 answer states Content-Length from the body's size, so a body of 204800 bytes is
    // announced as such before it is sent. disconnectFromHost lets queued data be written before
    // the socket closes.
    void answer(QTcpSocket* s)
    {
        switch (m_mode) {
        case Serve:
            s->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: "
                     + QByteArray::number(m_body.size()) + "\r\n\r\n" + m_body);
            s->disconnectFromHost();
            break;
        case NotFound:
            // Content-Length 9 is the length of the body "not found" (nine characters, space
            // included).
            s->write("HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found");
            s->disconnectFromHost();
            break;
        // Nothing is written and the socket stays open, so the client waits until its own limit
        // ends the fetch.
        case Silent: break;
        // abort() drops the connection at once and discards anything pending.
        case Hangup: s->abort(); break;
        }
    }
    QTcpServer m_server;
    QByteArray m_request, m_body;
    Mode m_mode = Serve;
    int m_requests = 0;
};

// Lists every entry of a folder, hidden ones included but "." and ".." left out, so the contents
// before and after a fetch can be compared.
QStringList entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

} // namespace

// Tests the about, notes and update windows. Each update fetch is sent to an UpdateServer on the
// loopback address instead of the program's built-in address.
class TestQuranInfo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void aboutWindow();
    void notesOpenOverAboutAndReturn();
    void updateAddressIsAConstantOfTheProgram();
    void updateFetch_data();
    void updateFetch();
    void updateFailureSaysWhy_data();
    void updateFailureSaysWhy();
    void updateFetchDoesNotBlockTheWindow();
    void updateNote();
    void menuOpensTheWindows();
    void windowsHaveAFixedSize_data();
    void windowsHaveAFixedSize();

private:
    // Beside the test rather than in the user's temporary folder: Windows takes a variable set
    // here through its ANSI code page, where the user's Arabic folder name does not fit.
    QTemporaryDir m_temp{QCoreApplication::applicationDirPath() + QStringLiteral("/tmp-XXXXXX")};
    // Holds TMPDIR as it was before initTestCase pointed it at the test's own folder, so that
    // cleanupTestCase can put it back.
    QByteArray m_savedTmp;
    // Holds TMP as it was before the test set it, for cleanupTestCase.
    QByteArray m_savedWinTmp;
};

void TestQuranInfo::initTestCase()
{
    suite::installFontSubstitutes();
    suite::setProgramTitle(QStringLiteral("Quran"));
    // A temporary folder of this test alone, so anything the program leaves there shows.
    QVERIFY(m_temp.isValid());
    m_savedTmp = qgetenv("TMPDIR");
    // QFile::encodeName turns the path into the local 8-bit file-name encoding that environment
    // variables take.
    qputenv("TMPDIR", QFile::encodeName(m_temp.path()));
    // Windows asks TMP, and TEMP after it.
    m_savedWinTmp = qgetenv("TMP");
    // Windows reads TMP as a native path, hence the backslash separators.
    qputenv("TMP", QFile::encodeName(QDir::toNativeSeparators(m_temp.path())));
    // Proves the override took effect. The canonical form is compared so that a symbolic link in
    // the build path does not fail the check.
    QCOMPARE(QDir::tempPath(), QDir(m_temp.path()).canonicalPath());
}

void TestQuranInfo::cleanupTestCase()
{
    // Puts the saved values back, so later programs in the same process see the user's folders
    // again.
    qputenv("TMPDIR", m_savedTmp);
    qputenv("TMP", m_savedWinTmp);
}

// Runs after every test function. An empty URL brings back the built-in update address, and the
// limits return to 15000 and 64 KiB, so one test's server or short time-out never carries into the
// next.
void TestQuranInfo::cleanup()
{
    Form4::setUpdateUrl(QUrl());
    Form4::setFetchLimits(15000, 64 * 1024);
}

// Checks the about window's Arabic texts, its read-only boxes, its size and colours, and that
// every control has an accessible name.
void TestQuranInfo::aboutWindow()
{
    Form2 w;
    QCOMPARE(w.windowTitle(), QString(suite::kNoCaption)); // no caption of its own, and not the program's name
    QCOMPARE(w.Label1->text(), QStringLiteral("برنامج Versefind - في القرآن الكريم"));
    QCOMPARE(w.Label3->text(), QStringLiteral(" للاستعلام و التواصل و إرسال المقترحات"));
    QCOMPARE(w.Label4->text(), QStringLiteral("تفضلوا لدخول موقع البرنامج"));
    QCOMPARE(w.Command1->text(), QStringLiteral("موافق"));
    QCOMPARE(w.Command2->text(), QStringLiteral("ملاحظة مهمة"));
    QVERIFY(w.Text2->isReadOnly() && w.Text3->isReadOnly());
    QVERIFY(w.Text3->text().contains(QLatin1Char('@')));
    // 323 x 336 is 4845 x 5040 divided by 15, the number of twips in a pixel at 96 dots per inch.
    QCOMPARE(w.size(), QSize(323, 336)); // 4845 x 5040 twips
    QCOMPARE(w.palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
    QCOMPARE(w.Label1->palette().color(QPalette::WindowText), QColor(0, 0, 0xFF));
    // QLabel derives from QFrame, so this condition keeps labels and every non-frame widget and
    // exempts only plain frames used as containers.
    for (QWidget* c : w.findChildren<QWidget*>())
        if (!qobject_cast<QFrame*>(c) || qobject_cast<QLabel*>(c))
            QVERIFY2(!c->accessibleName().isEmpty(), c->metaObject()->className());
    w.show();
    // Clicking OK must hide the window.
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QVERIFY(!w.isVisible());
}

void TestQuranInfo::notesOpenOverAboutAndReturn()
{
    Form2 about;
    about.show();
    QString text, title;
    QWidget* parent = nullptr;
    // The click below opens the notes window modally and does not return until it closes. This
    // zero-delay timer therefore fires inside that modal loop: it reads the window's state and
    // clicks its button, which ends the loop. Without it the test would hang.
    QTimer::singleShot(0, [&] {
        auto* notes = qobject_cast<Form3*>(QApplication::activeModalWidget());
        QVERIFY(notes);
        text = notes->Label1->text();
        title = notes->windowTitle();
        parent = notes->parentWidget();
        QTest::mouseClick(notes->Command1, Qt::LeftButton);
    });
    QTest::mouseClick(about.Command2, Qt::LeftButton);
    QCOMPARE(parent, &about);
    QCOMPARE(title, QStringLiteral("ملاحظات"));
    QVERIFY(about.isVisible()); // back to the about window
    // notesText() is read directly as well, so the text can be checked line by line apart from how
    // the label shows it.
    const QStringList lines = Form3::notesText().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 25); // 24 lines, each ended by a line break
    // An empty first part means the text starts with a line break.
    QVERIFY(lines[0].isEmpty());
    QCOMPARE(lines[1], QStringLiteral("برنامج Versefind - في القرآن الكريم"));
    QVERIFY(lines.last().isEmpty());
    const QString notes = Form3::notesText();
    // Each credit name must appear somewhere in the notes.
    for (const char* credit : {"quran-validator 1.3.0", "MIT", "Quranic Universal Library", "npm"})
        QVERIFY2(notes.contains(QLatin1String(credit)), credit);
    QVERIFY(text.contains(QStringLiteral("quran-validator 1.3.0")));
}

// setUpdateUrl overrides the address for tests, and an empty URL restores the program's own.
void TestQuranInfo::updateAddressIsAConstantOfTheProgram()
{
    QCOMPARE(Form4::updateUrl(), QUrl(QStringLiteral("https://updates.example.org/quran/update.txt")));
    Form4::setUpdateUrl(QUrl(QStringLiteral("http://127.0.0.1:1/x")));
    QCOMPARE(Form4::updateUrl().port(), 1);
    Form4::setUpdateUrl(QUrl());
    QCOMPARE(Form4::updateUrl().host(), QStringLiteral("updates.example.org"));
}

// Each row sets the server's mode and body, and the text the update box must show afterwards.
void TestQuranInfo::updateFetch_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("shown");
    const QString arabic = QStringLiteral("الإصدار الثاني متاح\nشكرا لكم");
    QTest::newRow("utf-8") << int(UpdateServer::Serve) << arabic.toUtf8() << arabic;
    // Windows line breaks in the served text are shown as single line feeds: "a\r\nb" becomes
    // "a\nb".
    QTest::newRow("windows line breaks") << int(UpdateServer::Serve) << QByteArray("a\r\nb") << QStringLiteral("a\nb");
    // "سلام" in the Arabic Windows code page.
    QTest::newRow("arabic code page") << int(UpdateServer::Serve) << QByteArray("\xD3\xE1\xC7\xE3")
                                      << QStringLiteral("سلام");
    // A code-page text ending in a letter whose byte opens a UTF-8 sequence keeps that letter.
    QTest::newRow("arabic code page, last byte opens a sequence")
        << int(UpdateServer::Serve) << QByteArray("abc\xD8") << QStringLiteral("abcط");
    // A failed fetch says why in the box.
    const QString refused = Form4::failureText(suite::TextFetch::NetworkError);
    QTest::newRow("not found") << int(UpdateServer::NotFound) << QByteArray() << refused;
    QTest::newRow("connection dropped") << int(UpdateServer::Hangup) << QByteArray() << refused;
    // The silent server never answers, so only the time-out set in the test can end the fetch.
    QTest::newRow("no answer") << int(UpdateServer::Silent) << QByteArray() << Form4::failureText(suite::TextFetch::TimedOut);
    // 200 * 1024 = 204800 bytes, more than three times the 64 KiB limit set in updateFetch, so the
    // fetch ends as TooLarge.
    QTest::newRow("too large") << int(UpdateServer::Serve) << QByteArray(200 * 1024, 'x')
                               << Form4::failureText(suite::TextFetch::TooLarge);
}

void TestQuranInfo::updateFetch()
{
    QFETCH(int, mode);
    QFETCH(QByteArray, body);
    QFETCH(QString, shown);
    // The code-page rows need a windows-1256 decoder. When this Qt build has none, those rows are
    // skipped instead of failed.
    if (QString::fromLatin1(QTest::currentDataTag()).startsWith(QLatin1String("arabic code page")) && !QStringDecoder("windows-1256").isValid())
        QSKIP("no Arabic code page converter in this Qt");
    UpdateServer server;
    server.set(UpdateServer::Mode(mode), body);
    Form4::setUpdateUrl(server.url());
    // A 1000 ms time-out keeps the silent row short enough for the 4000 ms bound checked after the
    // window is gone.
    Form4::setFetchLimits(1000, 64 * 1024);
    // The working folder is listed before the fetch, so that a file the fetch leaves there shows
    // in the comparison.
    const QStringList here = entries(QDir::currentPath());
    QElapsedTimer clock;
    clock.start();
    {
        Form4 w;
        QSignalSpy done(&w, &Form4::fetchFinished);
        w.show();
        QVERIFY(done.wait(5000));
        // "At least one" because a dropped connection is tried again.
        QVERIFY(server.requests() >= 1); // a dropped connection is tried once more
        QCOMPARE(w.Text1->toPlainText(), shown);
        QVERIFY(w.Text1->isReadOnly());
    }
    // The time includes the window's destruction, so a fetch still waiting at close would also
    // exceed the bound.
    QVERIFY(clock.elapsed() < 4000); // the time-out holds
    // TMPDIR and TMP point at the test's private folder, so any file the fetch created there
    // appears here.
    QCOMPARE(entries(QDir::tempPath()), QStringList()); // nothing left behind
    QCOMPARE(entries(QDir::currentPath()), here);
}

// Offline, the box itself says that there is no connection; each cause has its own Arabic reason.
void TestQuranInfo::updateFailureSaysWhy_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("reason");
    QTest::newRow("offline") << int(suite::TextFetch::Unreachable) << QStringLiteral("لا يوجد اتصال بالإنترنت");
    QTest::newRow("no answer") << int(suite::TextFetch::TimedOut) << QStringLiteral("لم يُجب الموقع");
    QTest::newRow("refused") << int(suite::TextFetch::NetworkError) << QStringLiteral("مغلق");
    QTest::newRow("too large") << int(suite::TextFetch::TooLarge) << QStringLiteral("ليس نص التحديث");
}

// Emits the fetcher's finished signal by hand with each status and an empty body, so no network is
// used.
void TestQuranInfo::updateFailureSaysWhy()
{
    QFETCH(int, status);
    QFETCH(QString, reason);
    Form4 w; // never shown: the fetch is the test's
    QSignalSpy done(&w, &Form4::fetchFinished);
    Q_EMIT w.Inet1->finished(suite::TextFetch::Status(status), QByteArray());
    // The count is checked straight after the emit, so the form must handle the signal before the
    // emit returns, as a direct connection in the same thread does.
    QCOMPARE(done.count(), 1);
    const QString shown = w.Text1->toPlainText();
    QVERIFY2(shown.startsWith(QStringLiteral("تعذر الوصول إلى موقع التحديث")), qPrintable(shown));
    QVERIFY2(shown.contains(reason), qPrintable(shown));
    // Every letter of the message must be Arabic script. Digits, spaces and punctuation pass
    // because they are not letters.
    for (const QChar c : shown) QVERIFY2(!c.isLetter() || c.script() == QChar::Script_Arabic, qPrintable(shown));
}

// With a server that never answers and a 10000 ms limit, show() must still return within a second,
// so the fetch cannot be waiting inside it.
void TestQuranInfo::updateFetchDoesNotBlockTheWindow()
{
    UpdateServer server;
    server.set(UpdateServer::Silent);
    Form4::setUpdateUrl(server.url());
    Form4::setFetchLimits(10000, 64 * 1024);
    Form4 w;
    QElapsedTimer clock;
    clock.start();
    w.show();
    QVERIFY(clock.elapsed() < 1000);
    QVERIFY(w.isFetching());
    QVERIFY(w.Text1->toPlainText().isEmpty());
    // The window answers while the fetch waits; closing it ends the fetch.
    QTRY_COMPARE(server.requests(), 1);
    // OK must hide the window even though the fetch is still waiting.
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QVERIFY(!w.isVisible());
}

void TestQuranInfo::updateNote()
{
    // Port 1 on the loopback address has no listener, so the connection is refused at once and the
    // box shows the NetworkError text.
    Form4::setUpdateUrl(QUrl(QStringLiteral("http://127.0.0.1:1/update.txt"))); // nobody listens
    Form4 w;
    QCOMPARE(w.windowTitle(), QStringLiteral("آخر التحديثات"));
    QCOMPARE(w.Command2->text(), QStringLiteral("ملاحظة"));
    QCOMPARE(w.Command1->text(), QStringLiteral("موافق"));
    QSignalSpy done(&w, &Form4::fetchFinished);
    w.show();
    QVERIFY(done.wait(5000));
    QCOMPARE(w.Text1->toPlainText(), Form4::failureText(suite::TextFetch::NetworkError));
    // Message boxes asked for while the recorder exists are listed by shown(), so the note can be
    // read back.
    suite::MsgBoxRecorder boxes;
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    QCOMPARE(int(boxes.shown().size()), 1);
    QCOMPARE(boxes.shown()[0].text, QStringLiteral("في حال كان نص التحديث غريبا أو فارغ فيعود السبب  لأحد هذه النقاط , "
                                                   "1- لم تتصل بالإنترنت , 2- موقع التحديث مغلق "));
    // The box's title is the program title set in initTestCase.
    QCOMPARE(boxes.shown()[0].title, QStringLiteral("Quran"));
    QCOMPARE(boxes.shown()[0].buttons, int(suite::MsgOkOnly));
}

// Both menu items must open their window modally with the main window as parent. The server serves
// a body so that the update window's fetch has an answer.
void TestQuranInfo::menuOpensTheWindows()
{
    UpdateServer server;
    server.set(UpdateServer::Serve, QByteArray("update"));
    Form4::setUpdateUrl(server.url());
    Form1 main(QStringLiteral(QURAN_APP_DIR));
    QStringList opened;
    // Runs inside each modal loop. It records which class opened, checks its parent and closes it,
    // which lets trigger() return.
    auto closeModal = [&] {
        QWidget* w = QApplication::activeModalWidget();
        QVERIFY(w);
        opened << QString::fromLatin1(w->metaObject()->className());
        QCOMPARE(w->parentWidget(), &main);
        w->close();
    };
    // Each timer is queued just before its trigger, so it fires within the modal loop that trigger
    // starts.
    QTimer::singleShot(0, closeModal);
    main.about->trigger();
    QTimer::singleShot(0, closeModal);
    main.updateItem->trigger();
    QCOMPARE(opened, QStringList({"quran::Form2", "quran::Form4"}));
}

void TestQuranInfo::windowsHaveAFixedSize_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QSize>("client");
    // Client sizes in twips. twSize turns them into the pixel sizes the forms must have.
    QTest::newRow("main window") << QStringLiteral("Form1") << suite::twSize(6570, 4395);
    QTest::newRow("about") << QStringLiteral("Form2") << suite::twSize(4845, 5040);
    QTest::newRow("notes") << QStringLiteral("Form3") << suite::twSize(4545, 5325);
    QTest::newRow("updates") << QStringLiteral("Form4") << suite::twSize(4455, 2325);
    QTest::newRow("compose") << QStringLiteral("Form5") << suite::twSize(6495, 2790);
}

// Fixed border: no maximise box, and a size that cannot change (minimum = maximum, which is what
// window managers go by).
void TestQuranInfo::windowsHaveAFixedSize()
{
    QFETCH(QString, form);
    QFETCH(QSize, client);
    QTemporaryDir dir;
    // An empty temporary folder has no database, so the main window reports one, and the recorder
    // below takes that box.
    Form1 main(dir.path());
    suite::MsgBoxRecorder boxes; // the main window's word about the missing database
    // Declared after main, so it is destroyed first. Deleting the child form first also removes it
    // from main's children, which keeps main from deleting it a second time.
    std::unique_ptr<QWidget> owned;
    QWidget* w = &main;
    if (form == QLatin1String("Form2")) owned.reset(new Form2(&main));
    if (form == QLatin1String("Form3")) owned.reset(new Form3(&main));
    if (form == QLatin1String("Form4")) owned.reset(new Form4(&main));
    if (form == QLatin1String("Form5")) owned.reset(new quran::Form5(&main));
    if (owned) w = owned.get();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const Qt::WindowFlags flags = w->windowFlags();
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    // The main window's twips size covers its central area only, without the menu bar. The other
    // forms are compared whole.
    const QWidget* area = owned ? w : main.centralWidget();
    QCOMPARE(area->size(), client);
    const QSize size = w->size();
    QCOMPARE(w->minimumSize(), size);
    QCOMPARE(w->maximumSize(), size);
    // A resize to twice the size must be clamped back, because minimum and maximum are both the
    // current size.
    w->resize(size * 2);
    QCOMPARE(w->size(), size);
}

QTEST_MAIN(TestQuranInfo)
#include "test_quran_info.moc"
