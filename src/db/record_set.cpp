/*
 * Walks a stored client result row by row and hands out its fields as UTF-8 text, integers or raw
 * bytes. A set gets its result from take() or adopt() and owns it until release() frees it or
 * detach() gives it away. The constructor loads the first row, so reads work at once and the first
 * next() moves to the second row. Reads go through field(), which tells an absent column (false)
 * from a NULL or a missing row (true, with an empty value or 0). The row and length pointers refer
 * to memory of the result and must change together with it.
 */
#include "db/record_set.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

#include "base/text.h"
#include "db/client.h"

namespace db {
namespace {

MYSQL_RES* asResult(Handle result) {
    return reinterpret_cast<MYSQL_RES*>(result);
}

// Only called with a result in hand, which the client functions produced.
const ClientApi& client() {
    return *clientApi();
}

constexpr unsigned int kBinaryCharset = 63;

enum class FieldText { Bytes, Utf8, Gbk };

// What a text read makes of a field: bytes of the binary character set
// stay as they are; every other non-UTF-8 set is the suite's GBK.
FieldText fieldText(const MYSQL_FIELD& f) {
    if (f.charsetnr == kBinaryCharset)
        return FieldText::Bytes;
    return charsetNumberIsUtf8(f.charsetnr) ? FieldText::Utf8 : FieldText::Gbk;
}

// The listed types can hold text or raw bytes; a type not listed counts as a number or date.
bool isNumberOrDate(enum_field_types t) {
    switch (t) {
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_STRING:
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_VARCHAR:
    case MYSQL_TYPE_GEOMETRY:
    case MYSQL_TYPE_BIT:
        return false;
    default:
        return true;
    }
}

// Integers as the server writes them; a decimal is cut at its point and a
// text without a number reads as 0, as the database's own conversion does.
int64_t parseInteger(std::string_view text) {
    std::string t = base::trim(text);
    const char* begin = t.data();
    const char* end = t.data() + t.size();
    // std::from_chars accepts a minus sign but no plus, so "+5" would fail without this step.
    if (begin != end && *begin == '+')
        ++begin;
    int64_t v = 0;
    auto [ptr, ec] = std::from_chars(begin, end, v);
    // Parsing stops at the first character that is no digit, so "12.75" and "12abc" both give 12.
    if (ec == std::errc())
        return v;
    // Too many digits saturate by sign: "99999999999999999999" gives the largest int64_t.
    if (ec == std::errc::result_out_of_range)
        return (begin != end && *begin == '-') ? std::numeric_limits<int64_t>::min()
                                               : std::numeric_limits<int64_t>::max();
    // Reached when no integer starts the text: ".5" is cut to 0, and "abc" or an empty text gives
    // 0.
    return static_cast<int64_t>(base::leadingNumber(t));
}

} // namespace

RecordSet::RecordSet(Handle result, NameText names) : m_result(result), m_nameText(names) {
    loadRow();
}

RecordSet::~RecordSet() {
    release();
}

RecordSet::RecordSet(RecordSet&& other) noexcept
    : m_result(other.m_result), m_row(other.m_row), m_lengths(other.m_lengths), m_nameText(other.m_nameText),
      m_names(std::move(other.m_names)) {
    // The source must let go of the result, or its destructor would free it a second time. The
    // copied row pointers stay valid because the result itself has not moved.
    other.m_result = 0;
    other.m_row = nullptr;
    other.m_lengths = nullptr;
}

RecordSet& RecordSet::operator=(RecordSet&& other) noexcept {
    if (this != &other) {
        // The old result is freed before its handle is overwritten; the self-assignment test above
        // keeps this from freeing the very result being assigned.
        release();
        m_result = other.m_result;
        m_row = other.m_row;
        m_lengths = other.m_lengths;
        m_nameText = other.m_nameText;
        m_names = std::move(other.m_names);
        other.m_result = 0;
        other.m_row = nullptr;
        other.m_lengths = nullptr;
    }
    return *this;
}

RecordSet RecordSet::take(Handle mysql) {
    if (!mysql)
        return {};
    const ClientApi* api = clientApi();
    if (!api)
        return {};
    MYSQL* m = reinterpret_cast<MYSQL*>(mysql);
    // Nothing pending (a statement without rows, or rows already taken):
    // storing answers null and leaves the connection's error as it was.
    if (api->mysql_field_count(m) == 0)
        return {};
    // Storing brings all rows to the client, which is what lets rowCount() give the full count and
    // detach() go back to the first row. A null here, as after a failed transfer, becomes an empty
    // set.
    MYSQL_RES* r = api->mysql_store_result(m);
    NameText names = connectionIsUtf8(mysql) ? NameText::Utf8 : NameText::Gbk;
    return r ? RecordSet(reinterpret_cast<Handle>(r), names) : RecordSet();
}

// A handed-over result does not say which connection it came from; its
// column names are read as UTF-8 when they are valid UTF-8, else as GBK.
RecordSet RecordSet::adopt(Handle recordSet) {
    return recordSet > 0 && clientApi() ? RecordSet(recordSet, NameText::Guess) : RecordSet();
}

int64_t RecordSet::rowCount() const {
    if (!m_result)
        return 0;
    return static_cast<int64_t>(client().mysql_num_rows(asResult(m_result)));
}

int RecordSet::columnCount() const {
    return m_result ? static_cast<int>(client().mysql_num_fields(asResult(m_result))) : 0;
}

std::string RecordSet::columnName(int index) const {
    if (index < 0 || index >= columnCount())
        return {};
    // Names are decoded once, on first request, and kept for as long as the result is held.
    // columnIndex() relies on this call filling the whole list.
    if (m_names.empty()) {
        const MYSQL_FIELD* fields = client().mysql_fetch_fields(asResult(m_result));
        int n = columnCount();
        m_names.reserve(n);
        for (int i = 0; i < n; ++i) {
            std::string_view name(fields[i].name, fields[i].name_length);
            bool utf8 = m_nameText == NameText::Utf8 || (m_nameText == NameText::Guess && base::isValidUtf8(name));
            m_names.push_back(utf8 ? std::string(name) : base::gbkToUtf8(name));
        }
    }
    return m_names[index];
}

bool RecordSet::isBytesColumn(int index) const {
    if (index < 0 || index >= columnCount())
        return false;
    const MYSQL_FIELD& f = client().mysql_fetch_fields(asResult(m_result))[index];
    // The server also reports the binary character set for numbers and dates, so the number alone
    // does not mark a column of bytes; the type has to agree.
    return f.charsetnr == kBinaryCharset && !isNumberOrDate(f.type);
}

int RecordSet::columnIndex(std::string_view column) const {
    if (!m_result)
        return -1;
    // Exact matches go first, so with columns "ID" and "id" a read of "id" gets the second. This
    // pass also fills m_names, which the next one reads directly.
    int n = columnCount();
    for (int i = 0; i < n; ++i)
        if (columnName(i) == column)
            return i;
    // The server matches names without regard to case; so does a read.
    for (int i = 0; i < n; ++i) {
        // "ID" matches "id" here. The casts matter because bytes of UTF-8 names can be negative as
        // char, which std::tolower does not allow.
        const std::string& name = m_names[i];
        if (name.size() == column.size() && std::equal(name.begin(), name.end(), column.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            }))
            return i;
    }
    return -1;
}

