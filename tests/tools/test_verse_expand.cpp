// verse_expand: verse references become the verses' text, word ranges cut whole words, and
// anything wrong fails with a message that points at the line and leaves the output alone.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Stand-in verses whose words are easy to count.
const char kVerses[] =
    "# id\tsura\taya\ttext (Uthmani, verbatim)\ttext (simple spelling)\n"
    "1\t1\t1\talif ba ta tha\tx\n"
    "2\t1\t2\tjim\tx\n"
    "3\t2\t5\tha kha dal dhal ra\tx\n";

// The UTF-8 bytes --frame puts around each verse: U+FD3F before it, U+FD3E after.
const QByteArray kOpen = QStringLiteral("\uFD3F").toUtf8();
const QByteArray kClose = QStringLiteral("\uFD3E").toUtf8();

struct Run {
    // Stays -1 when the tool times out or does not exit normally, so both expands (wants 0) and
    // rejects (wants 1) fail on such a run.
    int exitCode = -1;
    QByteArray output; // what the output file holds afterwards
    QString errors;
};

// Each call gets a fresh directory with kVerses, the source and an out.txt already holding
// "previous build", so every row starts alike and a refused run shows whether the old output
// survived.
Run expand(const QStringList& options, const QByteArray& source)
{
    QTemporaryDir dir;
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    };
    write(QStringLiteral("verses.tsv"), kVerses);
    write(QStringLiteral("src.txt"), source);
    write(QStringLiteral("out.txt"), "previous build");
    QProcess p;
    // Running inside the directory lets the tool get bare file names, which is why the expected
    // messages begin with "src.txt:".
    p.setWorkingDirectory(dir.path());
    p.start(QStringLiteral(VERSE_EXPAND),
        QStringList(options) << QStringLiteral("src.txt") << QStringLiteral("verses.tsv") << QStringLiteral("out.txt"));
    Run run;
    if (!p.waitForFinished(30000)) return run;
    run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    run.errors = QString::fromUtf8(p.readAllStandardError());
    QFile out(dir.filePath(QStringLiteral("out.txt")));
    // Read whether or not the run succeeded; rejects compares it against "previous build".
    if (out.open(QIODevice::ReadOnly)) run.output = out.readAll();
    return run;
}

} // namespace

class TestVerseExpand : public QObject {
    Q_OBJECT
private slots:
    void expands_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QByteArray>("expected");
        const QStringList none;
        const QStringList frame{QStringLiteral("--frame")};
        // Exactly two lines, each 3 to 5 characters long.
        const QStringList checks{QStringLiteral("--lines"), QStringLiteral("2"), QStringLiteral("--line-length"), QStringLiteral("3-5")};

        QTest::newRow("verse mid-line") << none << QByteArray("say {{1:2}} now") << QByteArray("say jim now");
        QTest::newRow("verse at line start and end") << none << QByteArray("{{1:2}} x\nx {{1:2}}\n")
                                                     << QByteArray("jim x\nx jim\n");
        QTest::newRow("verse is the whole line") << none << QByteArray("{{1:1}}") << QByteArray("alif ba ta tha");
        QTest::newRow("references side by side") << none << QByteArray("{{1:2}}{{1:2}}") << QByteArray("jimjim");
        // Verse 2:5 is "ha kha dal dhal ra"; words 2 to 3 give "kha dal".
        QTest::newRow("words from-to") << none << QByteArray("{{2:5:2-3}}") << QByteArray("kha dal");
        // With no end, the range runs to the last word: words 4 and 5, "dhal ra".
        QTest::newRow("words to the end") << none << QByteArray("{{2:5:4-}}") << QByteArray("dhal ra");
        QTest::newRow("one word, the last") << none << QByteArray("{{2:5:5-5}}") << QByteArray("ra");
        QTest::newRow("framed") << frame << QByteArray("x {{1:2}} y") << "x " + kOpen + "jim" + kClose + " y";
        QTest::newRow("framed word range at line start")
            << frame << QByteArray("{{2:5:1-2}}.") << kOpen + "ha kha" + kClose + ".";
        // Single braces and a lone closing pair are not references and pass through unchanged.
        QTest::newRow("other braces untouched") << none << QByteArray("{1:2} }} {x}") << QByteArray("{1:2} }} {x}");
        // A template passes through byte for byte, line ends and a missing last newline included.
        QTest::newRow("no references, CRLF kept") << none << QByteArray("a\r\nb") << QByteArray("a\r\nb");
        // With --json the expanded text must still parse; framing adds no quotes, so the reference
        // has to sit inside a JSON string.
        QTest::newRow("valid JSON") << (QStringList{QStringLiteral("--json")} << frame)
                                    << QByteArray("{\"t\": \"{{1:2}}\"}") << "{\"t\": \"" + kOpen + "jim" + kClose + "\"}";

