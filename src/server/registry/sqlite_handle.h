// Thin owners of SQLite connections and prepared statements for the name registry.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace velandor::server::sqlite {

struct CloseConnection {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, CloseConnection>;

// Opens `path` with the given sqlite3_open_v2 flags and runs `setup` (several statements); on
// failure returns nullptr and says why in `error`.
Connection Open(const std::filesystem::path& path, int flags, const char* setup,
                std::string& error);

// Runs SQL without results; false (and the reason in `error`) on failure.
bool Exec(sqlite3* db, const char* sql, std::string& error);

// A prepared statement. Text and blob parameters are bound without copying: the bound text must
// outlive the next Step().
class Statement {
  public:
    Statement() = default;
    Statement(sqlite3* db, const char* sql);
    Statement(Statement&&) noexcept = default;
    Statement& operator=(Statement&&) noexcept = default;

    bool Ok() const { return statement_ != nullptr; }

    Statement& Reset();
    Statement& Bind(int index, std::int64_t value);
    // SQLite keeps its own copy of bound text and bytes, so a temporary may be bound.
    Statement& Bind(int index, std::string_view text);
    Statement& BindBlob(int index, std::string_view bytes);

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();
    // Steps once and resets: true when the statement completed (SQLITE_ROW or SQLITE_DONE).
    bool Run();

    std::int64_t Int(int column) const;
    std::string_view Text(int column) const;
    std::string_view Blob(int column) const;

  private:
    struct Finalize {
        void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
    };
    std::unique_ptr<sqlite3_stmt, Finalize> statement_;
};

}  // namespace velandor::server::sqlite
