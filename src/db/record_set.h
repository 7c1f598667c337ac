#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "db/connection.h"

namespace db {

// The stored result of one query, starting on its first row; released when
// the object goes. A NULL field, and a read from a record set without rows,
// succeed as the empty text or 0.
class RecordSet {
public:
    RecordSet() = default;
    ~RecordSet();
    RecordSet(RecordSet&& other) noexcept;
    RecordSet& operator=(RecordSet&& other) noexcept;
    RecordSet(const RecordSet&) = delete;
    RecordSet& operator=(const RecordSet&) = delete;

    // The stored result of the last statement run on the connection, by
    // whichever path it ran; an empty record set when there is none.
    static RecordSet take(Handle mysql);
    // Takes over a record-set handle the suite's multi-row query returned.
    static RecordSet adopt(Handle recordSet);

    explicit operator bool() const { return m_result != 0; }
    Handle handle() const { return m_result; }
    int64_t rowCount() const;

    // Text fields are decoded by the column's character set; bytes are never converted.
    bool read(std::string_view column, std::string& text) const;
    bool read(int index, std::string& text) const;
    bool read(std::string_view column, int64_t& value) const;
    bool read(int index, int64_t& value) const;
    bool read(std::string_view column, int32_t& value) const;
    bool read(int index, int32_t& value) const;
    bool readBytes(std::string_view column, std::string& bytes) const;
    bool readBytes(int index, std::string& bytes) const;

    // The result's columns, for services that show whatever a statement yields.
    int columnCount() const;
    std::string columnName(int index) const;
    // A column of raw bytes (binary character set, not a number or a date).
    bool isBytesColumn(int index) const;
    int columnIndexOf(std::string_view column) const { return columnIndex(column); }

    // Hands the stored result over to the caller, who then frees it.
    Handle detach();

    // Moves to the following row; false past the last one.
    bool next();
    void release();

private:
    enum class NameText { Gbk, Utf8, Guess };
    RecordSet(Handle result, NameText names);
    int columnIndex(std::string_view column) const;
    bool field(int index, const char*& data, unsigned long& length, bool& isNull) const;
    bool loadRow();

    Handle m_result = 0; // a MYSQL_RES*
    void* m_row = nullptr;
    unsigned long* m_lengths = nullptr;
    NameText m_nameText = NameText::Guess;
    mutable std::vector<std::string> m_names; // decoded column names, read once
};

// Through the client library directly, bypassing the suite; an empty record
// set means the statement failed.
RecordSet queryDirect(Handle mysql, const std::string& statement);

} // namespace db