        // A line list: every line ends with a newline and no editor's CR, lengths at both limits.
        QTest::newRow("line list, lengths at the limits") << checks << QByteArray("abc\nabcde") << QByteArray("abc\nabcde\n");
        QTest::newRow("line list, CRLF") << checks << QByteArray("abc\r\nabc\r\n") << QByteArray("abc\nabc\n");
        // Length is measured after expansion: "xjimx" is 5 characters, inside the limit.
        QTest::newRow("line list, length counts the verse") << checks << QByteArray("{{1:2}}\nx{{1:2}}x\n")
                                                           << QByteArray("jim\nxjimx\n");
        // Five characters, six UTF-16 units.
        QTest::newRow("line list, length in characters") << checks << QByteArray("abcd\xF0\x9F\x98\x80\nabc\n")
                                                        << QByteArray("abcd\xF0\x9F\x98\x80\nabc\n");
    }

    void expands()
    {
        QFETCH(QStringList, options);
        QFETCH(QByteArray, source);
        QFETCH(QByteArray, expected);
        const Run run = expand(options, source);
        // On failure the tool's stderr becomes the test message.
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        QCOMPARE(run.output, expected);
    }

    void rejects_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QString>("message");
        const QStringList none;
        const QStringList checks{QStringLiteral("--lines"), QStringLiteral("2"), QStringLiteral("--line-length"), QStringLiteral("3-5")};

        QTest::newRow("no such verse") << none << QByteArray("ok\nsee {{1:3}}") << "src.txt:2: no verse {{1:3}}";
        QTest::newRow("no such sura") << none << QByteArray("{{115:1}}") << "src.txt:1: no verse {{115:1}}";
        // Words count from 1, so 0 is out of range.
        QTest::newRow("word 0") << none << QByteArray("{{2:5:0-2}}") << "src.txt:1: bad word range {{2:5:0-2}}";
        QTest::newRow("range backwards") << none << QByteArray("{{2:5:3-2}}") << "bad word range {{2:5:3-2}}";
        // Verse 2:5 has 5 words, so word 6 is past its end and the message gives the count.
        QTest::newRow("range past the end") << none << QByteArray("{{2:5:2-6}}") << "bad word range {{2:5:2-6}} (the verse has 5 words)";
        QTest::newRow("start past the end") << none << QByteArray("{{2:5:6-}}") << "bad word range {{2:5:6-}}";
        QTest::newRow("blank in reference") << none << QByteArray("x {{1:2 }}") << "src.txt:1: not a verse reference: {{1:2 }}";
        // A word range needs its dash, even for a single word.
        QTest::newRow("word range without dash") << none << QByteArray("{{2:5:2}}") << "not a verse reference: {{2:5:2}}";
        QTest::newRow("old marker style") << none << QByteArray("{{Q 1:2}}") << "not a verse reference";
        QTest::newRow("unclosed") << none << QByteArray("{{1:2") << "not a verse reference";
        // The reference is outside any string, so the expanded text is bare words in a JSON value.
        QTest::newRow("invalid JSON") << QStringList{QStringLiteral("--json")} << QByteArray("{\"t\": {{1:2}}}")
                                      << "src.txt is not valid JSON once expanded";

        QTest::newRow("line too short") << checks << QByteArray("abc\nab\n") << "src.txt:2: a line of 2 characters, not 3 to 5: ab";
        QTest::newRow("line too long") << checks << QByteArray("abcdef\nabc\n") << "src.txt:1: a line of 6 characters, not 3 to 5";
        // "xx jim" is 6 characters once expanded, one over the limit.
        QTest::newRow("too long once expanded") << checks << QByteArray("abc\nxx {{1:2}}\n") << "src.txt:2: a line of 6 characters";
        QTest::newRow("empty line") << checks << QByteArray("abc\n\nabc\n") << "src.txt:2: a line of 0 characters";
        QTest::newRow("too few lines") << checks << QByteArray("abc\n") << "src.txt: 1 lines, not 2";
        // The last line counts even without a closing newline: three lines.
        QTest::newRow("too many lines") << checks << QByteArray("abc\nabc\nabc") << "src.txt: 3 lines, not 2";
        // A minimum above the maximum is refused as a bad option.
        QTest::newRow("length limits backwards") << QStringList{QStringLiteral("--line-length"), QStringLiteral("5-3")}
                                                 << QByteArray("abcd") << "--line-length wants MIN-MAX";
    }

    void rejects()
    {
        QFETCH(QStringList, options);
        QFETCH(QByteArray, source);
        QFETCH(QString, message);
        const Run run = expand(options, source);
        // Exactly 1; a crash or timeout gives -1 and fails here.
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errors.contains(message), qPrintable(run.errors));
        // The last good output stays, so the build cannot take a half-written one for current.
        QCOMPARE(run.output, QByteArray("previous build"));
    }
};

QTEST_GUILESS_MAIN(TestVerseExpand)
#include "test_verse_expand.moc"
