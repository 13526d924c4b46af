// Keyboard and screen-reader use of both windows: the shortcuts from every
// place the focus can be, the names, roles and descriptions assistive
// technology reads, and the keyboard paths through the colour drop-down,
// the element table and the canvas's menu.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <memory>
#include <set>

#include "behaviour/accessible_names.h"
#include "behaviour/export_actions.h"
#include "diagram/diagram_parameters.h"
#include "diagram/element_presets.h"
#include "frontends/qt/element_table_window.h"
#include "frontends/qt/main_window.h"
#include "frontends/qt/worksheet_window.h"
#include "graphics/graphics_session.h"
#include "tests/qt/window_test_support.h"

using ui::ElementTableWindow;
using ui::MainWindow;

namespace {

QImage clipboardPicture() {
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    if (!mime || !mime->hasFormat("image/bmp")) return {};
    return QImage::fromData(mime->data("image/bmp"), "BMP");
}

QAccessibleInterface* accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// The names of the controls Tab visits, in order, from the window's start.
QStringList tabOrder(QWidget* window) {
    QStringList names;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) names << w->objectName();
    return names;
}

// What the update handler saw: the kind of each event and its widget.
std::vector<std::pair<QAccessible::Event, QObject*>> accessibleEvents;
void recordEvent(QAccessibleEvent* event) {
    accessibleEvents.emplace_back(event->type(), event->object());
}

// Watches for a popup menu; when one shows, keeps its actions' texts and
// closes it.
class MenuWatch : public QObject {
public:
    QStringList shown;
    MenuWatch() {
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, this, [this] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (QAction* action : menu->actions()) shown << action->text();
                menu->close();
            }
        });
        poll.start();
    }

private:
    QTimer poll;
};

}  // namespace

class KeyboardAccessTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> window;

    MainWindow& open() { return qttest::openMainWindow(window); }

    ElementTableWindow& openTable(MainWindow& w) {
        w.openElementTable();
        // The main window's own activation may still be on its way.
        QTest::qWait(20);
        QApplication::setActiveWindow(w.elementTable);
        if (!QTest::qWaitForWindowActive(w.elementTable)) qWarning("the element table did not become active");
        return *w.elementTable;
    }

    // The control named `name` in the main window or, for "table:…", in
    // the element table (opened on first use).
    QWidget* place(MainWindow& w, const QString& name) {
        if (name.startsWith(QLatin1String("table:"))) {
            ElementTableWindow& table = openTable(w);
            if (name == QStringLiteral("table:粒子_0")) table.chooseElement(17);
            return table.findChild<QWidget*>(name.mid(6));
        }
        return w.findChild<QWidget*>(name);
    }

