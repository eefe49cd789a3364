#pragma once

class TIBDatabase;

#include <string>

// The broadcast counts and dates that the schema's triggers keep as rows of +1 and -1 per
// programme (PROGRAM_SHOW_COUNT). Databases made from an earlier schema have none.
bool HasShowCounts(TIBDatabase& database);

// The date of the latest broadcast of the programme the expression `id` names, as a scalar
// subquery over its rows of counts; the history is read only when a removed broadcast was as
// late as every added one.
std::string KeptLastDateSql(const std::string& id);

// Replaces each programme's delta rows by one row of their sum, in a transaction of its own; a
// compaction running at the same time wins and this one leaves the rows as they are.
void CompactShowCounts(TIBDatabase& database);
