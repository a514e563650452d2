// quran-search [--anywhere] [--count] [--] TEXT...
// The window's verse search from the command line: the same folding, query and database (opened
// read-only, beside this program). One line per hit, "sura:verse<TAB>sura name<TAB>verse text", in
// book order. Exit status: 0 with hits (and for --help), 1 with none, 2 on error.
#include "quran/DataControl.h"
#include "quran/SearchText.h"
#include "quran/SuraTables.h"

#include "common/Console.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>

namespace {

using suite::print;

// Prints the message after the program's name on standard error and returns 2, the error exit
// status, so callers can return its result straight from main.
int fail(const QString& why)
{
    print(stderr, QStringLiteral("quran-search: ") + why + QLatin1Char('\n'));
    return 2;
}

const QString kUsage = QStringLiteral("الاستعمال: quran-search [--anywhere] [--count] [--] نص البحث...");

// Built on kUsage, so the help text opens with the same usage line that errors print.
const QString kHelp = kUsage + QStringLiteral(
    "\n"
    "يبحث عن النص في القرآن الكريم كلماتٍ كاملة، ويطبع لكل آية سطراً: رقم السورة:رقم الآية، اسم السورة، نص الآية.\n"
    "  --anywhere   البحث في أي موضع من الكلمات\n"
    "  --count      طباعة عدد الآيات فقط\n"
    "  --           ما بعده نص للبحث وإن بدأ بشرطة\n"
    "  -h, --help   عرض هذه المساعدة\n");

// Returns 0 so that asking for help counts as success.
int help()
{
    print(stdout, kHelp);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bool anywhere = false, count = false, optionsDone = false;
    QStringList words;
    // The first argument, the program's path, is skipped. Options are recognised only until "--";
    // after it every word is search text, so "--count -- --x" counts hits for "--x". A single-dash
    // word other than -h is not an option and becomes text.
    for (const QString& a : app.arguments().mid(1)) {
        if (!optionsDone && a == QLatin1String("--anywhere")) anywhere = true;
        else if (!optionsDone && a == QLatin1String("--count")) count = true;
        else if (!optionsDone && a == QLatin1String("--")) optionsDone = true;
        else if (!optionsDone && (a == QLatin1String("--help") || a == QLatin1String("-h"))) return help();
        else if (!optionsDone && a.startsWith(QLatin1String("--")))
            return fail(QStringLiteral("خيار غير معروف: ") + a + QLatin1Char('\n') + kUsage);
        else words << a;
    }
    if (words.isEmpty()) return fail(QStringLiteral("لم يُعطَ نص للبحث.\n") + kUsage);

    quran::DataControl data(QStringLiteral("quran-search"));
    data.setConnectionString(quran::DataControl::quranConnectionString(QCoreApplication::applicationDirPath()));
    // The words are joined with single spaces and trimmed; the flag passed is true unless
    // --anywhere was given.
    const QString pattern = quran::SearchText::likePattern(words.join(QLatin1Char(' ')).trimmed(), !anywhere);
    // Text that folds to nothing still opens the database, so a missing one is reported as such.
    data.setRecordSource(quran::DataControl::searchSql(pattern), {pattern});
    // Bound to the query's columns below, so the loop reads the current row through these strings.
    QString soraano, ayaano, ayaa;
    data.bindField(QStringLiteral("soraano"), &soraano);
    data.bindField(QStringLiteral("ayaano"), &ayaano);
    data.bindField(QStringLiteral("ayaa"), &ayaa);
    // When the query fails, the database path is checked to tell a missing file or a non-file
    // apart from one that could not be read, which is reported with the driver's error.
    if (!data.refresh()) {
        const QString file = quran::DataControl::dataSource(data.connectionString());
        const QFileInfo info(file);
        if (!info.exists()) return fail(QStringLiteral("قاعدة بيانات القرآن غير موجودة: ") + file);
        if (!info.isFile()) return fail(QStringLiteral("قاعدة بيانات القرآن ليست ملفاً: ") + file);
        return fail(QStringLiteral("تعذرت قراءة قاعدة بيانات القرآن (تالفة أو غير مقروءة): ") + file
                    + QStringLiteral(" (") + data.lastError() + QLatin1Char(')'));
    }

    // Row n - 1 holds sura n; value() gives an empty name for a number outside the table, e.g.
    // soraano "2" picks row 1.
    const QStringList& names = quran::SuraTables::instance().names;
    int hits = 0;
    for (auto& rs = data.recordset(); !rs.eof(); rs.moveNext()) {
        ++hits;
        // With --count every row is still walked so the total is right, but nothing is printed per
        // row.
        if (count) continue;
        const int n = soraano.toInt();
        print(stdout, soraano + QLatin1Char(':') + ayaano + QLatin1Char('\t') + names.value(n - 1) + QLatin1Char('\t')
                          + ayaa + QLatin1Char('\n'));
    }
    if (count) print(stdout, QString::number(hits) + QLatin1Char('\n'));
    // Exit status 1 when no verse matched.
    return hits > 0 ? 0 : 1;
}