private slots:
    void initTestCase() {
        diagram::createDiagramGlobals();
        graphics::GraphicsSession::InitializeModule();
        QAccessible::installUpdateHandler(recordEvent);
        QAccessible::setActive(true);
    }
    void cleanup() { window.reset(); }

    // Ctrl+C, Ctrl+S, Ctrl+E and Ctrl+W from every kind of place the focus can be,
    // in both windows; Ctrl+E in an edit box above all, where a line edit
    // takes it as "end of line" on Linux.
    void shortcutsFromEveryPlace_data() {
        QTest::addColumn<QString>("focus");
        const QStringList places = {"编辑框1",      "编辑框2",       "编辑框5",     "编辑框8",      "按钮1",
                                    "按钮3",        "颜色选择器1",   "按钮_Na1",    "按钮更多元素", "画板1",
                                    "table:查找框", "table:元素_Cl", "table:粒子_0"};
        for (const QString& place : places) QTest::newRow(qPrintable(place)) << place;
    }
    void shortcutsFromEveryPlace() {
        QFETCH(QString, focus);
        MainWindow& w = open();
        int asked = 0;
        w.chooseName = [&asked](QWidget*, QString&) {
            ++asked;
            return false;  // cancelled: nothing written
        };
        QWidget* target = place(w, focus);
        QVERIFY(target);
        QWidget* window = target->window();
        const auto focusOn = [&] {
            QApplication::setActiveWindow(window);
            target->setFocus();
            if (auto* edit = qobject_cast<QLineEdit*>(target)) edit->deselect();
            return QApplication::focusWidget() == target;
        };

        // From the main window it opens the table, from the table it keeps it.
        if (window != w.elementTable && w.elementTable) w.elementTable->hide();
        QVERIFY(focusOn());
        QTest::keyClick(target, Qt::Key_E, Qt::ControlModifier);
        QVERIFY(w.elementTable && w.elementTable->isVisible());
        QTRY_VERIFY(w.elementTable->searchBox->hasFocus());  // ready for a search

        QVERIFY(focusOn());
        QApplication::clipboard()->clear();
        QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboardPicture().size(), QSize(480, 120));

        QVERIFY(focusOn());
        QTest::keyClick(target, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(asked, 1);

        // The platform's other copy keys go the same way (Ctrl+Insert on Linux).
        for (const QKeySequence& copy : QKeySequence::keyBindings(QKeySequence::Copy)) {
            if (copy == QKeySequence(Qt::CTRL | Qt::Key_C)) continue;
            QVERIFY(focusOn());
            QApplication::clipboard()->clear();
            QTest::keySequence(target, copy);
            QVERIFY2(!clipboardPicture().isNull(), qPrintable(copy.toString()));
        }

        // Ctrl+W puts the main window's diagram into the worksheet window
        // and brings that up, from the element table as from the main window.
        if (w.worksheet) w.worksheet->hide();
        QVERIFY(focusOn());
        QTest::keyClick(target, Qt::Key_W, Qt::ControlModifier);
        QVERIFY(w.worksheet && w.worksheet->isVisible());
    }

    // An edit box with text selected keeps Ctrl+C for that text, in both
    // windows; the other shortcuts still work there.
    void selectedTextKeepsCopy() {
        MainWindow& w = open();
        QApplication::clipboard()->clear();
        w.ui.编辑框1->setFocus();
        w.ui.编辑框1->selectAll();
        QTest::keyClick(w.ui.编辑框1, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("118"));
        QVERIFY(clipboardPicture().isNull());
        QTest::keyClick(w.ui.编辑框1, Qt::Key_E, Qt::ControlModifier);
        QVERIFY(w.elementTable && w.elementTable->isVisible());

        ElementTableWindow& table = openTable(w);
        table.searchBox->setText(QStringLiteral("Cl-"));
        table.searchBox->selectAll();
        QTest::keyClick(table.searchBox, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Cl-"));
    }

    // "Pick Cl⁻, press Ctrl+C": the element table's copy is of the main
    // window's diagram as it now stands.
    void elementTableCopiesThePick() {
        MainWindow& w = open();
        ElementTableWindow& table = openTable(w);
        QTest::keyClicks(table.searchBox, QStringLiteral("Cl-"));
        QTest::keyClick(table.searchBox, Qt::Key_Return);
        QCOMPARE(w.ui.编辑框1->text(), QStringLiteral("17"));
        QApplication::clipboard()->clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
        const QImage copied = clipboardPicture();
        QVERIFY(!copied.isNull());
        // Three shells drawn: narrower than the default's seven.
        QVERIFY2(copied.width() < 480, qPrintable(QString::number(copied.width())));
    }

    // The tab order of the layout stays; the canvas comes after it.
    void tabOrder() {
        MainWindow& w = open();
        QStringList expected = {"编辑框1", "编辑框2", "编辑框3", "编辑框4", "编辑框5", "编辑框6",
                                "编辑框7", "编辑框8", "按钮3",   "按钮1",   "按钮2",   "颜色选择器1"};
        for (const diagram::ElementPreset& preset : diagram::elementPresets)
            expected << QString::fromUtf8(preset.buttonName);
        expected << "按钮更多元素"
                 << "画板1";
        QCOMPARE(::tabOrder(&w), expected);
        // Tab from the last control reaches the canvas, and on to the first.
        w.ui.按钮更多元素->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.ui.画板1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.ui.编辑框1);
        // A click on the canvas leaves the focus where it was.
        QTest::mouseClick(w.ui.画板1, Qt::LeftButton, {}, QPoint(100, 60));
        QCOMPARE(QApplication::focusWidget(), w.ui.编辑框1);
    }

    // Every control of the main window has a name of its own.
    void mainWindowNames() {
        MainWindow& w = open();
        // The boxes by the caption lines beside them, in order.
        QStringList captions = w.ui.标签1->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(captions.size(), 8);
        for (int n = 1; n <= 8; ++n) {
            QAccessibleInterface* box = accessible(w.findChild<QLineEdit*>(QStringLiteral("编辑框%1").arg(n)));
            QVERIFY(box);
            QCOMPARE(box->role(), QAccessible::EditableText);
            QCOMPARE(box->text(QAccessible::Name), captions[n - 1].trimmed());
        }
        std::set<QString> presetNames;
        for (const diagram::ElementPreset& preset : diagram::elementPresets) {
            QAccessibleInterface* button = accessible(w.findChild<QPushButton*>(QString::fromUtf8(preset.buttonName)));
            QVERIFY(button);
            QCOMPARE(button->role(), QAccessible::Button);
            QCOMPARE(button->text(QAccessible::Name), QString::fromStdString(behaviour::presetName(preset)));
            presetNames.insert(button->text(QAccessible::Name));
        }
        QCOMPARE(presetNames.size(), diagram::elementPresets.size());
        QCOMPARE(accessible(w.ui.按钮_Fe3)->text(QAccessible::Name), QStringLiteral("Fe³⁺ 铁离子"));
        for (QWidget* button : {static_cast<QWidget*>(w.ui.按钮1), static_cast<QWidget*>(w.ui.按钮2),
                                static_cast<QWidget*>(w.ui.按钮3), static_cast<QWidget*>(w.ui.按钮更多元素)})
            QVERIFY2(!accessible(button)->text(QAccessible::Name).isEmpty(), qPrintable(button->objectName()));
        QVERIFY(!accessible(w.ui.图片框2)->text(QAccessible::Name).isEmpty());
    }

    // The picker says its colour, and so does each swatch.
    void colourNames() {
        MainWindow& w = open();
        toolkit::ColorPicker* picker = w.ui.颜色选择器1;
        QCOMPARE(accessible(picker)->text(QAccessible::Name), QStringLiteral("绘图颜色：黑色"));
        picker->setFocus();
        QTest::keyClick(picker, Qt::Key_Space);
        QFrame* dropDown = picker->dropDown();
        QVERIFY(dropDown);
        std::set<QString> names;
        const auto swatches = dropDown->findChildren<QToolButton*>();
        QCOMPARE(swatches.size(), 40);
        for (QToolButton* swatch : swatches) {
            const QString name = accessible(swatch)->text(QAccessible::Name);
            QVERIFY2(!name.startsWith(QStringLiteral("红 ")), qPrintable(swatch->objectName()));  // a real name
            names.insert(name);
        }
        QCOMPARE(names.size(), std::size_t(40));
        QTest::mouseClick(dropDown->findChild<QToolButton*>(QStringLiteral("swatch_FF0000")), Qt::LeftButton);
        QCOMPARE(accessible(picker)->text(QAccessible::Name), QStringLiteral("绘图颜色：红色"));
    }

    // The canvas is an image named after what it shows; a change of the
    // diagram renames it and tells assistive technology so.
    void canvasDescribesTheDiagram() {
        MainWindow& w = open();
        QAccessibleInterface* canvas = accessible(w.ui.画板1);
        QVERIFY(canvas);
        QCOMPARE(canvas->role(), QAccessible::Graphic);
        QVERIFY(canvas->state().focusable);
        const behaviour::CanvasText start = behaviour::canvasText(diagram::diagramParameters);
        QCOMPARE(canvas->text(QAccessible::Name), QString::fromStdString(start.name));
        QCOMPARE(canvas->text(QAccessible::Description), QString::fromStdString(start.description));

        accessibleEvents.clear();
        w.ui.按钮_Na1->click();
        QTRY_VERIFY2(canvas->text(QAccessible::Name).startsWith(QStringLiteral("Na⁺ 钠离子")),
                     qPrintable(canvas->text(QAccessible::Name)));
        const auto told = [](QAccessible::Event type, QObject* object) {
            return std::count(accessibleEvents.begin(), accessibleEvents.end(), std::pair{type, object});
        };
        // Once, though the preset writes eight boxes. Without a bridge to
        // assistive technology (the offscreen platform) Qt passes no event on.
        if (QAccessible::isActive()) {
            QCOMPARE(told(QAccessible::NameChanged, w.ui.画板1), 1);
            QCOMPARE(told(QAccessible::DescriptionChanged, w.ui.画板1), 1);
        }

        // A broken rule reaches the description, as the hint line shows it.
        w.ui.编辑框3->setText(QStringLiteral("9"));
        QTRY_VERIFY(canvas->text(QAccessible::Description).size() > canvas->text(QAccessible::Name).size());
        w.ui.画板1->grab();
        QVERIFY(w.hintWarns());
        const QString warning = w.hintShown().section(QStringLiteral("  "), -1).remove(QChar(0x2026));
        QVERIFY2(canvas->text(QAccessible::Description).contains(warning), qPrintable(warning));
    }

    void elementTableNames() {
        MainWindow& w = open();
        ElementTableWindow& table = openTable(w);
        std::set<QString> names;
        for (int z = 1; z <= 118; ++z) {
            QAccessibleInterface* cell = accessible(table.cell(z));
            QVERIFY(cell);
            names.insert(cell->text(QAccessible::Name));
            QCOMPARE(cell->text(QAccessible::Description), QStringLiteral("%1 号元素").arg(z));
        }
        QCOMPARE(names.size(), std::size_t(118));
        QCOMPARE(accessible(table.cell(26))->text(QAccessible::Name), QStringLiteral("铁 Fe"));
        QVERIFY(!accessible(table.searchBox)->text(QAccessible::Name).isEmpty());
        table.chooseElement(26);
        QAccessibleInterface* ion = accessible(table.findChild<QPushButton*>(QStringLiteral("粒子_3")));
        QVERIFY(ion && ion->text(QAccessible::Name).contains(QStringLiteral("Fe³⁺")));
    }

    // The colour drop-down by keyboard: the focus starts on the current
    // colour, arrows move it (shown by a frame), Enter chooses, Esc leaves.
    void colourByKeyboard() {
        MainWindow& w = open();
        toolkit::ColorPicker* picker = w.ui.颜色选择器1;
        QSignalSpy picked(picker, &toolkit::ColorPicker::colorPicked);
        picker->setFocus();
        QTest::keyClick(picker, Qt::Key_Space);
        QFrame* dropDown = picker->dropDown();
        QVERIFY(dropDown);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("swatch_000000"));
        const auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
        const auto focused = [] { return QApplication::focusWidget()->objectName(); };
        press(Qt::Key_Down);
        QCOMPARE(focused(), QStringLiteral("swatch_800000"));
        press(Qt::Key_Right);
        QCOMPARE(focused(), QStringLiteral("swatch_FF6600"));
        press(Qt::Key_Up);
        press(Qt::Key_Up);  // the top row is the edge
        QCOMPARE(focused(), QStringLiteral("swatch_993300"));
        for (int i = 0; i < 5; ++i) press(Qt::Key_Down);
        QCOMPARE(focused(), QStringLiteral("moreColors"));
        press(Qt::Key_Up);
        QCOMPARE(focused(), QStringLiteral("swatch_FF99CC"));

        // The focused swatch looks different from itself unfocused.
        auto* swatch = qobject_cast<QWidget*>(QApplication::focusWidget());
        const QImage withFocus = swatch->grab().toImage();
        press(Qt::Key_Right);
        QVERIFY(swatch->grab().toImage() != withFocus);

        press(Qt::Key_Return);
        QVERIFY(!picker->dropDown());
        QCOMPARE(picked.size(), 1);
        QCOMPARE(picked[0][0].toUInt(), toolkit::toToolkitColor(QColor(0xFFCC99)));

        QTest::keyClick(picker, Qt::Key_Space);
        QCOMPARE(focused(), QStringLiteral("swatch_FFCC99"));
        press(Qt::Key_Left);
        press(Qt::Key_Escape);
        QVERIFY(!picker->dropDown());
        QCOMPARE(picked.size(), 1);
        QCOMPARE(QApplication::focusWidget(), picker);
    }

    // The element table by keyboard: a search leaves the focus on the cell
    // found, arrows move in the table's layout with a visible mark, Enter
    // goes on to the atom and ions.
    void elementTableByKeyboard() {
        MainWindow& w = open();
        ElementTableWindow& table = openTable(w);
        QTest::keyClicks(table.searchBox, QStringLiteral("Fe"));
        QTest::keyClick(table.searchBox, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), table.cell(26));

        const QImage focused = table.cell(26)->grab().toImage();
        const auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
        press(Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), table.cell(44));  // Ru
        QVERIFY(table.cell(26)->grab().toImage() != focused);
        QCOMPARE(table.chosenElement(), 26);  // moving chooses nothing
        press(Qt::Key_Left);
        press(Qt::Key_Left);
        QCOMPARE(QApplication::focusWidget(), table.cell(42));  // Mo
        press(Qt::Key_Return);
        QCOMPARE(table.chosenElement(), 42);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("粒子_0"));
        press(Qt::Key_Return);
        QCOMPARE(w.ui.编辑框1->text(), QStringLiteral("42"));
        // Shift+Tab leads back through the cells to the search box.
        table.cell(1)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), table.searchBox);
    }

    // The canvas's menu by keyboard, from the Menu key and Shift+F10; its
    // focus shows.
    void canvasMenuByKeyboard_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Menu") << int(Qt::Key_Menu) << int(Qt::NoModifier);
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
    }
    void canvasMenuByKeyboard() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        MainWindow& w = open();
        const QImage unfocused = w.ui.画板1->grab().toImage();
        w.ui.画板1->setFocus(Qt::TabFocusReason);
        QVERIFY(w.ui.画板1->grab().toImage() != unfocused);
        MenuWatch menu;
        QTest::keyClick(w.ui.画板1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // The export rows, then 加入工作表.
        QTRY_COMPARE(menu.shown.size(), int(behaviour::exportActions().size()) + 1);
        QCOMPARE(menu.shown.first(), w.exportAction(behaviour::ExportId::Copy)->text());
        QCOMPARE(menu.shown.last(), w.addToWorksheetAction->text());
    }
};

QTEST_MAIN(KeyboardAccessTest)
#include "keyboard_access_test.moc"