bool RecordSet::loadRow() {
    if (!m_result)
        return false;
    MYSQL_ROW row = client().mysql_fetch_row(asResult(m_result));
    m_row = row;
    // The lengths belong to the row just fetched, so they are asked for after each fetch. They are
    // needed because a value may contain NUL bytes.
    m_lengths = row ? client().mysql_fetch_lengths(asResult(m_result)) : nullptr;
    return row != nullptr;
}

bool RecordSet::field(int index, const char*& data, unsigned long& length, bool& isNull) const {
    if (!m_result || index < 0 || index >= columnCount())
        return false;
    // A read without a row succeeds as NULL, so true from a read does not prove that a row is
    // there; next() tells that.
    if (!m_row) { // no rows, or past the last one
        data = nullptr;
        length = 0;
        isNull = true;
        return true;
    }
    MYSQL_ROW row = static_cast<MYSQL_ROW>(m_row);
    data = row[index];
    length = m_lengths ? m_lengths[index] : 0;
    // An empty string has a non-null pointer and length 0, which keeps it apart from NULL until
    // the typed reads turn both into an empty value or 0.
    isNull = data == nullptr;
    return true;
}

bool RecordSet::read(int index, std::string& text) const {
    const char* data = nullptr;
    unsigned long length = 0;
    bool isNull = false;
    if (!field(index, data, length, isNull))
        return false;
    if (isNull) {
        text.clear();
        return true;
    }
    std::string_view bytes(data, length);
    const MYSQL_FIELD& f = client().mysql_fetch_fields(asResult(m_result))[index];
    // Numbers and dates carry the binary character set and are copied as the server wrote them;
    // only the GBK case is converted.
    switch (fieldText(f)) {
    case FieldText::Bytes:
    case FieldText::Utf8:
        text.assign(bytes);
        break;
    case FieldText::Gbk:
        text = base::gbkToUtf8(bytes);
        break;
    }
    return true;
}

