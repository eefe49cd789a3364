/*
 * Runs the history generator as a shell command in a fresh temporary folder for each test. It then
 * checks the result by querying the new database through isql on a separate connection, or checks
 * how the generator refuses to run. The fixture creates and removes the folder. Make builds the
 * command line, discards standard output, and captures standard error in a file that it reads back
 * and deletes, so the generated files are all that stays in the folder. Tables of cases pair each
 * query or bad invocation with its expected text, and a small tmpfs mount plays the part of a
 * nearly full disk.
 */
#include "support/Command.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <map>
#include <sstream>
#include <sys/mount.h>

namespace fs = std::filesystem;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

namespace {

// exitCode stays -1 unless Make copies the command's code into it; errors holds everything the
// program wrote to standard error.
struct Outcome {
    int exitCode = -1;
    std::string errors;
};

// Returns the whole file as bytes. A file that cannot be opened yields no characters, so the
// result is an empty string.
std::string Read(const fs::path& file) {
    std::ostringstream text;
    text << std::ifstream(file, std::ios::binary).rdbuf();
    return text.str();
}

// Collects bare file names, not paths, in the iterator's unspecified order. Callers only compare
// against one name or against emptiness, so the order does not matter.
std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// A folder of its own for each test, the generator run into it.
class MakeHistory : public testing::Test {
protected:
    // mkdtemp replaces the trailing XXXXXX in place, which is why the pattern is a mutable string
    // that is then kept as the folder. On failure the throw inside the conditional ends
    // construction, so the destructor never runs for a folder that was never made.
    MakeHistory() {
        std::string pattern = (fs::temp_directory_path() / "skedora-history-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data()) ? pattern : throw std::runtime_error("no temp folder");
    }
    // The error_code overload keeps a failed removal from throwing out of a destructor.
    ~MakeHistory() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // `prefix` goes before the program, inside the shell: a limit, for instance.
    Outcome Make(const std::string& arguments, const std::string& prefix = {}) const {
        // Standard error goes to a file inside the test's folder, so Make deletes it before
        // returning; otherwise the tests that list the folder would see it.
        const fs::path errors = folder_ / "errors.txt";
        // The arguments reach the shell as written and are split there on blanks. The prefix runs
        // first in the same shell, so a trap or an exec'd limit applies to the generator itself.
        const CommandResult result =
            RunCommand(prefix + " " + SKEDORA_MAKE_HISTORY + " " + arguments + " >/dev/null 2>'" +
                       errors.string() + "'");
        // The errors file is read before it is removed; if the shell never created it, Read gives
        // an empty string.
        Outcome run{.exitCode = result.exitCode, .errors = Read(errors)};
        fs::remove(errors);
        return run;
    }
    // Only joins a name to the folder; nothing is created.
    std::string File(const std::string& name) const { return (folder_ / name).string(); }

    fs::path folder_;
};

// isql's output on a connection of its own, every run of blanks made one space.
std::string Isql(const std::string& database, const std::string& sql, const fs::path& folder) {
    // The script lives in the test folder and is removed after every run, before any failure is
    // thrown.
    const fs::path script = folder / "query.sql";
    // SET HEADING OFF drops the column titles so only values remain. The caller's SQL must end
    // each statement with a semicolon, which the tests append.
    std::ofstream(script) << "SET HEADING OFF;\n" << sql << "\n";
    // Standard error is merged into the output so that a thrown failure carries the tool's own
    // complaint.
    const CommandResult result =
        RunCommand("isql-fb -q -b -ch UTF8 -user SYSDBA -password masterkey '" + database +
                   "' -i '" + script.string() + "' 2>&1");
    fs::remove(script);
    if (result.exitCode != 0) throw std::runtime_error("isql-fb failed: " + result.output);
    // Splitting on whitespace and rejoining with single spaces makes column padding and line
    // breaks irrelevant. A row of count, minimum and maximum reads as three words, as in "4 301
    // 304".
    std::istringstream words(result.output);
    std::string text;
    for (std::string word; words >> word;)
        text += (text.empty() ? "" : " ") + word;
    return text;
}

// 91 dates, 2026-10-02 to 2026-12-31, the first 30 without end dates; orphans on the dates of
// index 0, 30, 60 and 90.
constexpr const char* kTinyHistory =
    "--years 0.25 --programmes 300 --seed 7 --end 2026-12-31 --null-end-before 2026-11-01";

// what labels a failing expectation, select is sent with a semicolon appended, and expected is the
// space-collapsed output.
struct Check {
    const char* what;
    const char* select;
    const char* expected;
};

// Each expected text follows from kTinyHistory. With 300 programmes, orphan identifiers start just
// past the catalogue, so the four orphans are 301 to 304. The 91 days split into 30 without end
// dates and 61 with them, which gives "61 61". End minus start is only ever 0 or 1, which gives "2
// 0 1".
const Check kChecks[] = {
    {"catalogue", "SELECT COUNT(*) FROM PROGRAM_DESCRIPTION", "300"},
    {"saved days", "SELECT COUNT(*), MIN(DDATE), MAX(DDATE) FROM SCHEDULE_DAY",
     "91 2026-10-02 2026-12-31"},
    {"each day saved once the day before",
     "SELECT COUNT(*) FROM SCHEDULE_DAY WHERE NVERSION <> 1 OR TSAVED >= DDATE OR "
     "TSAVED < DDATE - 1",
     "0"},
    {"broadcasts only on saved days",
     "SELECT COUNT(*) FROM PROGRAM_TIMELINE T WHERE NOT EXISTS (SELECT 1 FROM SCHEDULE_DAY D "
     "WHERE D.DDATE = T.DSTART_DATE)",
     "0"},
    {"orphans: count, lowest and highest id",
     "SELECT COUNT(*), MIN(NPROGRAM_ID), MAX(NPROGRAM_ID) FROM PROGRAM_TIMELINE T WHERE NOT "
     "EXISTS (SELECT 1 FROM PROGRAM_DESCRIPTION P WHERE P.NID = T.NPROGRAM_ID)",
     "4 301 304"},
    {"end dates null exactly before the cut",
     "SELECT COUNT(*) FROM PROGRAM_TIMELINE WHERE (DEND_DATE IS NULL AND DSTART_DATE >= "
     "'2026-11-01') OR (DEND_DATE IS NOT NULL AND DSTART_DATE < '2026-11-01')",
     "0"},
    {"some end dates null", "SELECT SIGN(COUNT(*)) FROM PROGRAM_TIMELINE WHERE DEND_DATE IS NULL",
     "1"},
    {"positions: how many, lowest, highest",
     "SELECT COUNT(DISTINCT DEND_DATE - DSTART_DATE), MIN(DEND_DATE - DSTART_DATE), "
     "MAX(DEND_DATE - DSTART_DATE) FROM PROGRAM_TIMELINE",
     "2 0 1"},
    {"dates with end dates, of them with 40 to 60 in position 0",
     "SELECT COUNT(*), SUM(IIF(N BETWEEN 40 AND 60, 1, 0)) FROM (SELECT COUNT(*) N FROM "
     "PROGRAM_TIMELINE WHERE DEND_DATE = DSTART_DATE GROUP BY DSTART_DATE)",
     "61 61"},
    {"each broadcast but a position's first starts where another ends",
     "SELECT COUNT(*) FROM PROGRAM_TIMELINE T WHERE T.DEND_DATE IS NOT NULL AND T.TSTART_TIME > "
     "(SELECT MIN(F.TSTART_TIME) FROM PROGRAM_TIMELINE F WHERE F.DSTART_DATE = T.DSTART_DATE AND "
     "F.DEND_DATE = T.DEND_DATE) AND NOT EXISTS (SELECT 1 FROM PROGRAM_TIMELINE P WHERE "
     "P.DSTART_DATE = T.DSTART_DATE AND P.DEND_DATE = T.DEND_DATE AND P.TEND_TIME = "
     "T.TSTART_TIME)",
     "0"},
    {"running time from start to end, as the programme's",
     "SELECT COUNT(*) FROM PROGRAM_TIMELINE T JOIN PROGRAM_DESCRIPTION P ON P.NID = "
     "T.NPROGRAM_ID WHERE T.TDURATION <> P.FDURATION OR T.TSTART_TIME + DATEDIFF(SECOND FROM "
     "TIME '00:00' TO T.TDURATION) <> T.TEND_TIME",
     "0"},
    {"Cyrillic titles and languages",
     "SELECT SIGN(COUNT(*)) FROM PROGRAM_DESCRIPTION WHERE SNAME STARTING WITH 'Епизод' UNION "
     "ALL SELECT SIGN(COUNT(*)) FROM PROGRAM_DESCRIPTION WHERE SLANGUAGE = 'Български'",
     "1 1"},
    {"indexes active again",
     "SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$RELATION_NAME = 'PROGRAM_TIMELINE' AND "
     "RDB$INDEX_INACTIVE = 1",
     "0"},
    {"one count row per programme, summing to its broadcasts, with its last date",
     "SELECT COUNT(*) FROM (SELECT NPROGRAM_ID, COUNT(*) N, MAX(DSTART_DATE) D FROM "
     "PROGRAM_TIMELINE GROUP BY 1) T FULL JOIN (SELECT NPROGRAM_ID, COUNT(*) R, SUM(NCOUNT) N, "
     "MAX(DLAST_DATE) D FROM PROGRAM_SHOW_COUNT GROUP BY 1) C ON C.NPROGRAM_ID IS NOT DISTINCT "
     "FROM T.NPROGRAM_ID WHERE C.R IS DISTINCT FROM 1 OR C.N IS DISTINCT FROM T.N OR C.D IS "
     "DISTINCT FROM T.D",
     "0"},
    {"forced writes on again", "SELECT MON$FORCED_WRITES FROM MON$DATABASE", "1"},
};

// Every check runs even after one fails, and each failure names its check; only a failed
// generation stops the test.
TEST_F(MakeHistory, MakesWhatItSaysOnAFreshConnection) {
    const Outcome run = Make(File("tiny.fdb") + " " + kTinyHistory);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    for (const Check& check : kChecks)
        EXPECT_EQ(Isql(File("tiny.fdb"), std::string(check.select) + ";", folder_), check.expected)
            << check.what;
}

// Two runs with seed 3 must dump identical text and seed 4 must differ. Files are named seed0 to
// seed2 from the number of dumps made so far, so no run reuses a file.
TEST_F(MakeHistory, TheSameSeedMakesTheSameRowsAndAnotherSeedOthers) {
    const std::string dump =
        "SELECT * FROM PROGRAM_TIMELINE ORDER BY DSTART_DATE, DEND_DATE, TSTART_TIME;\n"
        "SELECT NID, SNAME, SFILE_NAME, SDESCRIPTION, SSERIES_NAME, FDURATION, SLANGUAGE, "
        "CAST(SNOTE AS VARCHAR(200)) FROM PROGRAM_DESCRIPTION ORDER BY NID;\n"
        "SELECT * FROM SCHEDULE_DAY ORDER BY DDATE;";
    std::vector<std::string> dumps;
    for (const char* seed : {"3", "3", "4"}) {
        const std::string file = File(std::string("seed") + std::to_string(dumps.size()) + ".fdb");
        ASSERT_EQ(Make(file + " --years 0.02 --programmes 100 --seed " + seed).exitCode, 0);
        dumps.push_back(Isql(file, dump, folder_));
    }
    // std::mismatch over both full ranges stops at the first differing character or at the end of
    // the shorter dump. Both iterators standing at their ends means the dumps are equal.
    const auto [first, second] =
        std::mismatch(dumps[0].begin(), dumps[0].end(), dumps[1].begin(), dumps[1].end());
    EXPECT_TRUE(first == dumps[0].end() && second == dumps[1].end())
        << "first difference: " << std::string(first, std::min(first + 80, dumps[0].end()));
    EXPECT_NE(dumps[0], dumps[2]);
}

// prefix runs in the shell before the program. The cases use exitCode 2 for usage errors and 1 for
// the other refusals. message must appear somewhere in standard error.
struct Refusal {
    const char* what;
    const char* prefix;
    const char* arguments;
    int exitCode;
    const char* message;
};

// An existing output, usage errors, and the engine's write failing on the way: a limit on the
// size of the files the process writes (SIGXFSZ ignored, so the write fails instead) lets the
// empty database be made, not the filled one.
const Refusal kRefusals[] = {
    {"existing output", "", "kept.fdb --years 1 --programmes 100", 1, "exists already"},
    {"no catalogue size", "", "new.fdb --years 1", 2, "usage: make_history"},
    {"no such date", "", "new.fdb --years 1 --programmes 100 --end 2026-02-30", 2,
     "--end wants a date"},
    {"engine's write fails", "trap '' XFSZ; exec prlimit --fsize=3000000",
     "new.fdb --years 1 --programmes 2000", 1, "File too large"},
};

// kept.fdb is written first so the existing-output case has something to refuse. Each case must
// leave it as the only entry, which shows that no new database and no errors file remain.
TEST_F(MakeHistory, RefusesWithOneLineAndLeavesNoHalfMadeFile) {
    std::ofstream(File("kept.fdb")) << "an earlier database";
    for (const Refusal& refusal : kRefusals) {
        std::string arguments = refusal.arguments;
        // Only the first word, the output path, gets the folder prefix; the remaining arguments
        // follow unchanged.
        arguments.insert(0, folder_.string() + "/");
        const Outcome run = Make(arguments, refusal.prefix);
        EXPECT_EQ(run.exitCode, refusal.exitCode) << refusal.what;
        EXPECT_THAT(run.errors, StartsWith("make_history: ")) << refusal.what;
        EXPECT_THAT(run.errors, HasSubstr(refusal.message)) << refusal.what;
        // Refusals with exit code 1 must be exactly one line, so the first newline is the last
        // character. Usage errors may print more.
        if (refusal.exitCode == 1) {
            EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << refusal.what;
        }
        EXPECT_THAT(Entries(folder_), testing::ElementsAre("kept.fdb")) << refusal.what;
    }
    // The existing file's bytes must survive every refusal untouched.
    EXPECT_EQ(Read(File("kept.fdb")), "an earlier database");
}

// A small tmpfs over a folder of the test's own; unmounted when it goes.
class SmallDisk {
public:
    // create_directory leaves an existing folder alone. mount needs privileges, so success is
    // recorded in mounted_ rather than thrown, and the test skips when it is false. size=4m is
    // what makes the generator report 4.0 MB free.
    explicit SmallDisk(const fs::path& folder) : folder_(folder) {
        fs::create_directory(folder);
        mounted_ = ::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                           "size=4m,mode=0755") == 0;
    }
    // The disk is a local of the test body, so it is unmounted before the fixture's destructor
    // removes the folder. MNT_DETACH lets the unmount go ahead even while something still uses the
    // mount.
    ~SmallDisk() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    // Copying is deleted so that exactly one owner unmounts.
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool Mounted() const { return mounted_; }

private:
    fs::path folder_;
    bool mounted_ = false;
};

TEST_F(MakeHistory, ASizeTheDiskCannotHoldIsRefusedBeforeStarting) {
    const SmallDisk disk(folder_ / "small");
    if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a small tmpfs: " << std::strerror(errno);
    // Ten years over 20000 programmes is far more than 4 MB, and the refusal must come before any
    // file is created, so the small folder stays empty.
    const Outcome run = Make(File("small/big.fdb") + " --years 10 --programmes 20000");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.errors,
                StartsWith("make_history: " + File("small/big.fdb") + " would take about "));
    EXPECT_THAT(run.errors, EndsWith(" has 4.0 MB free\n"));
    EXPECT_THAT(Entries(folder_ / "small"), IsEmpty());
}

} // namespace
