// The window's LIKE matching against SQLite's own LIKE, on any text and pattern.
#include "FuzzSupport.h"
#include "quran/SearchColumn.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace {
QSqlQuery* g_like = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    new QCoreApplication(*argc, *argv);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("oracle"));
    db.setDatabaseName(QStringLiteral(":memory:"));
    if (!db.open()) std::abort();
    g_like = new QSqlQuery(db);
    if (!g_like->prepare(QStringLiteral("SELECT ? LIKE ?"))) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QString text, pattern;
    fuzzSplit(data, size, text, pattern);
    // Bound as NULL when null: the matcher is for the patterns the window binds.
    if (text.isNull()) text = QStringLiteral("");
    if (pattern.isNull()) pattern = QStringLiteral("");
    const quran::LikePattern like(pattern);
    if (!like.supported()) return 0;
    const QString folded = quran::LikePattern::foldCase(text);
    for (const QChar c : folded)
        if (c.isSurrogate() || c.isNull()) return 0; // the search column leaves such verses to SQLite
    g_like->bindValue(0, text);
    g_like->bindValue(1, pattern);
    FUZZ_CHECK(g_like->exec() && g_like->next());
    FUZZ_CHECK(like.matches(folded) == (g_like->value(0).toInt() == 1));
    g_like->finish();
    return 0;
}
