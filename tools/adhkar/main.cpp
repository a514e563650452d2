// adhkar_expand <template.json> <verses.tsv> <out.json>
// Replaces every verse reference in the template with the verse's Uthmani text, verbatim
// from the Quran data and framed by ornate brackets, so no verse is ever typed by hand:
//   {{2:255}}      the whole verse
//   {{43:13:12-}}  its words 12 to the end (a verse quoted inside a supplication)
//   {{43:13:3-5}}  its words 3 to 5
// An unknown verse or word range fails the build.
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>
#include <cstdio>

namespace {

int fail(const QString& why)
{
    std::fprintf(stderr, "adhkar_expand: %s\n", qPrintable(why));
    return 1;
}

int key(int sura, int aya) { return sura * 1000 + aya; }

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) return fail(QStringLiteral("usage: adhkar_expand <template.json> <verses.tsv> <out.json>"));

    QFile tsv(args[2]);
    if (!tsv.open(QIODevice::ReadOnly)) return fail(QStringLiteral("cannot read ") + args[2]);
    QHash<int, QString> verses;
    for (const QString& line : QString::fromUtf8(tsv.readAll()).split(QLatin1Char('\n'))) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList c = line.split(QLatin1Char('\t'));
        if (c.size() < 4) continue;
        verses.insert(key(c[1].toInt(), c[2].toInt()), c[3]);
    }

    QFile in(args[1]);
    if (!in.open(QIODevice::ReadOnly)) return fail(QStringLiteral("cannot read ") + args[1]);
    const QString tmpl = QString::fromUtf8(in.readAll());

    static const QRegularExpression ref(QStringLiteral("\\{\\{(\\d+):(\\d+)(?::(\\d+)-(\\d*))?\\}\\}"));
    QString out;
    qsizetype last = 0;
    auto it = ref.globalMatch(tmpl);
    while (it.hasNext()) {
        const auto m = it.next();
        const int sura = m.captured(1).toInt(), aya = m.captured(2).toInt();
        QString text = verses.value(key(sura, aya));
        if (text.isEmpty()) return fail(QStringLiteral("no verse ") + m.captured(0));
        if (m.hasCaptured(3) && !m.captured(3).isEmpty()) {
            const QStringList words = text.split(QLatin1Char(' '));
            const int from = m.captured(3).toInt();
            const int to = m.captured(4).isEmpty() ? int(words.size()) : m.captured(4).toInt();
            if (from < 1 || to > words.size() || from > to) return fail(QStringLiteral("bad word range ") + m.captured(0));
            text = words.mid(from - 1, to - from + 1).join(QLatin1Char(' '));
        }
        out += tmpl.mid(last, m.capturedStart() - last);
        out += QChar(0xFD3F) + text + QChar(0xFD3E);
        last = m.capturedEnd();
    }
    out += tmpl.mid(last);

    QJsonParseError err;
    QJsonDocument::fromJson(out.toUtf8(), &err);
    if (err.error != QJsonParseError::NoError)
        return fail(QStringLiteral("%1 is not valid JSON: %2 at %3").arg(args[1], err.errorString()).arg(err.offset));

    QSaveFile save(args[3]);
    if (!save.open(QIODevice::WriteOnly)) return fail(QStringLiteral("cannot write ") + args[3]);
    save.write(out.toUtf8());
    if (!save.commit()) return fail(QStringLiteral("cannot write ") + args[3]);
    return 0;
}
