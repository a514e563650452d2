// verse_expand [options] <source> <verses.tsv> <output>
// Writes the source with every verse reference replaced by that verse's Uthmani text, verbatim
// from the Quran data:
//   {{2:255}}      the whole verse
//   {{43:13:12-}}  its words 12 to the end (a verse quoted inside a supplication)
//   {{43:13:3-5}}  its words 3 to 5
// Anything wrong fails the build and leaves the output as it was: an unknown verse or word
// range, a "{{" that is no reference, and whatever the options ask to check.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>
#include <cstdio>
#include <optional>

namespace {

// Prints the reason and returns 1, so main can exit with `return fail(...)`.
int fail(const QString& why)
{
    std::fprintf(stderr, "verse_expand: %s\n", qPrintable(why));
    return 1;
}

// Packs a reference into one hash key, unique while aya stays below 1000: 2:255 gives 2255.
int key(int sura, int aya) { return sura * 1000 + aya; }

// "a-b" with 0 <= a <= b.
std::optional<QPair<int, int>> parseRange(const QString& s)
{
    // Anchored and digits only, so signs, spaces and a missing bound are rejected; "3-5" gives (3,
    // 5) while "5-3" gives nullopt.
    static const QRegularExpression re(QStringLiteral("^(\\d+)-(\\d+)$"));
    const auto m = re.match(s);
    if (!m.hasMatch() || m.captured(1).toInt() > m.captured(2).toInt()) return std::nullopt;
    return qMakePair(m.captured(1).toInt(), m.captured(2).toInt());
}

// Characters as a reader counts them, whatever their UTF-16 length.
qsizetype characters(const QString& s) { return s.toUcs4().size(); }

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("Replaces verse references with the verses' text."));
    cli.addHelpOption();
    const QCommandLineOption frame(QStringLiteral("frame"), QStringLiteral("Frame each verse in ornate brackets."));
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("The output must be valid JSON."));
    const QCommandLineOption lineLength(QStringLiteral("line-length"),
        QStringLiteral("Every line, expanded, is MIN to MAX characters long."), QStringLiteral("MIN-MAX"));
    const QCommandLineOption lines(QStringLiteral("lines"), QStringLiteral("The source has exactly N lines."),
        QStringLiteral("N"));
    cli.addOptions({frame, json, lineLength, lines});
    cli.addPositionalArgument(QStringLiteral("source"), QStringLiteral("The text with verse references."));
    cli.addPositionalArgument(QStringLiteral("verses"), QStringLiteral("The Quran data, verses.tsv."));
    cli.addPositionalArgument(QStringLiteral("output"), QStringLiteral("Where the expanded text goes."));
    cli.process(app);

    const QStringList args = cli.positionalArguments();
    if (args.size() != 3) return fail(QStringLiteral("usage: verse_expand [options] <source> <verses.tsv> <output>"));
    const QString& srcPath = args[0];
    std::optional<QPair<int, int>> lengths;
    // The assignment inside the condition fills lengths only when the option is given.
    if (cli.isSet(lineLength) && !(lengths = parseRange(cli.value(lineLength))))
        return fail(QStringLiteral("--line-length wants MIN-MAX, not ") + cli.value(lineLength));
    int expectedLines = -1;
    if (cli.isSet(lines)) {
        bool ok = false;
        expectedLines = cli.value(lines).toInt(&ok);
        if (!ok || expectedLines < 0) return fail(QStringLiteral("--lines wants a count, not ") + cli.value(lines));
    }
    // Either check switches the source to line-list handling: trailing empty element dropped, CRs
    // chopped, and a final newline added on output.
    const bool lineChecks = lengths || expectedLines >= 0;
    const bool framed = cli.isSet(frame);

    QFile tsv(args[1]);
    if (!tsv.open(QIODevice::ReadOnly)) return fail(QStringLiteral("cannot read ") + args[1]);
    QHash<int, QString> verses;
    // Columns are id, sura, aya, text. Lines with fewer than four columns are skipped silently,
    // and for a repeated sura:aya the later line wins.
    for (const QString& line : QString::fromUtf8(tsv.readAll()).split(QLatin1Char('\n'))) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList c = line.split(QLatin1Char('\t'));
        if (c.size() < 4) continue;
        verses.insert(key(c[1].toInt(), c[2].toInt()), c[3]);
    }

    QFile in(srcPath);
    if (!in.open(QIODevice::ReadOnly)) return fail(QStringLiteral("cannot read ") + srcPath);
    QStringList source = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));
    // A line list ends with its last newline; a CR an editor left there is no part of a line.
    if (lineChecks) {
        // Without checks the text passes through unchanged: "a\nb\n" splits into "a", "b", "" and
        // joins back to "a\nb\n". With checks, "a", "b" plus the added newline give the same
        // bytes.
        if (source.last().isEmpty()) source.removeLast();
        for (QString& line : source)
            if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    }

    // The optional group lets any "{{" match on its own, so "{{" or "{{x}}" yields a match without
    // group 1 and is rejected below; an empty group 4 means "to the end".
    static const QRegularExpression ref(QStringLiteral("\\{\\{(?:(\\d+):(\\d+)(?::(\\d+)-(\\d*))?\\}\\})?"));
    QStringList expanded;
    for (qsizetype n = 0; n < source.size(); ++n) {
        const QString& line = source[n];
        // Source position for messages, with lines counted from 1.
        const QString where = QStringLiteral("%1:%2: ").arg(srcPath).arg(n + 1);
        QString out;
        qsizetype last = 0;
        auto it = ref.globalMatch(line);
        while (it.hasNext()) {
            const auto m = it.next();
            // A misspelt reference would otherwise reach the program as it stands.
            if (!m.hasCaptured(1)) return fail(where + QStringLiteral("not a verse reference: ") + line.mid(m.capturedStart(), 24));
            // An unknown key gives an empty string, so a verse with empty text is reported as
            // missing too.
            QString text = verses.value(key(m.captured(1).toInt(), m.captured(2).toInt()));
            if (text.isEmpty()) return fail(where + QStringLiteral("no verse ") + m.captured(0));
            if (m.hasCaptured(3)) {
                // Words are split on single spaces: with 7 words, {{43:13:3-5}} takes mid(2, 3),
                // words 3 to 5, and "12-" sets `to` to the word count.
                const QStringList words = text.split(QLatin1Char(' '));
                const int from = m.captured(3).toInt();
                const int to = m.captured(4).isEmpty() ? int(words.size()) : m.captured(4).toInt();
                if (from < 1 || to > words.size() || from > to)
                    return fail(where + QStringLiteral("bad word range %1 (the verse has %2 words)")
                                            .arg(m.captured(0)).arg(words.size()));
                text = words.mid(from - 1, to - from + 1).join(QLatin1Char(' '));
            }
            // Copies the text between the previous match and this one.
            out += line.mid(last, m.capturedStart() - last);
            // The framing characters are single code points and count in the line-length check.
            out += framed ? QChar(0xFD3F) + text + QChar(0xFD3E) : text;
            last = m.capturedEnd();
        }
        out += line.mid(last);
        if (lengths) {
            // Counted in code points after expansion, so a surrogate pair counts once.
            const qsizetype count = characters(out);
            if (count < lengths->first || count > lengths->second)
                return fail(where + QStringLiteral("a line of %1 characters, not %2 to %3: %4")
                                        .arg(count).arg(lengths->first).arg(lengths->second).arg(out));
        }
        expanded << out;
    }
    if (expectedLines >= 0 && expanded.size() != expectedLines)
        return fail(QStringLiteral("%1: %2 lines, not %3").arg(srcPath).arg(expanded.size()).arg(expectedLines));

    const QByteArray result = (lineChecks ? expanded.join(QLatin1Char('\n')) + QLatin1Char('\n')
                                          : expanded.join(QLatin1Char('\n'))).toUtf8();
    if (cli.isSet(json)) {
        QJsonParseError err;
        // Only the parse error matters; err.offset is a byte offset into the UTF-8 result.
        QJsonDocument::fromJson(result, &err);
        if (err.error != QJsonParseError::NoError)
            return fail(QStringLiteral("%1 is not valid JSON once expanded: %2 at byte %3")
                            .arg(srcPath, err.errorString()).arg(err.offset));
    }

    // QSaveFile writes to a temporary file and replaces the output only on commit, so every
    // earlier return leaves the old output untouched.
    QSaveFile save(args[2]);
    if (!save.open(QIODevice::WriteOnly)) return fail(QStringLiteral("cannot write ") + args[2]);
    save.write(result);
    // Write errors surface at commit, which then discards the temporary file.
    if (!save.commit()) return fail(QStringLiteral("cannot write ") + args[2]);
    return 0;
}
