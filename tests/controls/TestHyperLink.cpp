// SPDX-License-Identifier: GPL-2.0-or-later
// The link label: address and text when taken over, colours and underline
// while hovered, clicks that open or fail, the failure texts, and fitting
// to the text for each alignment.
#include "FakeDesktopServices.h"
#include "HyperLink.h"
#include "MouseHandStatic.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

class TestHyperLink : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> m_dialog;
    // The link is owned by m_dialog and is deleted when m_dialog is reset.
    CHyperLink* m_link = nullptr;
    // The link keeps a pointer to this fake. Reassigning it in init clears the records and results
    // left by earlier tests.
    CFakeDesktopServices m_services;
    // Collects failure texts through the static reporter hook instead of showing any dialog.
    QStringList m_reports;

    // Moves the real pointer as well as sending the event, because hover is later kept or ended by
    // where the real pointer is.
    void MoveOver() {
        QCursor::setPos(m_link->mapToGlobal(m_link->rect().center()));
        QMouseEvent move(QEvent::MouseMove, m_link->rect().center(), m_link->mapToGlobal(m_link->rect().center()),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(m_link, &move);
    }
    // This point lies inside the 400x200 dialog but outside the link at (10,10,300,30). No event
    // is sent, so the link notices the leave by itself.
    void MoveAway() { QCursor::setPos(m_dialog->mapToGlobal(QPoint(390, 190))); }

private slots:
    void init() {
        m_services = CFakeDesktopServices();
        m_reports.clear();
        // The reporter is static and shared by every link, so cleanup clears it before this test
        // object goes away.
        CHyperLink::SetFailureReporter([this](QWidget*, const QString& text) { m_reports << text; });
        m_dialog = std::make_unique<QWidget>();
        m_dialog->resize(400, 200);
        m_link = new CHyperLink(QStringLiteral("http://www.example.com"), m_dialog.get());
        m_link->setGeometry(10, 10, 300, 30);
        m_link->SetDesktopServices(&m_services);
        m_dialog->show();
        // Waiting for exposure makes mapToGlobal and cursor positions refer to the shown window.
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    }
    void cleanup() {
        m_dialog.reset();
        CHyperLink::SetFailureReporter({});
    }

    void takesItsTextAsAddressAndShowsTheAddress() {
        QVERIFY(m_link->IsAttached());
        QCOMPARE(m_link->GetURL(), QStringLiteral("http://www.example.com"));
        QCOMPARE(m_link->toolTip(), QStringLiteral("http://www.example.com"));
        QCOMPARE(m_link->cursor().shape(), Qt::PointingHandCursor);
        // SetURL after Attach updates the tooltip but leaves the shown text alone.
        m_link->SetURL(QStringLiteral("http://other.example"));
        QCOMPARE(m_link->toolTip(), QStringLiteral("http://other.example"));
        QCOMPARE(m_link->text(), QStringLiteral("http://www.example.com"));

        // Attaching a label with no text leaves it empty, even after an address is set later.
        CHyperLink empty(m_dialog.get());
        empty.Attach();
        empty.SetURL(QStringLiteral("http://later.example"));
        QCOMPARE(empty.text(), QString());

        // An address set before Attach becomes the text, and a cursor set before Attach is kept.
        CHyperLink addressFirst(m_dialog.get());
        addressFirst.SetURL(QStringLiteral("http://first.example"));
        addressFirst.SetHandCursor(QCursor(Qt::CrossCursor));
        addressFirst.Attach();
        QCOMPARE(addressFirst.text(), QStringLiteral("http://first.example"));
        QCOMPARE(addressFirst.cursor().shape(), Qt::CrossCursor);
    }

    void hoverUnderlinesAndLeavingRestores() {
        // Colours are (0,0,238) unvisited, red while hovered, and (85,26,139) visited.
        QCOMPARE(m_link->CurrentColor(), QColor(0, 0, 238));
        MoveOver();
        QVERIFY(m_link->IsMouseOver());
        QCOMPARE(m_link->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QVERIFY(m_link->font().underline());
        QTest::qWait(150);                  // still inside: the timer keeps hover
        QVERIFY(m_link->IsMouseOver());

        MoveAway();
        QTRY_VERIFY_WITH_TIMEOUT(!m_link->IsMouseOver(), 1000);
        QVERIFY(!m_link->font().underline());
        QCOMPARE(m_link->palette().color(QPalette::WindowText), QColor(0, 0, 238));
    }

    void clickOpensThenFailedClickReports() {
        QSignalSpy spy(m_link, &CHyperLink::linkClicked);
        MoveOver();
        QTest::mouseClick(m_link, Qt::LeftButton, {}, m_link->rect().center());
        QCOMPARE(m_services.m_opened, std::vector<QString>{QStringLiteral("http://www.example.com")});
        QVERIFY(m_link->IsOpened());
        // The click ends hover although the pointer is still there: visited
        // colour, still underlined until the pointer leaves.
        QVERIFY(!m_link->IsMouseOver());
        QCOMPARE(m_link->palette().color(QPalette::WindowText), QColor(85, 26, 139));
        QVERIFY(m_link->font().underline());
        QVERIFY(m_reports.isEmpty());

        // Result 31 is a failure. A failed open clears the opened state and returns to the
        // unvisited colour.
        m_services.m_nOpenResult = 31;
        QTest::mouseClick(m_link, Qt::LeftButton, {}, m_link->rect().center());
        QVERIFY(!m_link->IsOpened());
        QCOMPARE(m_link->palette().color(QPalette::WindowText), QColor(0, 0, 238));
        QCOMPARE(m_reports, QStringList{QStringLiteral(
                                "Unable to open hyperlink:\n\nThere is no application associated\nwith the given filename extension.")});
        // linkClicked fires on each click, success or not, and carries the open result.
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(1).at(0).toInt(), 31);

        m_services.m_nOpenResult = 32;      // 32 itself is a failure
        QTest::mouseClick(m_link, Qt::LeftButton, {}, m_link->rect().center());
        QVERIFY(!m_link->IsOpened());
        // Only the third click added a report, so the count is two.
        QCOMPARE(m_reports.size(), 2);
    }

    // The press stays with the link and does not reach the window below it.
    void pressIsTheLinksOwn() {
        // The link sits on top of this counter. A press passed on to the parent would raise
        // m_nPresses.
        class CPressCounter : public QWidget {
        public:
            using QWidget::QWidget;
            int m_nPresses = 0;

        protected:
            void mousePressEvent(QMouseEvent*) override { ++m_nPresses; }
        };
        CPressCounter window;
        window.resize(200, 100);
        CHyperLink link(QStringLiteral("http://x.example"), &window);
        link.setGeometry(10, 10, 150, 30);
        link.SetDesktopServices(&m_services);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(&link, Qt::LeftButton, {}, link.rect().center());
        QCOMPARE(window.m_nPresses, 0);
        QCOMPARE(m_services.m_opened.size(), std::size_t(1));
    }

    void failureTexts_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        // Listed codes map to fixed texts. Unlisted and negative codes get "Unknown Error (n)
        // occurred.".
        QTest::newRow("0") << 0 << "The operating system is out\nof memory or resources.";
        QTest::newRow("5") << 5 << "The operating system denied\naccess to the specified file.";
        QTest::newRow("11") << 11 << "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image).";
        QTest::newRow("26 keeps its blank") << 26 << "A sharing violation occurred. ";
        QTest::newRow("30") << 30
                            << "The DDE transaction could not\nbe completed because other DDE transactions\nwere being processed.";
        QTest::newRow("32") << 32 << "The specified dynamic-link library was not found.";
        QTest::newRow("unlisted 1") << 1 << "Unknown Error (1) occurred.";
        QTest::newRow("negative") << -7 << "Unknown Error (-7) occurred.";
    }
    void failureTexts() {
        QFETCH(int, code);
        QFETCH(QString, text);
        QCOMPARE(CHyperLink::OpenFailureText(code), text);
        // ReportOpenFailure puts "Unable to open hyperlink:" and a blank line before the text and
        // hands it to the reporter.
        m_link->ReportOpenFailure(code);
        QCOMPARE(m_reports.last(), QStringLiteral("Unable to open hyperlink:\n\n") + text);
    }

    void fitToText_data() {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QString>("edge");
        QTest::newRow("left keeps left edge") << int(Qt::AlignLeft | Qt::AlignTop) << "left";
        QTest::newRow("right keeps right edge") << int(Qt::AlignRight | Qt::AlignTop) << "right";
        QTest::newRow("centre keeps centre") << int(Qt::AlignHCenter | Qt::AlignVCenter) << "centre";
    }
    // Attach shrinks the label to the size of its underlined text, keeping the edge chosen by the
    // alignment.
    void fitToText() {
        QFETCH(int, alignment);
        QFETCH(QString, edge);
        CHyperLink label(QStringLiteral("abc"), m_dialog.get());
        label.setAlignment(Qt::Alignment(alignment));
        // With a width of 201, right() is 20 + 201 - 1 = 220.
        label.setGeometry(20, 40, 201, 31);
        label.Attach();
        QFont underlined = label.font();
        underlined.setUnderline(true);
        const QSize text = QFontMetrics(underlined).size(Qt::TextSingleLine, QStringLiteral("abc"));
        const QRect r = label.geometry();
        if (edge == "left") {
            QCOMPARE(r, QRect(20, 40, text.width(), text.height()));
        } else if (edge == "right") {
            QCOMPARE(r.right(), 220);
            QCOMPARE(r.width(), text.width());
            QCOMPARE(r.top(), 40);
        } else {
            // Centring trims equally from both sides. For example, a text width of 21 gives dx =
            // 90, so x = 110 and the width stays 21. The height is trimmed the same way.
            const int dx = (201 - text.width()) / 2;
            const int dy = (31 - text.height()) / 2;
            QCOMPARE(r, QRect(20 + dx, 40 + dy, 201 - 2 * dx, 31 - 2 * dy));
        }
    }

    void bannerLabelIsAPlainLabel() {
        // Unlike the link, this label keeps whatever text is set on it.
        CMouseHandStatic banner(m_dialog.get());
        banner.setText(QStringLiteral("banner"));
        QCOMPARE(banner.text(), QStringLiteral("banner"));
    }
};

QTEST_MAIN(TestHyperLink)
#include "TestHyperLink.moc"
