/*
 * Builds a programme picker: a modal dialog lists each programme with its series, duration, latest
 * broadcast date and broadcast count. The user can sort by clicking a column title, narrow the
 * rows by typing, and get back the chosen identifiers as a comma-separated list. SelectPrograms
 * sets the order of calls: bind the query and transaction to the module's database, compact the
 * count rows when the schema has them, set the sort key, open the list, then show the dialog. Each
 * re-sort goes back through RefreshProgramList, which rebuilds the SQL from the sort key and
 * applies the current search as a row filter on the query.
 */
#include "catalogue/ProgramFilter.h"

#include "catalogue/RowColours.h"
#include "data/ShowCounts.h"
#include "data/mData.h"
#include "db/DataSource.h"
#include "db/IBQuery.h"
#include "db/IBTransaction.h"
#include "platform/Cp1251.h"
#include "platform/Dialogs.h"
#include "platform/QtText.h"
#include "support/grid/RecordGrid.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

// A scalar subquery over the programme's delta rows. nullif turns a sum of zero into NULL, as an
// empty set of rows already is, so a programme with no broadcasts shows an empty count.
std::string ShowCount(const std::string& id) {
    return "(select nullif(sum(c.ncount), 0) from program_show_count c where c.nprogram_id = " +
           id + ")";
}

// A whole-word, case-sensitive test: the key is split at spaces and commas, so "SHOW_CNT desc"
// mentions SHOW_CNT but "SNAME" does not mention "NAME". The appended space flushes the last word.
bool Mentions(const std::string& sortKey, const std::string& column) {
    std::string word;
    for (const char c : sortKey + " ") {
        if (c == ' ' || c == ',') {
            if (word == column) return true;
            word.clear();
        } else {
            word += c;
        }
    }
    return false;
}

// Only the identifier and what the key names are sorted, narrow records the server sorts
// quickly; the rest of each row is read by the identifier as the grid fetches it, and a count
// or date the key does not name is worked out for fetched rows alone.
std::vector<std::string> KeptCountsSql(const std::string& sortKey) {
    const bool byDate = Mentions(sortKey, "LAST_SHOW_DATE");
    const bool byCount = Mentions(sortKey, "SHOW_CNT");
    std::string sorted = "p.nid NPROGRAM_ID";
    // Plain columns enter the inner select only when the key names them, so its order by can refer
    // to them.
    for (const char* column : {"SSERIES_NAME", "FDURATION", "SNAME"})
        if (Mentions(sortKey, column)) sorted += std::string(", p.") + column;
    if (byDate) sorted += ", " + KeptLastDateSql("p.nid") + " LAST_SHOW_DATE";
    if (byCount) sorted += ", " + ShowCount("p.nid") + " SHOW_CNT";
    // The outer select reads each sorted identifier's row again from program_description. A
    // derived column comes from s when the key sorts on it and is computed for d otherwise. For
    // the key "SHOW_CNT desc", the inner select holds p.nid and SHOW_CNT, and LAST_SHOW_DATE is
    // worked out only for d.
    return {"select d.nid NPROGRAM_ID, d.sseries_name, d.fduration, d.sname,",
            "    " + (byDate ? std::string("s.LAST_SHOW_DATE") : KeptLastDateSql("d.nid")) +
                " LAST_SHOW_DATE,",
            "    " + (byCount ? std::string("s.SHOW_CNT") : ShowCount("d.nid")) + " SHOW_CNT",
            "from (select " + sorted + " from program_description p order by " + sortKey + ") s",
            "join program_description d on d.nid = s.NPROGRAM_ID"};
}

} // namespace

// Without kept counts, the broadcast history is aggregated per programme; the left join gives a
// programme never broadcast a NULL date and count.
std::vector<std::string> ProgramListSql(bool showCounts, const std::string& sortKey) {
    if (showCounts) return KeptCountsSql(sortKey);
    return {"select d.nid NPROGRAM_ID,d.sseries_name,d.fduration, d.sname, tl.LAST_SHOW_DATE, "
            "tl.show_cnt from program_description d",
            "left join",
            "    (select tl1.nprogram_id, max(tl1.dstart_date) LAST_SHOW_DATE, count(*) SHOW_CNT "
            "from program_timeline tl1",
            "    group by 1) TL ON tl.nprogram_id = d.nid", "order by " + sortKey};
}

TfrmProgramFilter::TfrmProgramFilter(QWidget* parent) : QDialog(parent) {
    CreateForm();
}

TfrmProgramFilter::~TfrmProgramFilter() = default;

// Resetting the cached probe makes ShowCounts ask the newly bound database.
void TfrmProgramFilter::BindDataModule(TmodData& data) {
    trPrograms->SetDefaultDatabase(data.IBDatabase.get());
    qryPrograms->SetDatabase(data.IBDatabase.get());
    showCounts_.reset();
}

// The schema is probed once per binding, and the answer is cached in showCounts_.
bool TfrmProgramFilter::ShowCounts() {
    if (!showCounts_) showCounts_ = HasShowCounts(*qryPrograms->Database());
    return *showCounts_;
}

