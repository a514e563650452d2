// qurandb <verses.tsv> <quran.qu>
// Writes the verse table Ayat: the verified text unchanged in `ayaa`, its search form in
// `AyaaIndex` (made from that same text: the simple spelling has lost the hamza seats), and the
// trigram index AyatSearch of that form (rowid = the verse's ID). The file is written under a
// temporary name and renamed at the end, so an interrupted build never leaves a half-filled
// database behind.
#include "quran/SearchText.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <cstdio>

namespace {

struct Verse {
    int id, sura, aya;
    QString text;       // Uthmani, shown as it is, and the source of the search form
    QString simple;     // simple spelling: checked, not used
};

int fail(const QString& why)
{
    std::fprintf(stderr, "qurandb: %s\n", qPrintable(why));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) return fail(QStringLiteral("usage: qurandb <verses.tsv> <quran.qu>"));

    QFile in(args[1]);
    if (!in.open(QIODevice::ReadOnly)) return fail(QStringLiteral("cannot read ") + args[1]);
    QList<Verse> verses;
    int lineNo = 0;
    for (const QString& line : QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'))) {
        ++lineNo;
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList c = line.split(QLatin1Char('\t'));
        bool ok1 = false, ok2 = false, ok3 = false;
        Verse v{c.value(0).toInt(&ok1), c.value(1).toInt(&ok2), c.value(2).toInt(&ok3), c.value(3), c.value(4)};
        if (c.size() < 5 || !ok1 || !ok2 || !ok3 || v.sura < 1 || v.sura > 114 || v.aya < 1 || v.text.isEmpty() || v.simple.trimmed().isEmpty())
            return fail(QStringLiteral("bad line %1").arg(lineNo));
        if (v.id != verses.size() + 1) return fail(QStringLiteral("line %1: ids must run 1, 2, 3, ...").arg(lineNo));
        // each verse follows the one before: the next verse of its sura, or the first of the next
        const int prevSura = verses.isEmpty() ? 0 : verses.last().sura, prevAya = verses.isEmpty() ? 0 : verses.last().aya;
        if (!((v.sura == prevSura && v.aya == prevAya + 1) || (v.sura == prevSura + 1 && v.aya == 1)))
            return fail(QStringLiteral("line %1: verse %2:%3 out of sequence").arg(lineNo).arg(v.sura).arg(v.aya));
        verses.append(v);
    }
    if (verses.size() != 6236) return fail(QStringLiteral("expected 6236 verses, found %1").arg(verses.size()));

    const QString tmp = args[2] + QStringLiteral(".tmp");
    QFile::remove(tmp);
    const int rc = [&] {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("build"));
        db.setDatabaseName(tmp);
        if (!db.open()) return fail(db.lastError().text());
        QSqlQuery q(db);
        // The driver hands text out as UTF-16: stored so, long listings are read without conversion.
        if (!q.exec(QStringLiteral("PRAGMA encoding = 'UTF-16le'"))) return fail(q.lastError().text());
        if (!q.exec(QStringLiteral("CREATE TABLE Ayat (ID INTEGER PRIMARY KEY, soraano INTEGER NOT NULL, "
                                   "ayaano INTEGER NOT NULL, ayaa TEXT NOT NULL, AyaaIndex TEXT NOT NULL)")))
            return fail(q.lastError().text());
        db.transaction();
        q.prepare(QStringLiteral("INSERT INTO Ayat (ID, soraano, ayaano, ayaa, AyaaIndex) VALUES (?, ?, ?, ?, ?)"));
        for (const Verse& v : verses) {
            q.addBindValue(v.id);
            q.addBindValue(v.sura);
            q.addBindValue(v.aya);
            q.addBindValue(v.text);
            q.addBindValue(quran::SearchText::indexForm(v.text));
            if (!q.exec()) return fail(q.lastError().text());
        }
        // Trigram index of the search column: it answers LIKE patterns with three letters in a row
        // without reading every verse.
        if (!q.exec(QStringLiteral("CREATE VIRTUAL TABLE AyatSearch USING fts5(AyaaIndex, tokenize = 'trigram')"))
            || !q.exec(QStringLiteral("INSERT INTO AyatSearch (rowid, AyaaIndex) SELECT ID, AyaaIndex FROM Ayat"))
            || !q.exec(QStringLiteral("INSERT INTO AyatSearch (AyatSearch) VALUES ('optimize')")))
            return fail(q.lastError().text());
        if (!db.commit()) return fail(db.lastError().text());
        q.finish();
        q.exec(QStringLiteral("VACUUM"));
        db.close();
        return 0;
    }();
    QSqlDatabase::removeDatabase(QStringLiteral("build"));
    if (rc != 0) {
        QFile::remove(tmp);
        return rc;
    }
    QFile::remove(args[2]);
    if (!QFile::rename(tmp, args[2])) return fail(QStringLiteral("cannot write ") + args[2]);
    return 0;
}