bool RecordSet::read(std::string_view column, std::string& text) const {
    // An unknown column gives index -1, which field() refuses: the read returns false and leaves
    // the target as it was. The other reads by name work the same way.
    return read(columnIndex(column), text);
}

bool RecordSet::read(int index, int64_t& value) const {
    const char* data = nullptr;
    unsigned long length = 0;
    bool isNull = false;
    if (!field(index, data, length, isNull))
        return false;
    value = isNull ? 0 : parseInteger(std::string_view(data, length));
    return true;
}

bool RecordSet::read(std::string_view column, int64_t& value) const {
    return read(columnIndex(column), value);
}

bool RecordSet::read(int index, int32_t& value) const {
    int64_t wide = 0;
    if (!read(index, wide))
        return false;
    // Values beyond 32 bits saturate instead of wrapping: 3000000000 is read as 2147483647.
    if (wide > std::numeric_limits<int32_t>::max())
        value = std::numeric_limits<int32_t>::max();
    else if (wide < std::numeric_limits<int32_t>::min())
        value = std::numeric_limits<int32_t>::min();
    else
        value = static_cast<int32_t>(wide);
    return true;
}

bool RecordSet::read(std::string_view column, int32_t& value) const {
    return read(columnIndex(column), value);
}

// No character set is applied, so even a GBK column comes out with its original bytes.
bool RecordSet::readBytes(int index, std::string& bytes) const {
    const char* data = nullptr;
    unsigned long length = 0;
    bool isNull = false;
    if (!field(index, data, length, isNull))
        return false;
    if (isNull)
        bytes.clear();
    else
        bytes.assign(data, length);
    return true;
}

bool RecordSet::readBytes(std::string_view column, std::string& bytes) const {
    return readBytes(columnIndex(column), bytes);
}

bool RecordSet::next() {
    return loadRow();
}

Handle RecordSet::detach() {
    // Nothing is freed: ownership leaves with the handle, and this set is then empty. Detaching an
    // empty set returns 0.
    Handle h = m_result;
    // The new owner starts on the first row again.
    if (h)
        client().mysql_data_seek(asResult(h), 0);
    m_names.clear();
    m_result = 0;
    m_row = nullptr;
    m_lengths = nullptr;
    return h;
}

void RecordSet::release() {
    if (m_result)
        client().mysql_free_result(asResult(m_result));
    // The cached names describe the freed result and must go with it. Clearing the handle makes a
    // further release() do nothing.
    m_names.clear();
    m_result = 0;
    m_row = nullptr;
    m_lengths = nullptr;
}

RecordSet queryDirect(Handle mysql, const std::string& statement) {
    // A failed statement and one without rows both give an empty set; the connection's last error
    // tells them apart.
    if (!execute(mysql, statement))
        return {};
    return RecordSet::take(mysql);
}

} // namespace db
