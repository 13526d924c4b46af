// The element table window: its grid, the search box and picks from a
// chosen element, each written into the main window's eight boxes.
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <memory>

#include "diagram/diagram_parameters.h"
#include "frontends/qt/element_table_window.h"
#include "frontends/qt/main_window.h"
#include "graphics/graphics_session.h"
#include "tests/qt/window_test_support.h"

using ui::ElementTableWindow;
using ui::MainWindow;
using Texts = QStringList;

namespace {

Texts boxTexts(const MainWindow& window) {
    const auto& u = window.ui;
    return {u.编辑框1->text(), u.编辑框2->text(), u.编辑框3->text(), u.编辑框4->text(),
            u.编辑框5->text(), u.编辑框6->text(), u.编辑框7->text(), u.编辑框8->text()};
}

Texts modelTexts() {
    const auto& m = diagram::diagramParameters;
    Texts texts{QString::number(m.nuclearCharge)};
    for (int count : m.shellCounts) texts << QString::number(count);
    return texts;
}

}  // namespace

class ElementTableWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> window;

    // The main window, and its element table opened with Ctrl+E.
    ElementTableWindow& openTable() {
        qttest::openMainWindow(window);
        QTest::keyClick(window.get(), Qt::Key_E, Qt::ControlModifier);
        ElementTableWindow* table = window->elementTable;
        if (table && !QTest::qWaitForWindowExposed(table)) qWarning("the table was not shown");
        return *table;
    }

    void searchFor(ElementTableWindow& table, const QString& text) {
        table.searchBox->clear();
        // Chinese comes through an input method, not as key presses.
        bool ascii = true;
        for (QChar c : text) ascii = ascii && c.unicode() < 128;
        if (ascii)
            QTest::keyClicks(table.searchBox, text);
        else
            table.searchBox->insert(text);
        QTest::keyClick(table.searchBox, Qt::Key_Return);
    }

