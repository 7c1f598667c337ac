#pragma once
#include <cstdint>
#include <string>
#include <string_view>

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

    // Moves to the following row; false past the last one.
    bool next();
    void release();

private:
    explicit RecordSet(Handle result);
    int columnIndex(std::string_view column) const;
    bool field(int index, const char*& data, unsigned long& length, bool& isNull) const;
    bool loadRow();

    Handle m_result = 0; // a MYSQL_RES*
    void* m_row = nullptr;
    unsigned long* m_lengths = nullptr;
};

} // namespace db
