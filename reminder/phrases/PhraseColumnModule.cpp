// The phrase reader module (see PhraseColumn.h). Plain C calls only: a C++ object with
// program-wide identity would keep the module, and SQLite with it, from being unloaded.
#include "reminder/phrases/PhraseColumnAbi.h"

#include <sqlite3.h>

#include <string>
#include <vector>

namespace {

constexpr int kNotText = -1;

} // namespace

extern "C" __attribute__((visibility("default"))) int nudgewell_read_column(
    const char* uri, const char* table, int busyTimeoutMs, void* ctx, NudgewellPickColumn pick,
    NudgewellTakeText take)
{
    sqlite3* db = nullptr;
    // Opened as the data-access component opens it: an existing file, never created.
    int rc = sqlite3_open_v2(uri, &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(db);
        return rc == SQLITE_OK ? SQLITE_ERROR : rc;
    }
    sqlite3_busy_timeout(db, busyTimeoutMs);

    std::string sql = "SELECT * FROM \"";
    for (const char* c = table; *c; ++c) {
        if (*c == '"') sql += '"';
        sql += *c;
    }
    sql += '"';
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        const int count = sqlite3_column_count(st);
        std::vector<const char*> names(size_t(count > 0 ? count : 0));
        for (int i = 0; i < count; ++i) {
            const char* n = sqlite3_column_name(st, i);
            names[size_t(i)] = n ? n : "";
        }
        const int column = pick(ctx, count, names.data());
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            if (column < 0 || column >= count) continue;
            const int type = sqlite3_column_type(st, column);
            if (type == SQLITE_NULL) continue;
            if (type != SQLITE_TEXT) {
                rc = kNotText;
                break;
            }
            const void* text = sqlite3_column_text16(st, column);
            const int bytes = sqlite3_column_bytes16(st, column);
            if (!text && bytes > 0) {
                rc = SQLITE_NOMEM;
                break;
            }
            take(ctx, text, bytes);
        }
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rc;
}