private slots:
    void initTestCase() {
        diagram::createDiagramGlobals();
        graphics::GraphicsSession::InitializeModule();
    }
    void cleanup() { window.reset(); }

    // What the search box takes, and the eight boxes after Enter.
    void searchAndEnterApplies_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Texts>("after");
        QTest::addColumn<int>("element");
        QTest::newRow("Cu2+") << "Cu2+" << Texts{"29", "2", "8", "17", "0", "0", "0", "0"} << 29;
        QTest::newRow("symbol") << "Fe" << Texts{"26", "2", "8", "14", "2", "0", "0", "0"} << 26;
        QTest::newRow("Chinese name") << "氯" << Texts{"17", "2", "8", "7", "0", "0", "0", "0"} << 17;
        QTest::newRow("ion's Chinese name") << "亚铁离子" << Texts{"26", "2", "8", "14", "0", "0", "0", "0"} << 26;
        QTest::newRow("lower case") << "o2-" << Texts{"8", "2", "8", "0", "0", "0", "0", "0"} << 8;
    }
    void searchAndEnterApplies() {
        QFETCH(QString, typed);
        QFETCH(Texts, after);
        QFETCH(int, element);
        ElementTableWindow& table = openTable();
        QCOMPARE(table.windowTitle(), QStringLiteral("元素周期表"));
        QVERIFY(table.isVisible());
        QVERIFY(table.searchBox->hasFocus());
        searchFor(table, typed);
        QCOMPARE(boxTexts(*window), after);
        QCOMPARE(modelTexts(), after);
        QCOMPARE(table.chosenElement(), element);
        QVERIFY(table.cell(element)->isChecked());
        QVERIFY(table.isVisible());  // open for the next pick
    }

    // Text that names nothing says why in red and leaves the boxes alone.
    void searchThatFindsNothing_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("says");
        QTest::newRow("no such symbol") << "Xy"
                                        << "找不到";
        QTest::newRow("ion that cannot be") << "H2+"
                                            << "只有 1 个电子";
        QTest::newRow("empty") << ""
                               << "请输入";
    }
    void searchThatFindsNothing() {
        QFETCH(QString, typed);
        QFETCH(QString, says);
        ElementTableWindow& table = openTable();
        const Texts before = boxTexts(*window);
        searchFor(table, typed);
        QCOMPARE(boxTexts(*window), before);
        QVERIFY2(table.message->text().contains(says), qPrintable(table.message->text()));
        QVERIFY(table.message->styleSheet().contains(QStringLiteral("#c00000")));
        // A good search afterwards clears the warning.
        searchFor(table, QStringLiteral("Na+"));
        QCOMPARE(boxTexts(*window), (Texts{"11", "2", "8", "0", "0", "0", "0", "0"}));
        QVERIFY(table.message->styleSheet().isEmpty());
    }

    // A cell offers the atom and the element's common ions; each pick
    // writes all eight boxes, as a preset does.
    void cellThenIon() {
        ElementTableWindow& table = openTable();
        window->ui.编辑框8->setText(QStringLiteral("5"));  // a leftover the pick must overwrite
        QTest::mouseClick(table.cell(26), Qt::LeftButton);
        QCOMPARE(table.chosenElement(), 26);
        QCOMPARE(boxTexts(*window).last(), QStringLiteral("5"));  // choosing alone applies nothing

        QStringList offered;
        for (auto* button : table.findChildren<QPushButton*>(QRegularExpression(QStringLiteral("^粒子_")))) {
            offered << button->objectName();
            QVERIFY(button->isVisible());
        }
        offered.sort();
        QCOMPARE(offered, (QStringList{"粒子_0", "粒子_2", "粒子_3"}));

        QTest::mouseClick(table.findChild<QPushButton*>(QStringLiteral("粒子_3")), Qt::LeftButton);
        QCOMPARE(boxTexts(*window), (Texts{"26", "2", "8", "13", "0", "0", "0", "0"}));
        QCOMPARE(modelTexts(), boxTexts(*window));
        QTest::mouseClick(table.findChild<QPushButton*>(QStringLiteral("粒子_0")), Qt::LeftButton);
        QCOMPARE(boxTexts(*window), (Texts{"26", "2", "8", "14", "2", "0", "0", "0"}));

        // Another element replaces the offer.
        QTest::mouseClick(table.cell(17), Qt::LeftButton);
        QVERIFY(!table.findChild<QPushButton*>(QStringLiteral("粒子_3")));
        QTest::mouseClick(table.findChild<QPushButton*>(QStringLiteral("粒子_-1")), Qt::LeftButton);
        QCOMPARE(boxTexts(*window), (Texts{"17", "2", "8", "8", "0", "0", "0", "0"}));
        qttest::keepScreenshot(&table, "element-table.png");
    }

    // The cells stand where the periodic table has them.
    void cellsInTheirPlaces() {
        ElementTableWindow& table = openTable();
        const auto at = [&](int z) { return table.cell(z)->geometry().topLeft(); };
        QCOMPARE(table.findChildren<QAbstractButton*>(QRegularExpression(QStringLiteral("^元素_"))).size(), 118);
        QCOMPARE(at(2).y(), at(1).y());     // He on H's row, far right
        QCOMPARE(at(2).x(), at(10).x());    // above Ne
        QCOMPARE(at(5).x(), at(13).x());    // B above Al
        QCOMPARE(at(13).x(), at(31).x());   // Al above Ga
        QCOMPARE(at(72).x(), at(40).x());   // Hf below Zr
        QVERIFY(at(57).y() > at(118).y());  // the lanthanides below period 7
        QVERIFY(at(89).y() > at(57).y());
        QCOMPARE(at(57).x(), at(21).x());  // La under group 3
        QCOMPARE(table.cell(29)->text(), QStringLiteral("Cu"));
    }

    // The button in the preset group opens the same window, without moving
    // anything else in the group.
    void moreElementsButton() {
        window = std::make_unique<MainWindow>();
        window->show();
        QPushButton* more = window->ui.按钮更多元素;
        QCOMPARE(more->parentWidget(), window->ui.分组框1);
        QCOMPARE(more->text(), QStringLiteral("更多元素…"));
        for (const QPushButton* other : window->ui.分组框1->findChildren<QPushButton*>())
            if (other != more)
                QVERIFY2(!other->geometry().intersects(more->geometry()), qPrintable(other->objectName()));
        QVERIFY(window->ui.分组框1->contentsRect().contains(more->geometry()));
        QTest::mouseClick(more, Qt::LeftButton);
        QVERIFY(window->elementTable && window->elementTable->isVisible());
        ElementTableWindow* first = window->elementTable;
        window->elementTable->close();
        QTest::mouseClick(more, Qt::LeftButton);
        QCOMPARE(window->elementTable, first);  // one window, shown again
        QVERIFY(first->isVisible());
    }
};

QTEST_MAIN(ElementTableWindowTest)
#include "element_table_window_test.moc"
