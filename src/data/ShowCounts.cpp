#include "data/ShowCounts.h"

#include "db/IBDatabase.h"
#include "db/IBErrors.h"
#include "db/IBSQL.h"
#include "db/IBTransaction.h"

namespace {

// Only rows of the transaction's snapshot are summed and deleted, so saves committing meanwhile
// keep their rows; saves only insert, so they never wait on this. The date is the one the list
// takes (KeptLastDateSql), worked out step by step: the engine keeps the value of a subquery on
// a variable alone from one pass of the loop to the next.
const char* const kCompaction =
    "execute block as declare p integer; declare n integer; declare d date; "
    "declare gone date; begin "
    "for select nprogram_id, sum(ncount), max(iif(ncount > 0, dlast_date, null)), "
    "max(iif(ncount < 0, dlast_date, null)) from program_show_count group by 1 "
    "having count(*) > 1 into :p, :n, :d, :gone do begin "
    "if (gone >= d) then "
    "select max(dstart_date) from program_timeline where nprogram_id = :p into :d; "
    "delete from program_show_count where nprogram_id is not distinct from :p; "
    "insert into program_show_count (nprogram_id, ncount, dlast_date) values (:p, :n, :d); "
    "end end";

// As a dataset does before its statement: a connection lost earlier is made again.
void Connect(TIBDatabase& database) {
    if (!database.Connected()) database.SetConnected(true);
}

} // namespace

bool HasShowCounts(TIBDatabase& database) {
    Connect(database);
    TIBTransaction transaction;
    transaction.SetDefaultDatabase(&database);
    transaction.SetParams({"read", "read_committed", "rec_version", "nowait"});
    TIBSQL sql;
    sql.SetDatabase(&database);
    sql.SetTransaction(&transaction);
    sql.SetSQL({"select count(*) from rdb$relation_fields where rdb$relation_name = "
                "'PROGRAM_SHOW_COUNT' and rdb$field_name = 'DLAST_DATE'"});
    transaction.Start();
    sql.Execute();
    const bool found = sql.Field(0).AsString() != "0";
    sql.CloseRows();
    transaction.Commit();
    return found;
}

std::string KeptLastDateSql(const std::string& id) {
    const std::string added = "max(iif(c.ncount > 0, c.dlast_date, null))";
    return "(select case when max(iif(c.ncount < 0, c.dlast_date, null)) >= " + added +
           " then (select max(tl.dstart_date) from program_timeline tl where tl.nprogram_id = " +
           id + ") else " + added + " end from program_show_count c where c.nprogram_id = " + id +
           ")";
}

void CompactShowCounts(TIBDatabase& database) {
    Connect(database);
    TIBTransaction transaction;
    transaction.SetDefaultDatabase(&database);
    transaction.SetParams({"write", "concurrency", "nowait"});
    TIBSQL sql;
    sql.SetDatabase(&database);
    sql.SetTransaction(&transaction);
    sql.SetParamCheck(false);
    sql.SetSQL({kCompaction});
    transaction.Start();
    try {
        sql.Execute();
        transaction.Commit();
    } catch (const EIBError& error) {
        if (transaction.Active()) transaction.Finish(TARollback, true);
        if (!ConflictsWithAnotherTransaction(error)) throw;
    }
}
