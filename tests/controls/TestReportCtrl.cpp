// SPDX-License-Identifier: GPL-2.0-or-later
// The result list as a widget: rows and their bytes, item states and
// selectors, the check-box mouse rule, the space bar, header-click sorting
// and row colours.
#include "FakeDesktopServices.h"
#include "ReportCtrl.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

const std::string kGbkName = "/srv/www/\xB2\xE2\xCA\xD4.asp";   // "测试.asp" in GBK

// Display text of column 0 for every row, top to bottom, so one check can compare a whole order.
QStringList Column0(const CReportCtrl& list) {
    QStringList texts;
    for (int row = 0; row < list.GetItemCount(); ++row) texts << list.GetItemText(row, 0);
    return texts;
}

}  // namespace

class TestReportCtrl : public QObject {
    Q_OBJECT

    std::unique_ptr<CReportCtrl> m_list;
    // Watches the list's model for the whole test and fails on any inconsistent model signal;
    // cleanup destroys it before the list whose model it watches.
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    // The list removes files and shows rows through these fake services; tests read m_removed and
    // m_events, and a path in m_undeletable is still recorded as removed but comes back as a
    // failure.
    CFakeDesktopServices m_services;

    // Inserts from the last text to the first, each at row 0, so the rows end in the given order:
    // {"a", "b"} inserts "b", then "a" above it.
    void AddRows(const QStringList& texts) {
        for (int i = texts.size() - 1; i >= 0; --i) m_list->InsertRow(0, texts[i].toStdString());
    }
    // Sends one raw mouse event straight to the viewport, so a double-click event can be placed
    // between a press and a release; on release no button is held, otherwise the event's own
    // button is.
    void SendMouse(QEvent::Type type, Qt::MouseButton button, QPoint at) {
        QWidget* viewport = m_list->viewport();
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, at, viewport->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }
    void ClickHeader(int column) {
        QHeaderView* header = m_list->header();
        const QPoint at(header->sectionViewportPosition(column) + 5, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }

private slots:
    // Runs before every test, so no rows, states or recorded calls carry over; the list is shown
    // and exposed so mouse positions, box rectangles and the screenshot work on a laid-out
    // viewport.
    void init() {
        m_services = CFakeDesktopServices();
        m_list = std::make_unique<CReportCtrl>();
        m_tester = std::make_unique<QAbstractItemModelTester>(m_list->model());
        m_list->SetDesktopServices(&m_services);
        m_list->resize(400, 300);
        QVERIFY(m_list->BuildColumns(QStringLiteral("Path,300;Size,60,2")));
        m_list->EnableCheckBoxes();
        m_list->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_list.get()));
    }
    void cleanup() {
        m_tester.reset();
        m_list.reset();
    }

    void insertRowKeepsRawBytesAndShowsDecodedText() {
        // InsertRow returns the new row's index; each insert at 0 pushes earlier rows down, so the
        // GBK row ends at 1.
        QCOMPARE(m_list->InsertRow(0, "/srv/www/b.asp"), 0);
        QCOMPARE(m_list->InsertRow(0, kGbkName), 0);
        QCOMPARE(m_list->InsertRow(0, "/srv/www/\xE6\xB5\x8B.asp"), 0);   // UTF-8 "测"
        QCOMPARE(m_list->InsertRow(99, "/srv/www/last.asp"), 3);         // past the end appends
        // A negative position is refused with -1.
        QCOMPARE(m_list->InsertRow(-1, "x"), -1);

        QCOMPARE(m_list->GetItemText(0, 0), QStringLiteral("/srv/www/测.asp"));
        QCOMPARE(m_list->GetItemText(1, 0), QStringLiteral("/srv/www/测试.asp"));
        QCOMPARE(m_list->GetItemRawText(1, 0), kGbkName);
        QCOMPARE(m_list->GetItemText(3, 0), QStringLiteral("/srv/www/last.asp"));
        // A new row has image 0 and one text and one back colour per column, two of each here.
        QCOMPARE(m_list->GetItemImage(0, 0), 0);
        QCOMPARE(m_list->GetRowColors(0).arrTextColor.size(), 2);
        QCOMPARE(m_list->GetRowColors(0).arrBackColor.size(), 2);

        QVERIFY(m_list->SetCellText(1, 1, "4096"));
        QCOMPARE(m_list->GetItemText(1, 1), QStringLiteral("4096"));
        QVERIFY(!m_list->SetCellText(9, 0, "x"));

        CReportCtrl noColumns;
        // A list with no columns built refuses every row.
        QCOMPARE(noColumns.InsertRow(0, "x"), -1);
        QCOMPARE(noColumns.GetItemCount(), 0);
    }

    void stateBitsAndSelectors() {
        AddRows({"a", "b", "c", "d"});
        // Each state is a pair of bits, one for set and one for unset, and a row reports one bit
        // of each pair.
        QCOMPARE(m_list->GetItemStateBits(0), ITEM_STATE_UNSELECTED | ITEM_STATE_UNCHECKED | ITEM_STATE_UNFOCUSED);
        QVERIFY(m_list->SetItemStateBits(1, ITEM_STATE_SELECTED | ITEM_STATE_CHECKED | ITEM_STATE_FOCUSED));
        QVERIFY(m_list->SetItemStateBits(2, ITEM_STATE_CHECKED));
        QCOMPARE(m_list->GetItemStateBits(1), ITEM_STATE_SELECTED | ITEM_STATE_CHECKED | ITEM_STATE_FOCUSED);
        // Neither 0 nor ITEM_STATE_ALL is accepted as a new state, and row 7 does not exist.
        QVERIFY(!m_list->SetItemStateBits(0, 0));
        QVERIFY(!m_list->SetItemStateBits(0, ITEM_STATE_ALL));
        QVERIFY(!m_list->SetItemStateBits(7, ITEM_STATE_CHECKED));

        // ITEM_STATE_ALL or 0 counts every row, even with other bits added; otherwise every given
        // bit must hold. Row 1 is checked and selected, row 2 only checked, so UNCHECKED |
        // UNFOCUSED gives rows 0 and 3, and a bit with its own opposite matches none.
        QCOMPARE(m_list->CountItems(ITEM_STATE_ALL), 4);
        QCOMPARE(m_list->CountItems(0), 4);
        QCOMPARE(m_list->CountItems(ITEM_STATE_CHECKED), 2);
        QCOMPARE(m_list->CountItems(ITEM_STATE_CHECKED | ITEM_STATE_SELECTED), 1);
        QCOMPARE(m_list->CountItems(ITEM_STATE_UNCHECKED | ITEM_STATE_UNFOCUSED), 2);
        QCOMPARE(m_list->CountItems(ITEM_STATE_CHECKED | ITEM_STATE_UNCHECKED), 0);
        QCOMPARE(m_list->CountItems(ITEM_STATE_ALL | ITEM_STATE_CHECKED), 4);

        // Passing the unset bits clears all three states of row 1 again.
        QVERIFY(m_list->SetItemStateBits(1, ITEM_STATE_UNSELECTED | ITEM_STATE_UNCHECKED | ITEM_STATE_UNFOCUSED));
        QCOMPARE(m_list->GetItemStateBits(1), ITEM_STATE_UNSELECTED | ITEM_STATE_UNCHECKED | ITEM_STATE_UNFOCUSED);
    }

    void deleteAllTouchesNoFile() {
        AddRows({"a", "b", "c"});
        m_list->SetItemStateBits(0, ITEM_STATE_CHECKED);
        // A selector of 0 deletes nothing, while ITEM_STATE_ALL, even with CHECKED added, drops
        // every row without one remove request to the services.
        QCOMPARE(m_list->DeleteItems(0), 0);
        QCOMPARE(m_list->GetItemCount(), 3);
        QCOMPARE(m_list->DeleteItems(ITEM_STATE_ALL | ITEM_STATE_CHECKED), 3);
        QCOMPARE(m_list->GetItemCount(), 0);
        QVERIFY(m_services.m_removed.empty());
    }

    // A row whose file could not be removed stays, and the caller learns it.
    void deleteCheckedKeepsRowsWhoseFileStays() {
        AddRows({"a", "b", "c", "d"});
        for (int row : {0, 2, 3}) m_list->SetItemStateBits(row, ITEM_STATE_CHECKED);
        m_services.m_undeletable = {"c"};
        std::vector<std::string> failed;
        // Returns 2, the rows actually dropped; removal is asked in row order, and the failed row
        // "c" stays, now at row 1 and still checked.
        QCOMPARE(m_list->DeleteItems(ITEM_STATE_CHECKED, &failed), 2);
        QCOMPARE(m_services.m_removed, (std::vector<std::string>{"a", "c", "d"}));
        QCOMPARE(failed, std::vector<std::string>{"c"});
        QCOMPARE(Column0(*m_list), QStringList({"b", "c"}));
        QVERIFY(m_list->GetItemStateBits(1) & ITEM_STATE_CHECKED);
    }

    void exploreCheckedRowsInOrderWithPauses() {
        AddRows({"r0", "r1", "r2", "r3", "r4"});
        // With nothing checked it returns 0 and asks the services for nothing.
        QCOMPARE(m_list->ExploreCheckedItems(), 0);
        QVERIFY(m_services.m_events.empty());
        for (int row : {4, 0, 2}) m_list->SetItemStateBits(row, ITEM_STATE_CHECKED);
        // Rows were checked as 4, 0, 2, yet the show requests follow row order, each followed by
        // an 800 ms pause; 3 is returned and no row is removed.
        QCOMPARE(m_list->ExploreCheckedItems(), 3);
        QCOMPARE(m_services.m_events, (std::vector<std::string>{"show r0", "sleep 800", "show r2", "sleep 800",
                                                                 "show r4", "sleep 800"}));
        QCOMPARE(m_list->GetItemCount(), 5);
    }

    void leftClickOnBoxChecksSelectsAndNotifies() {
        AddRows({"a", "b", "c"});
        m_list->SetItemStateBits(0, ITEM_STATE_SELECTED | ITEM_STATE_FOCUSED);
        m_list->SetItemStateBits(2, ITEM_STATE_SELECTED);
        QSignalSpy spy(m_list.get(), &CReportCtrl::checkClicked);
        const QRect box = m_list->CheckBoxRect(1);
        QVERIFY(!box.isEmpty());
        // Clicking row 1's box checks it and makes it the focused and only selected row, so rows 0
        // and 2 lose their selection.
        QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, box.center());

        QCOMPARE(m_list->GetItemStateBits(1), ITEM_STATE_SELECTED | ITEM_STATE_CHECKED | ITEM_STATE_FOCUSED);
        QCOMPARE(m_list->CountItems(ITEM_STATE_SELECTED), 1);
        QCOMPARE(spy.count(), 1);
        // The signal carries the row, then WM_LBUTTONDOWN as the kind of click.
        QCOMPARE(spy.at(0).at(0).toInt(), 1);
        QCOMPARE(spy.at(0).at(1).toUInt(), WM_LBUTTONDOWN);
        QCOMPARE(WM_REPORT_CHECKCLICKED, 0xA710u);
    }

    void clicksThatToggleNothingSendNothing() {
        AddRows({"a", "b"});
        QSignalSpy spy(m_list.get(), &CReportCtrl::checkClicked);
        const QRect text = m_list->visualRect(m_list->model()->index(1, 0));
        // A click 20 pixels inside the right edge of row 1's first cell, away from its box.
        QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, QPoint(text.right() - 20, text.center().y()));
        // The list's own selection handling still ran for the text click.
        QVERIFY(m_list->GetItemStateBits(1) & ITEM_STATE_SELECTED);
        // Right and middle clicks on a box check nothing and send no signal.
        QTest::mouseClick(m_list->viewport(), Qt::RightButton, {}, m_list->CheckBoxRect(0).center());
        QTest::mouseClick(m_list->viewport(), Qt::MiddleButton, {}, m_list->CheckBoxRect(0).center());
        QCOMPARE(spy.count(), 0);
        QCOMPARE(m_list->CountItems(ITEM_STATE_CHECKED), 0);
    }

    void doubleClickOnBoxTogglesTwice() {
        AddRows({"a", "b"});
        QSignalSpy spy(m_list.get(), &CReportCtrl::checkClicked);
        const QPoint at = m_list->CheckBoxRect(0).center();
        // The press and the double-click each toggle the box, so it ends unchecked after two
        // signals, the second reporting WM_LBUTTONDBLCLK.
        SendMouse(QEvent::MouseButtonPress, Qt::LeftButton, at);
        SendMouse(QEvent::MouseButtonRelease, Qt::LeftButton, at);
        SendMouse(QEvent::MouseButtonDblClick, Qt::LeftButton, at);
        SendMouse(QEvent::MouseButtonRelease, Qt::LeftButton, at);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(1).toUInt(), WM_LBUTTONDOWN);
        QCOMPARE(spy.at(1).at(1).toUInt(), WM_LBUTTONDBLCLK);
        QVERIFY(m_list->GetItemStateBits(0) & ITEM_STATE_UNCHECKED);
    }

    void spaceBarNeverTogglesABox() {
        AddRows({"a", "b"});
        m_list->setFocus();
        m_list->SetItemStateBits(1, ITEM_STATE_SELECTED | ITEM_STATE_FOCUSED | ITEM_STATE_CHECKED);
        m_list->SetItemStateBits(0, ITEM_STATE_FOCUSED);
        // Space on unchecked row 0 leaves it unchecked, and below, space on checked row 1 leaves
        // it checked: the key neither sets nor clears a box.
        QTest::keyClick(m_list.get(), Qt::Key_Space);
        QVERIFY(m_list->GetItemStateBits(0) & ITEM_STATE_UNCHECKED);
        m_list->SetItemStateBits(1, ITEM_STATE_FOCUSED);
        QTest::keyClick(m_list.get(), Qt::Key_Space);
        QVERIFY(m_list->GetItemStateBits(1) & ITEM_STATE_CHECKED);
    }

    void headerClicksAlternateAndResetAfterChanges() {
        AddRows({"10", "9", "A"});
        QSignalSpy spy(m_list.get(), &CReportCtrl::sorted);
        ClickHeader(0);
        // Ascending puts 9, A, 10; byte order would put 10 first.
        QCOMPARE(Column0(*m_list), QStringList({"9", "A", "10"}));
        ClickHeader(0);
        QCOMPARE(Column0(*m_list), QStringList({"10", "A", "9"}));
        ClickHeader(0);
        QCOMPARE(Column0(*m_list), QStringList({"9", "A", "10"}));
        // Each sorted signal carries the column and 1 for ascending or 0 for descending; the first
        // click ascends and each repeat on the same column flips.
        QCOMPARE(spy.count(), 3);
        QCOMPARE(spy.at(0), (QList<QVariant>{0, 1}));
        QCOMPARE(spy.at(1), (QList<QVariant>{0, 0}));
        QCOMPARE(spy.at(2), (QList<QVariant>{0, 1}));

        ClickHeader(0);                       // descending now
        m_list->SetCellText(0, 0, "B");       // any change: next click ascends
        // An edit forgets the sorted column, shown as -1, so the next click ascends; row 0 held 10
        // before the edit, hence 9, A, B.
        QCOMPARE(m_list->GetSortedColumn(), -1);
        ClickHeader(0);
        QCOMPARE(spy.last(), (QList<QVariant>{0, 1}));
        QCOMPARE(Column0(*m_list), QStringList({"9", "A", "B"}));

        ClickHeader(1);                       // another column starts ascending
        QCOMPARE(spy.last(), (QList<QVariant>{1, 1}));
        QCOMPARE(WM_REPORT_SORTED, 0xA711u);
    }

    void sortCarriesEveryRowsState() {
        QPixmap strip(32, 16);
        strip.fill(Qt::red);
        // The list gets an image strip before any row's image index is set.
        m_list->SetSmallImages(strip, QColor(255, 0, 255));
        AddRows({"c", "a", "d", "b"});
        m_list->SetCellText(0, 1, "30");
        m_list->SetItemImage(0, 0, 1);
        m_list->SetItemStateBits(0, ITEM_STATE_CHECKED | ITEM_STATE_SELECTED);
        m_list->SetItemStateBits(2, ITEM_STATE_FOCUSED);
        m_list->InsertRow(4, kGbkName);

        // "c" ends at row 3 with its size text, image 1 and checked-selected state, and "d" at row
        // 4 with the focus; each state moves with its row alone.
        m_list->SortByColumn(0, 1);
        // "/" goes before every letter in byte order.
        QCOMPARE(Column0(*m_list), QStringList({QStringLiteral("/srv/www/测试.asp"), "a", "b", "c", "d"}));
        QCOMPARE(m_list->GetItemStateBits(3), ITEM_STATE_CHECKED | ITEM_STATE_SELECTED | ITEM_STATE_UNFOCUSED);
        QCOMPARE(m_list->GetItemStateBits(4), ITEM_STATE_UNCHECKED | ITEM_STATE_UNSELECTED | ITEM_STATE_FOCUSED);
        QCOMPARE(m_list->CountItems(ITEM_STATE_SELECTED), 1);
        QCOMPARE(m_list->CountItems(ITEM_STATE_FOCUSED), 1);
        QCOMPARE(m_list->GetItemText(3, 1), QStringLiteral("30"));
        QCOMPARE(m_list->GetItemImage(3, 0), 1);
        QCOMPARE(m_list->GetItemRawText(0, 0), kGbkName);
        QCOMPARE(m_list->GetRowColors(3).arrBackColor.size(), 2);
    }

    void sortOfOneRowOrNoneOnlyNotifies() {
        QSignalSpy spy(m_list.get(), &CReportCtrl::sorted);
        // Sorting an empty list still sends sorted and stores the order 0, descending.
        m_list->SortByColumn(0, 0);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(m_list->IsAscendingOrder(), 0);
        AddRows({"only"});
        // SortRange over a single row returns false.
        QVERIFY(!m_list->SortRange(0, 0));
        m_list->SortByColumn(0, 1);
        QCOMPARE(spy.count(), 2);
        m_list->SortByColumn(5, 1);           // no such column
        m_list->setHeaderHidden(true);        // no header to click
        m_list->SortByColumn(0, 1);
        // Neither a missing column nor a hidden header sent anything, so the count stays at 2.
        QCOMPARE(spy.count(), 2);
    }

    void sortIsCorrectOnManyRows() {
        QStringList texts;
        // Three hundred percentages from (i * 7919) % 1000 / 10.0, distinct since 919 and 1000
        // share no factor: i = 1 gives 919 / 10.0, shown as "91.9%".
        for (int i = 0; i < 300; ++i) texts << QStringLiteral("%1%").arg((i * 7919) % 1000 / 10.0);
        AddRows(texts);
        m_list->SortByColumn(0, 0);
        // After a descending sort, CompareCells of each row with the next must be 0 or more; a
        // failure prints the later row's text.
        for (int row = 1; row < m_list->GetItemCount(); ++row)
            QVERIFY2(m_list->CompareCells(row - 1, row) >= 0, qPrintable(m_list->GetItemText(row, 0)));
    }

    // A row keeps the window colours in force when it was added.
    void rowsAreDrawnInTheColoursOfTheirTime() {
        // "old" is inserted under a yellow-background, blue-text palette, "new" after the original
        // palette is back.
        const QPalette original = QApplication::palette();
        QPalette yellow = original;
        yellow.setColor(QPalette::Base, QColor(255, 255, 0));
        yellow.setColor(QPalette::Text, QColor(0, 0, 255));
        QApplication::setPalette(yellow);
        m_list->InsertRow(0, "old");
        QApplication::setPalette(original);
        m_list->InsertRow(1, "new");

        // Each colour array has one slot per column; "old" keeps the yellow and blue of its time.
        QCOMPARE(m_list->GetRowColors(0).arrBackColor.at(0), QColor(255, 255, 0));
        QCOMPARE(m_list->GetRowColors(0).arrTextColor.at(1), QColor(0, 0, 255));
        QCOMPARE(m_list->GetRowColors(1).arrBackColor.at(0), original.color(QPalette::Base));

        // The screenshot comes after the palette is restored; a pixel 5 inside each cell's right
        // edge, past the short texts, still shows row 0 yellow and row 1 in the current base
        // colour.
        const QImage shot = m_list->viewport()->grab().toImage();
        const QRect oldCell = m_list->visualRect(m_list->model()->index(0, 0));
        const QRect newCell = m_list->visualRect(m_list->model()->index(1, 0));
        QCOMPARE(QColor(shot.pixel(oldCell.right() - 5, oldCell.center().y())), QColor(255, 255, 0));
        QCOMPARE(QColor(shot.pixel(newCell.right() - 5, newCell.center().y())), original.color(QPalette::Base));
    }
};

QTEST_MAIN(TestReportCtrl)
#include "TestReportCtrl.moc"