// Returns "-1" when the dialog is left without OK or with nothing selected. Compaction runs before
// the list first sums the delta rows.
std::string TfrmProgramFilter::SelectPrograms(TmodData& data) {
    std::string result = "-1";
    TfrmProgramFilter window;
    window.BindDataModule(data);
    if (window.ShowCounts()) CompactShowCounts(*data.IBDatabase);
    window.SetSortKey("NPROGRAM_ID");
    window.RefreshProgramList();
    if (AppDialogs().ShowModal(window) == mrOk) result = window.GetSelectedIds();
    return result;
}

void TfrmProgramFilter::RefreshProgramList() {
    search_.Forget();
    if (trPrograms->Active()) trPrograms->Commit();
    qryPrograms->SetSQL(ProgramListSql(ShowCounts(), sortKey_));
    qryPrograms->Open();
    // The current search is applied to the newly opened rows.
    ApplyFilter();
}

// Moves the query's cursor to each selected bookmark to read its identifier. With ids 3 and 7
// selected the result is "3, 7"; with none it stays "-1".
std::string TfrmProgramFilter::GetSelectedIds() {
    std::string result = "-1";
    const TBookmarkList& selected = grdPrograms->SelectedBookmarks();
    for (int i = 0; i < selected.Count(); ++i) {
        qryPrograms->SetBookmark(selected.Item(i));
        const std::string id = qryPrograms->Field("NPROGRAM_ID").AsString();
        result = result == "-1" ? id : result + ", " + id;
    }
    return result;
}

// A second click on the same column sorts it descending. A third click finds "X desc" unlike "X"
// and sorts ascending again. Upper-casing matches the aliases Mentions looks for.
void TfrmProgramFilter::grdProgramsTitleClick(TColumn& column) {
    const std::string key = AnsiUpperCase(column.FieldName());
    sortKey_ = sortKey_ == key ? key + " desc" : key;
    RefreshProgramList();
}

void TfrmProgramFilter::grdProgramsDblClick() {
    done(mrOk);
}

void TfrmProgramFilter::btnSelectClick() {
    done(mrOk);
}

void TfrmProgramFilter::btnCancelClick() {
    close();
}

// Under a filter, record numbers count only shown rows, so the parity stripes keep alternating.
void TfrmProgramFilter::grdProgramsDrawColumnCell(const TRect& rect, int dataCol, TColumn& column,
                                                  unsigned state) {
    PaintParityCell(*grdPrograms, qryPrograms->RecordNumber(), rect, dataCol, column, state);
}

// A typed character Windows-1251 lacks is in no programme's text.
void TfrmProgramFilter::edtFilterChange() {
    const QString typed = edtFilter->text();
    const std::string text = FromQString(typed);
    // A round trip that changes the text marks a character with no single-byte form, so the search
    // is given nullopt instead of the altered text.
    search_.SetText(ToQString(text) == typed ? std::optional(text) : std::nullopt);
    ApplyFilter();
}

void TfrmProgramFilter::edtFilterKeyDown(int& key) {
    if (key != Qt::Key_Escape) return;
    edtFilter->clear();
    // Zeroing the key marks the press as handled.
    key = 0;
}

void TfrmProgramFilter::FocusFilter() {
    edtFilter->setFocus(Qt::ShortcutFocusReason);
    edtFilter->selectAll();
}

// Only key presses on the filter box are looked at. Returning true when the handler zeroed the key
// keeps Escape from going on past the box.
bool TfrmProgramFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != edtFilter || event->type() != QEvent::KeyPress) return false;
    int key = static_cast<QKeyEvent*>(event)->key();
    edtFilterKeyDown(key);
    return key == 0;
}

void TfrmProgramFilter::ApplyFilter() {
    if (!qryPrograms->Active()) return;
    if (search_.Empty()) {
        if (qryPrograms->Filtered()) qryPrograms->SetRowFilter({});
        return;
    }
    const ProgramSearch::Columns columns = SearchColumns();
    // This runs while the old filter still shows every selected row; SetBookmark raises "Record
    // not found" on a hidden row, so hidden selections would stop GetSelectedIds.
    DeselectRejected(columns);
    // Each row is judged while the query's fields read that row.
    qryPrograms->SetRowFilter(
        [this, columns](int row) { return search_.RowMatches(row, columns); });
}

ProgramSearch::Columns TfrmProgramFilter::SearchColumns() const {
    return {&qryPrograms->Field("NPROGRAM_ID"), &qryPrograms->Field("SSERIES_NAME"),
            &qryPrograms->Field("SNAME")};
}

void TfrmProgramFilter::DeselectRejected(const ProgramSearch::Columns& columns) {
    TBookmarkList& selected = grdPrograms->SelectedBookmarks();
    // Walking from the last index keeps the indices yet to visit valid, should deselecting remove
    // an item.
    for (int i = selected.Count(); i-- > 0;) {
        qryPrograms->SetBookmark(selected.Item(i));
        if (!search_.Matches(columns)) selected.SetCurrentRowSelected(false);
    }
}
