/*
 * Drives the programme picker through its static SelectPrograms entry point, answering the modal
 * dialog with a script. Select registers a callback that shows the window, runs the test's actions
 * on it and returns the window's result; it then calls SelectPrograms, which returns the chosen
 * identifiers as text. Each test starts the catalogue fixture with seeded programmes and
 * broadcasts, acts through clicks, key events and typed characters, and checks the returned
 * identifiers, the list query's rows and sort key, the painted colours, or the filter field.
 * Column walks the list query and leaves it on its first row.
 */
#include "catalogue/ProgramFilter.h"

#include "catalogue/CatalogueFixture.h"
#include "catalogue/RowColours.h"
#include "data/mData.h"
#include "db/IBDatabase.h"
#include "db/IBQuery.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "support/RecordingCanvas.h"
#include "support/grid/RecordGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <map>

namespace {

// Four programmes inserted out of identifier order, plus broadcasts: 9 twice, 2 and 7 once, 5
// never. This gives the counts and the null last date that the list tests expect.
std::string FivePrograms() {
    return Programme(5, "Five") + Programme(9, "Nine") + Programme(2, "Two") +
           Programme(7, "Seven") + Broadcast(9, "2010-06-01") + Broadcast(9, "2010-06-17") +
           Broadcast(2, "2010-06-10") + Broadcast(7, "2010-05-01");
}

class ProgramFilter : public CatalogueFixture {
protected:
    // Opens the picker the way "Add Program(s)" does; act works on the shown window and
    // returns the window's own modal result.
    std::string Select(const std::function<void(TfrmProgramFilter&)>& act) {
        // Everything is captured by reference, so the callback must run before Select returns. act
        // runs inside it, so its expectations see the live window.
        dialogs_.AnswerWith([&](const DialogCall& call) {
            auto& window = static_cast<TfrmProgramFilter&>(*call.Window);
            ShowActive(window);
            act(window);
            return window.result();
        });
        // As the tests show, the result is identifiers joined by comma and space, or "-1" when
        // nothing is chosen.
        return TfrmProgramFilter::SelectPrograms(*data_);
    }
    // Reads one field from every row from first to end, then moves back to the first row, so
    // calling it changes the current record.
    static std::vector<std::string> Column(TfrmProgramFilter& window, const char* field) {
        std::vector<std::string> values;
        TIBQuery& query = *window.qryPrograms;
        for (query.First(); !query.AtEnd(); query.Next())
            values.push_back(query.Field(field).AsString());
        query.First();
        return values;
    }
};

// Ctrl+clicks on rows 1, 3 and 0 pick 5, 9 and 2. The result follows list position, not click
// order.
TEST_F(ProgramFilter, ChosenRowsComeBackInListOrderWhateverTheClickOrder) {
    Start(FivePrograms());
    const std::string ids = Select([](TfrmProgramFilter& window) {
        // Sorted by identifier: 2, 5, 7, 9.
        ClickRow(*window.grdPrograms, 1, Qt::ControlModifier);
        ClickRow(*window.grdPrograms, 3, Qt::ControlModifier);
        ClickRow(*window.grdPrograms, 0, Qt::ControlModifier);
        window.btnSelect->click();
    });
    EXPECT_EQ(ids, "2, 5, 9");
}

// Select with no selection, Cancel after a plain click, and closing the window all give "-1".
TEST_F(ProgramFilter, NothingChosenOrCancelledGivesMinusOne) {
    Start(FivePrograms());
    EXPECT_EQ(Select([](TfrmProgramFilter& window) { window.btnSelect->click(); }), "-1");
    EXPECT_EQ(Select([](TfrmProgramFilter& window) {
                  ClickRow(*window.grdPrograms, 1);
                  window.btnCancel->click();
              }),
              "-1");
    EXPECT_EQ(Select([](TfrmProgramFilter& window) {
                  ClickRow(*window.grdPrograms, 1);
                  window.close();
              }),
              "-1");
}

// The click and double-click land in the centre of one cell. The earlier Ctrl-selected row is
// dropped, so only the double-clicked row's identifier comes back.
TEST_F(ProgramFilter, DoubleClickChoosesTheClickedRowAlone) {
    Start(FivePrograms());
    const std::string ids = Select([](TfrmProgramFilter& window) {
        ClickRow(*window.grdPrograms, 0, Qt::ControlModifier);
        const TRect cell = window.grdPrograms->CellRect(1, 2);
        const QPoint at((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
        QTest::mouseClick(window.grdPrograms, Qt::LeftButton, {}, at);
        QTest::mouseDClick(window.grdPrograms, Qt::LeftButton, {}, at);
    });
    EXPECT_EQ(ids, "7");
}

// Title 4 cycles: the first click sorts ascending and clears the selection, the second appends
// desc, the third goes back to ascending. Title 2 then sorts by name.
TEST_F(ProgramFilter, TitleClicksSortAscendingThenDescendingAndDropTheSelection) {
    Start(FivePrograms());
    Select([](TfrmProgramFilter& window) {
        TRecordGrid& grid = *window.grdPrograms;
        ClickRow(grid, 1, Qt::ControlModifier);
        ClickTitle(grid, 4); // "Last broadcast date"
        EXPECT_EQ(window.SortKey(), "LAST_SHOW_DATE");
        EXPECT_EQ(grid.SelectedBookmarks().Count(), 0);
        ClickTitle(grid, 4);
        EXPECT_EQ(window.SortKey(), "LAST_SHOW_DATE desc");
        const std::vector<std::string> ids = Column(window, "NPROGRAM_ID");
        // Nulls stand where the server puts them; the broadcast ones run latest first.
        std::vector<std::string> broadcast;
        // Programme 5 has no broadcast, so its null date may come first or last. Removing it
        // leaves 9, 2 and 7 in falling last-broadcast order.
        for (const std::string& id : ids)
            if (id != "5") broadcast.push_back(id);
        EXPECT_EQ(broadcast, (std::vector<std::string>{"9", "2", "7"}));
        ClickTitle(grid, 4);
        EXPECT_EQ(window.SortKey(), "LAST_SHOW_DATE");
        ClickTitle(grid, 2);
        EXPECT_EQ(window.SortKey(), "SNAME");
        EXPECT_EQ(Column(window, "SNAME"),
                  (std::vector<std::string>{"Five", "Nine", "Seven", "Two"}));
    });
}

// A database made from the earlier schema has no counts of its own: the list aggregates the
// history instead.
TEST_F(ProgramFilter, ListShowsLastBroadcastAndCountOnlyForBroadcastProgrammes) {
    // Prepended to the seed script, so the count table and its trigger are gone before any
    // broadcast is inserted. The loop runs the current schema first, then the earlier one.
    const std::string earlierSchema = "DROP TRIGGER PROGRAM_TIMELINE_SHOW_COUNT;\n"
                                      "DROP TABLE PROGRAM_SHOW_COUNT;\n";
    for (const bool earlier : {false, true}) {
        SCOPED_TRACE(earlier ? "earlier schema" : "schema");
        // Dropping the data module makes Start open a new one on the second pass's database.
        data_.reset();
        Start((earlier ? earlierSchema : "") + FivePrograms());
        Select([&](TfrmProgramFilter& window) {
            TIBQuery& query = *window.qryPrograms;
            // The list text depends only on whether the count table exists and on the sort key;
            // the rows read below must be the same either way.
            EXPECT_EQ(query.SQL(), ProgramListSql(!earlier, "NPROGRAM_ID"));
            query.First(); // 2
            EXPECT_EQ(query.Field("SHOW_CNT").AsInteger(), 1);
            query.Next(); // 5, never broadcast
            EXPECT_TRUE(query.Field("LAST_SHOW_DATE").IsNull());
            EXPECT_TRUE(query.Field("SHOW_CNT").IsNull());
            // In identifier order 2, 5, 7, 9, Last lands on 9, whose two broadcasts give a count
            // of 2.
            query.Last(); // 9
            EXPECT_EQ(query.Field("SHOW_CNT").AsInteger(), 2);
            EXPECT_EQ(query.Field("LAST_SHOW_DATE").AsDateTime(), EncodeDate(2010, 6, 17));
        });
    }
}

// Row 1 (Five) is selected. Record numbers are Two 1, Five 2, Seven 3, Nine 4, so Two and Seven
// share the odd stripe and Nine has the even one, while Five takes the highlight colours.
TEST_F(ProgramFilter, RowsAreStripedByRecordNumberAndSelectedRowsStayHighlighted) {
    Start(FivePrograms());
    Select([](TfrmProgramFilter& window) {
        TRecordGrid& grid = *window.grdPrograms;
        ClickRow(grid, 1, Qt::ControlModifier);
        RecordingCanvas canvas;
        grid.PaintTo(canvas);
        std::map<std::string, std::pair<TColor, TColor>> byText; // brush, font colour
        // byText keeps the last drawing of each text; the names here are unique, so each entry
        // belongs to one row.
        for (const TCanvasOp& op : canvas.OfKind("DrawText"))
            byText[op.Text] = {op.Brush.Color, op.Font.Color};
        EXPECT_EQ(byText["Two"].first, ParityColour(1));
        EXPECT_EQ(byText["Two"].first, TColor(15720403));
        EXPECT_EQ(byText["Five"].first, clHighlight) << "selected row";
        EXPECT_EQ(byText["Seven"].first, TColor(15720403));
        EXPECT_EQ(byText["Nine"].first, TColor(15127753));
        EXPECT_EQ(byText["Five"].second, clHighlightText);
        EXPECT_NE(byText["Seven"].second, clHighlightText);
    });
}

// Disconnecting and pointing at an absent file makes the list query fail when it opens. The
// exception must leave SelectPrograms before any dialog is shown.
TEST_F(ProgramFilter, ListErrorStopsBeforeTheWindowShows) {
    Start(FivePrograms());
    data_->IBDatabase->SetConnected(false);
    data_->IBDatabase->SetDatabaseName(database_->Folder() + "/missing.fdb");
    EXPECT_THROW(TfrmProgramFilter::SelectPrograms(*data_), EDatabaseError);
    EXPECT_TRUE(dialogs_.Calls().empty());
}

// Latin, Cyrillic (Ё outside the А..я run too), digits only in identifiers and durations, and a
// '?' that a character without a Windows-1251 form must not turn into.
std::string MixedProgrammes() {
    // Each programme gets a series name as well, so the filter can match the series as well as the
    // title.
    return Programme(12, "Morning News", "News") + Programme(31, "Вечерние новости", "Новости") +
           Programme(40, "Ёжик в тумане", "Мультфильмы") + Programme(7, "What?", "Quiz") +
           Programme(53, "Sport", "Вести");
}

// One key press per character, as a keyboard layout delivers Cyrillic and other characters.
void Type(QLineEdit& field, const char* utf8) {
    // toUcs4 yields whole code points, so the emoji case arrives as one event, not two surrogate
    // halves. Key_unknown with text makes the field insert that text.
    for (const char32_t character : QString::fromUtf8(utf8).toUcs4()) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, {}, QString::fromUcs4(&character, 1));
        QApplication::sendEvent(&field, &press);
    }
}

// No title contains a digit, so "3" matches 31 and 53 only through their identifiers. "?" matches
// only 7's title, while "ü" and the emoji match nothing. Empty input shows every row in identifier
// order.
TEST_F(ProgramFilter, TypingShowsRowsWhoseIdSeriesOrNameContainTheTextIgnoringCase) {
    struct Case {
        const char* typed;
        std::vector<std::string> ids;
    };
    const std::vector<Case> cases = {
        {"", {"7", "12", "31", "40", "53"}},
        {"news", {"12"}},
        {"NEWS", {"12"}},
        {"ing n", {"12"}},
        {"НОВОСТИ", {"31"}},
        {"вести", {"53"}},
        {"ёжик", {"40"}},
        {"ТУМАН", {"40"}},
        {"мульт", {"40"}},
        {"3", {"31", "53"}},
        {"?", {"7"}},
        {"ü", {}},
        {"Wh😀", {}},
        {"x", {}},
    };
    Start(MixedProgrammes());
    Select([&](TfrmProgramFilter& window) {
        for (const Case& c : cases) {
            // Clearing first means each case filters on its own text rather than adding to the
            // previous one.
            window.edtFilter->clear();
            Type(*window.edtFilter, c.typed);
            EXPECT_EQ(Column(window, "NPROGRAM_ID"), c.ids) << c.typed;
            EXPECT_EQ(window.qryPrograms->RecordCount(), static_cast<int>(c.ids.size())) << c.typed;
            // After each filter the cursor stands on the first shown row, or on 0 when nothing is
            // shown.
            EXPECT_EQ(window.qryPrograms->RecordNumber(), c.ids.empty() ? 0 : 1) << c.typed;
        }
        // No message box appears for any typed text, including characters the stored text cannot
        // hold.
        EXPECT_TRUE(dialogs_.Messages().empty());
    });
}

// Typing "E" keeps Five, Seven and Nine and hides Two. Title 2 then sorts by name ascending and
// then descending, and title 0 returns to identifier order; the filter survives every re-sort.
TEST_F(ProgramFilter, FilteredRowsKeepTheChosenOrderThroughReSorts) {
    struct Case {
        int title; // -1: none
        std::vector<std::string> ids;
    };
    const std::vector<Case> cases = {
        {-1, {"5", "7", "9"}},
        {2, {"5", "9", "7"}}, // "Program": Five, Nine, Seven
        {2, {"7", "9", "5"}},
        {0, {"5", "7", "9"}},
    };
    Start(FivePrograms());
    Select([&](TfrmProgramFilter& window) {
        Type(*window.edtFilter, "E");
        for (const Case& c : cases) {
            if (c.title >= 0) ClickTitle(*window.grdPrograms, c.title);
            EXPECT_EQ(Column(window, "NPROGRAM_ID"), c.ids) << window.SortKey();
        }
    });
}

// All rows are selected first, and rows the filter hides leave the selection. So "e" then Esc
// still gives 5, 7, 9, because 2 was deselected while hidden. "x" then Esc gives "-1", and a
// Ctrl+click on shown row 1 toggles 7 off.
TEST_F(ProgramFilter, HiddenRowsLeaveTheSelectionAndSelectReturnsTheShownSelectedOnes) {
    struct Case {
        const char* typed;
        bool escape;     // Esc in the field after typing
        int toggledRow;  // a Ctrl+click on a shown row afterwards; -1 none
        const char* ids; // every row was selected first
    };
    const std::vector<Case> cases = {
        {"e", false, -1, "5, 7, 9"}, {"e", true, -1, "5, 7, 9"}, {"ev", false, -1, "7"},
        {"e", false, 1, "5, 9"},     {"x", true, -1, "-1"},
    };
    Start(FivePrograms());
    for (const Case& c : cases) {
        const std::string ids = Select([&](TfrmProgramFilter& window) {
            // Rows 0 to 3 are all four programmes.
            for (int row = 0; row < 4; ++row)
                ClickRow(*window.grdPrograms, row, Qt::ControlModifier);
            Type(*window.edtFilter, c.typed);
            if (c.escape) QTest::keyClick(window.edtFilter, Qt::Key_Escape);
            if (c.toggledRow >= 0) ClickRow(*window.grdPrograms, c.toggledRow, Qt::ControlModifier);
            window.btnSelect->click();
        });
        EXPECT_EQ(ids, c.ids) << c.typed << (c.escape ? " Esc" : "");
    }
}

// The grid starts focused, and Down moves from 2 to 5. Ctrl+F moves focus to the field, where Esc
// clears the filter and shows all four rows without closing the window. Esc on the grid neither
// closes the window nor clears the field.
TEST_F(ProgramFilter, GridKeepsTheFocusAndItsKeysCtrlFReachesTheFieldWhereEscClears) {
    Start(FivePrograms());
    Select([](TfrmProgramFilter& window) {
        TRecordGrid& grid = *window.grdPrograms;
        EXPECT_EQ(QApplication::focusWidget(), &grid);
        QTest::keyClick(&grid, Qt::Key_Down);
        EXPECT_EQ(window.qryPrograms->Field("NPROGRAM_ID").AsString(), "5");
        QTest::keyClick(&grid, Qt::Key_F, Qt::ControlModifier);
        ASSERT_EQ(QApplication::focusWidget(), window.edtFilter);
        Type(*window.edtFilter, "ev");
        EXPECT_EQ(Column(window, "NPROGRAM_ID"), (std::vector<std::string>{"7"}));
        QTest::keyClick(window.edtFilter, Qt::Key_Escape);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.edtFilter->text(), "");
        EXPECT_EQ(Column(window, "NPROGRAM_ID").size(), 4u);
        Type(*window.edtFilter, "ev");
        grid.setFocus();
        QTest::keyClick(&grid, Qt::Key_Escape);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.edtFilter->text(), "ev");
    });
}

} // namespace
