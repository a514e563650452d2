// Prints the latency of each class of search as the searcher's window runs it: the hits from
// DataControl::search (verse ID and numbers; the text is read only for the verse shown) and the
// listing's entries made from them. Next to it: the SQL route the window took before (the query of
// searchSql with every row's numbers and text read), and a plain scan of the same search column
// held in memory: the floor any storage could reach. The window's first search also reads the
// search column into memory; that one-time cost is printed apart.
// Usage: bench_quran_search [path/to/quran.qu] [repetitions]
#include "quran/DataControl.h"
#include "quran/SearchText.h"
#include "quran/SuraTables.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QStringMatcher>
#include <QVariant>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

struct Row {
    int id;
    QString index;
};

// Same rule as SQL LIKE on this column: "%" any run, "_" one character, everything else literal.
bool like(const QString& text, const QString& pattern)
{
    const int n = int(text.size()), m = int(pattern.size());
    int t = 0, p = 0, starP = -1, starT = 0;
    while (t < n) {
        if (p < m && (pattern[p] == QLatin1Char('_') || pattern[p] == text[t])) { ++t; ++p; }
        else if (p < m && pattern[p] == QLatin1Char('%')) { starP = p++; starT = t; }
        else if (starP >= 0) { p = starP + 1; t = ++starT; }
        else return false;
    }
    while (p < m && pattern[p] == QLatin1Char('%')) ++p;
    return p == m;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString path = args.size() > 1 && !args[1].isEmpty() ? args[1] : QStringLiteral(QURAN_APP_DIR "/quran.qu");
    const int reps = args.size() > 2 ? std::max(1, args[2].toInt()) : 30;

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open()) {
        std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(path), qPrintable(db.lastError().text()));
        return 1;
    }
    std::vector<Row> rows;
    {
        QSqlQuery all(db);
        all.exec(QStringLiteral("SELECT ID, AyaaIndex FROM Ayat ORDER BY ID"));
        while (all.next()) rows.push_back({all.value(0).toInt(), all.value(1).toString()});
    }

    struct Case {
        const char* label;
        const char* typed;
        bool wholeWord;
    };
    const Case cases[] = {
        {"every verse (%)", "%", false},
        {"one letter, anywhere", "ا", false},
        {"common word, whole word", "الله", true},
        {"common word, anywhere", "رحمة", false},
        {"phrase, whole word", "يا أيها الذين آمنوا", true},
        {"rare phrase, whole word", "حسبنا الله ونعم الوكيل", true},
        {"rare word, anywhere", "مدهامتان", false},
        {"no match", "حاسوب", false},
        {"wildcards, whole word", "ال_حمن", true},
        {"wildcards, anywhere", "رب%العالمين", false},
    };

    quran::DataControl control(QStringLiteral("bench"));
    control.setConnectionString(QStringLiteral("Data Source=") + path);
    {
        std::vector<quran::DataControl::Verse> hits;
        const std::clock_t cpu0 = std::clock();
        if (!control.search(QStringLiteral("%"), &hits)) {
            std::fprintf(stderr, "search failed: %s\n", qPrintable(control.lastError()));
            return 1;
        }
        std::printf("%zu verses, %d repetitions, median times in milliseconds\n", rows.size(), reps);
        std::printf("first search (opens the database, reads the search column into memory): %.2f ms cpu\n",
                    double(std::clock() - cpu0) * 1000.0 / CLOCKS_PER_SEC);
    }
    const QStringList& names = quran::SuraTables::instance().names;

    // wall time can include waits for the CPU on a busy machine; CPU time is this process's own work
    std::printf("%-28s %6s %12s %12s %12s %12s %8s\n", "query", "rows", "window wall", "window cpu", "sql route",
                "mem scan", "ratio");
    // the window's search and the listing entries it makes of the hits
    auto window = [&](const QString& pattern, int* rowsListed) {
        const std::clock_t cpu0 = std::clock();
        std::vector<quran::DataControl::Verse> hits;
        control.search(pattern, &hits);
        QStringList entries;
        entries.reserve(qsizetype(hits.size()));
        for (const quran::DataControl::Verse& v : hits) {
            const int n = v.sura.toInt();
            entries.append((n >= 1 && n <= names.size() ? names[n - 1] : QString()) + QStringLiteral(" : ") + v.aya);
        }
        *rowsListed = int(entries.size());
        return double(std::clock() - cpu0) * 1000.0 / CLOCKS_PER_SEC;
    };
    // the query of searchSql, with the numbers and text of every row read as the listing read them before
    auto sqlRoute = [&](const QString& pattern, int* rowsRead) {
        const std::clock_t cpu0 = std::clock();
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(quran::DataControl::searchSql(pattern));
        q.addBindValue(pattern);
        q.exec();
        *rowsRead = 0;
        while (q.next()) {
            q.value(1).toString(); q.value(2).toString(); q.value(3).toString();
            ++*rowsRead;
        }
        return double(std::clock() - cpu0) * 1000.0 / CLOCKS_PER_SEC;
    };
    for (const Case& c : cases) {
        const QString pattern = quran::SearchText::likePattern(QString::fromUtf8(c.typed), c.wholeWord);
        std::vector<double> tWall, tCpu, tSql, tMem;
        int nWindow = 0, nSql = 0, nMem = 0;
        for (int r = 0; r < reps; ++r) {
            QElapsedTimer timer;
            timer.start();
            tCpu.push_back(window(pattern, &nWindow));
            tWall.push_back(timer.nsecsElapsed() / 1e6);
            tSql.push_back(sqlRoute(pattern, &nSql));

            timer.start();
            nMem = 0;
            const QString inner = pattern.mid(1).chopped(1);
            if (inner.contains(QLatin1Char('%')) || inner.contains(QLatin1Char('_'))) {
                for (const Row& row : rows)
                    if (like(row.index, pattern)) ++nMem;
            } else {
                const QStringMatcher matcher(inner);
                for (const Row& row : rows)
                    if (matcher.indexIn(row.index) >= 0) ++nMem;
            }
            tMem.push_back(timer.nsecsElapsed() / 1e6);
        }
        const double wall = median(tWall), cpu = median(tCpu), sql = median(tSql), m = median(tMem);
        std::printf("%-28s %6d %12.2f %12.2f %12.2f %12.2f %7.1fx%s\n", c.label, nWindow, wall, cpu, sql, m,
                    m > 0 ? cpu / m : 0.0, nWindow == nMem && nWindow == nSql ? "" : "  (row counts differ!)");
    }
    return 0;
}
