#include "registry/sqlite_handle.h"

namespace velandor::server::sqlite {

Connection Open(const std::filesystem::path& path, int flags, const char* setup,
                std::string& error) {
    sqlite3* raw = nullptr;
    const int status = sqlite3_open_v2(path.string().c_str(), &raw, flags, nullptr);
    Connection db(raw);
    if (status != SQLITE_OK) {
        error = "cannot open " + path.string() + ": " +
                (raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(status));
        return nullptr;
    }
    sqlite3_busy_timeout(db.get(), 10000);
    if (!Exec(db.get(), setup, error)) {
        error = "cannot use " + path.string() + ": " + error;
        return nullptr;
    }
    return db;
}

bool Exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) {
        return true;
    }
    error = message != nullptr ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

Statement::Statement(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) == SQLITE_OK) {
        statement_.reset(raw);
    } else {
        sqlite3_finalize(raw);
    }
}

Statement& Statement::Reset() {
    sqlite3_reset(statement_.get());
    return *this;
}

Statement& Statement::Bind(int index, std::int64_t value) {
    sqlite3_bind_int64(statement_.get(), index, value);
    return *this;
}

Statement& Statement::Bind(int index, std::string_view text) {
    sqlite3_bind_text64(statement_.get(), index, text.data(), text.size(), SQLITE_TRANSIENT,
                        SQLITE_UTF8);
    return *this;
}

Statement& Statement::BindBlob(int index, std::string_view bytes) {
    sqlite3_bind_blob64(statement_.get(), index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
    return *this;
}

int Statement::Step() {
    return statement_ ? sqlite3_step(statement_.get()) : SQLITE_MISUSE;
}

bool Statement::Run() {
    const int status = Step();
    Reset();
    return status == SQLITE_ROW || status == SQLITE_DONE;
}

std::int64_t Statement::Int(int column) const {
    return sqlite3_column_int64(statement_.get(), column);
}

std::string_view Statement::Text(int column) const {
    const auto* text = sqlite3_column_text(statement_.get(), column);
    const int size = sqlite3_column_bytes(statement_.get(), column);
    return text != nullptr ? std::string_view(reinterpret_cast<const char*>(text), size)
                           : std::string_view();
}

std::string_view Statement::Blob(int column) const {
    const void* blob = sqlite3_column_blob(statement_.get(), column);
    const int size = sqlite3_column_bytes(statement_.get(), column);
    return blob != nullptr ? std::string_view(static_cast<const char*>(blob), size)
                           : std::string_view();
}

}  // namespace velandor::server::sqlite
