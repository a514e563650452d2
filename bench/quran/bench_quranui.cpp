// Prints the figures of the searcher's window: start-up to window shown, listing fill (every
// verse, a one-letter search, a typical whole-word search, a whole sura), composing sura 2, next
// to a plain in-memory scan of the same search column as the floor.
// Usage: bench_quran_ui [repetitions]   (offscreen unless QT_QPA_PLATFORM or DISPLAY says otherwise)
#include "quran/Form1.h"
#include "quran/Form5.h"
#include "quran/SearchText.h"

#include "common/AppSetup.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <vector>

using quran::Form1;
using quran::Form5;

namespace {

// Takes the vector by value, so sorting leaves the caller's samples in order. It picks the upper
// middle element: {1,2,3,4} gives 3. reps is at least 1, so each vector holds at least one entry.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Converts nanoseconds to milliseconds: 2,500,000 ns gives 2.5.
double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

QStringList searchColumn()
{
    QStringList rows;
    {
        // Uses its own connection name. The inner block makes the database and query go out of
        // scope before removeDatabase, which Qt expects of a connection being removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("floor"));
        db.setDatabaseName(QStringLiteral(QURAN_APP_DIR "/quran.qu"));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            // The search column is read in ID order. If the open fails, the list stays empty and
            // every floor count is zero.
            q.exec(QStringLiteral("SELECT AyaaIndex FROM Ayat ORDER BY ID"));
            while (q.next()) rows << q.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("floor"));
    return rows;
}

} // namespace

int main(int argc, char** argv)
{
    QElapsedTimer startup;
    startup.start();
    // This must run before QApplication is built. An explicit platform or X display is left alone.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    suite::setupApplication(app, QStringLiteral("Quran"));
    // Without an argument it runs 15 repetitions. Zero, negative or non-numeric input gives 1
    // through std::max.
    const int reps = argc > 1 ? std::max(1, atoi(argv[1])) : 15;

    Form1 w(QStringLiteral(QURAN_APP_DIR));
    w.show();
    while (!w.windowHandle() || !w.windowHandle()->isExposed()) app.processEvents(QEventLoop::WaitForMoreEvents, 5);
    app.processEvents();
    std::printf("platform %s, %d repetitions, medians\n", qPrintable(QGuiApplication::platformName()), reps);
    // The timer started on entering main, so this figure includes building QApplication and Form1.
    std::printf("start-up to window shown (from main)      %8.1f ms\n", ms(startup));

    const QStringList column = searchColumn();
    struct Case {
        const char* name;
        QString typed;
        bool wholeWord;
    };
    const Case cases[] = {
        {"every verse, anywhere", QStringLiteral("%"), false},
        {"one letter, anywhere", QStringLiteral("ا"), false},
        {"typical word, whole", QStringLiteral("الرحمن"), true},
        {"phrase, whole", QStringLiteral("يا أيها الذين آمنوا"), true},
        {"no match, anywhere", QStringLiteral("زززز"), false},
    };
    std::printf("%-40s %10s %10s %8s\n", "search, listed", "window", "floor", "rows");
    for (const Case& c : cases) {
        std::vector<double> times, floors;
        int rows = 0;
        for (int i = 0; i < reps; ++i) {
            w.searcht->setText(c.typed);
            (c.wholeWord ? w.alone : w.withother)->setChecked(true);
            QElapsedTimer t;
            t.start();
            // Only the click handler is timed. Events it queues run later in processEvents,
            // outside the timer.
            w.search_Click();
            times.push_back(ms(t));
            rows = w.suraayaalist->count();

            // Floor: the same pattern scanned in memory, without wildcards beyond its ends.
            QString needle = quran::SearchText::likePattern(c.typed, c.wholeWord);
            // Drops the pattern's first and last characters. A pattern of two characters or fewer
            // leaves an empty needle, and then every row counts.
            needle = needle.mid(1, needle.size() - 2);
            t.restart();
            int found = 0;
            for (const QString& s : column)
                if (needle.isEmpty() || s.contains(needle)) ++found;
            floors.push_back(ms(t));
            // found is kept only so the scan does real work; it is never printed.
            Q_UNUSED(found);
            // Pending events run between repetitions, outside both timers.
            app.processEvents();
        }
        std::printf("%-40s %7.1f ms %7.2f ms %8d   %s\n", c.name, median(times), median(floors), rows,
                    qPrintable(c.typed));
    }

    {
        std::vector<double> times;
        for (int i = 0; i < reps; ++i) {
            QElapsedTimer t;
            t.start();
            w.searchname_Click(1);
            times.push_back(ms(t));
            app.processEvents();
        }
        // The printed label names the sura listed by searchname_Click(1) as sura 2.
        std::printf("%-40s %7.1f ms %10s %8d\n", "sura 2 from the sura box", median(times), "", int(w.suraayaalist->count()));
    }

    {
        std::vector<double> times;
        for (int i = 0; i < reps; ++i) {
            // Each repetition lists the sura again before a new Form5 is made with the window as
            // parent.
            w.searchname_Click(1);
            auto* f = new Form5(&w);
            QElapsedTimer t;
            t.start();
            f->show();
            while (f->Text2->toPlainText().size() < 1000) app.processEvents();
            app.processEvents();
            // repaint() paints at once, so the timer stops after the text is on screen.
            f->repaint();
            times.push_back(ms(t));
            // Deleting each Form5 means the next repetition starts from a new one.
            delete f;
        }
        std::printf("%-40s %7.1f ms\n", "compose sura 2 (shown to text painted)", median(times));
    }
    return 0;
}
