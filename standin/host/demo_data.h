#pragma once
// The demo database: the schema from standin/schema and, on first use, a
// company's worth of departments, employees, categories, logs and comments.
#include <cstdint>
#include <string>
#include <vector>

namespace demo {

struct Employee {
    const char* number;
    const char* name;
    const char* department;
};

// The demo employees, in the order the portal offers them.
const std::vector<Employee>& employees();

// Runs the statements of a UTF-8 SQL file (statements end with ";" at a line
// end). False with `error` set on the first failure.
bool loadSqlFile(intptr_t mysql, const std::string& path, std::string& error);

// Creates the tables when missing, adds the indexes a database lacks, and
// fills the demo data when `rz` is empty.
bool prepareDatabase(intptr_t mysql, const std::string& schemaDir, std::string& error);

} // namespace demo
