// The program's tables, made once on an empty database whoever comes first.
#include "core/pgstore/pgschema.h"
#include "pgtestdata.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Two connections prepare the same empty database at the same time, and neither may fail because
// the other was creating the tables. A clash depends on timing, so it is tried five times, each on
// a new database.
TEST(SchemaTest, twoCountersStartingOnAnEmptyDatabaseBothFindTheTables)
{
    PrivatePgServer *server = PrivatePgServer::shared();
    if (!server)
        GTEST_SKIP() << kNoServerMessage;
    for (int round = 0; round < 5; ++round) {
        const std::string database = server->freshDatabase();
        SqlConnection first(database), second(database);
        std::string failures[2];
        // The error is caught inside the thread because an exception leaving a thread's function
        // ends the whole program. Each thread writes its own text, read only after both joins.
        auto prepare = [](SqlConnection &connection, std::string &failure) {
            try {
                PrepareSchema(connection);
            } catch (const EDatabaseError &error) {
                failure = error.what();
            }
        };
        // std::thread copies its arguments, so std::ref is needed to pass the connection and the
        // text themselves.
        std::thread one(prepare, std::ref(first), std::ref(failures[0]));
        std::thread other(prepare, std::ref(second), std::ref(failures[1]));
        one.join();
        other.join();
        EXPECT_EQ(failures[0], "") << "round " << round;
        EXPECT_EQ(failures[1], "") << "round " << round;
        EXPECT_EQ(FirstTableWithRows(first), "") << "the tables are there, empty";
    }
}

TEST(SchemaTest, aDatabaseWithSomeOfTheTablesIsNoShopDatabase)
{
    PrivatePgServer *server = PrivatePgServer::shared();
    if (!server)
        GTEST_SKIP() << kNoServerMessage;
    SqlConnection sql(server->freshDatabase());
    PrepareSchema(sql);
    // One table fewer leaves a partial schema. PrepareSchema has to refuse it and not fill in the
    // gap.
    sql.runScript("DROP TABLE imagenes");
    try {
        PrepareSchema(sql);
        ADD_FAILURE() << "a database missing a table was taken for the shop's";
    } catch (const EDatabaseError &error) {
        EXPECT_NE(std::string(error.what()).find("solo algunas de las tablas"), std::string::npos) << error.what();
    }
}

} // namespace
