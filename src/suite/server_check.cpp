/*
 * Fetches four texts from the server in one row and leaves the verdict on them to
 * db::rememberServer.
 */
#include "suite/server_check.h"

#include "db/server_texts.h"
#include "suite/execution.h"

namespace suite {

bool learnServer(SuiteServices& suite, Handle mysql, std::string& problem) {
    problem.clear();
    std::string texts[4];
    {
        db::RecordSet rs = queryBySuite(suite, mysql, db::kServerTextsQuery);
        if (!rs || rs.rowCount() < 1 || rs.columnCount() < 4)
            return true;
        for (int i = 0; i < 4; ++i)
            if (!rs.read(i, texts[i]))
                return true;
    }
    // Reached with four texts read; a partly read row is not passed on.
    return db::rememberServer(mysql, texts[0], texts[1], texts[2], texts[3], problem);
}

} // namespace suite
