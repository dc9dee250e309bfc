/*
 * Owns a prepared statement from construction to destruction and keeps the latest result code from
 * preparing or stepping it. Check ok() before the first Step; after a step it no longer means
 * success, as SQLITE_ROW and SQLITE_DONE differ from SQLITE_OK.
 */
#pragma once
// One prepared SQLite statement, finalized when it goes out of scope.

#include <sqlite3.h>

#include <cstddef>
#include <string>

namespace engine {

class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~SqliteStatement() { sqlite3_finalize(stmt_); }
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool ok() const { return rc_ == SQLITE_OK; }
    int rc() const { return rc_; }
    sqlite3_stmt* get() { return stmt_; }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() { return rc_ = sqlite3_step(stmt_); }
    std::string Text(int column) {
        // Fetch the text before its byte count, so the count fits the converted text. SQL NULL
        // becomes an empty string.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return p == nullptr ? std::string()
                            : std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

}  // namespace engine
