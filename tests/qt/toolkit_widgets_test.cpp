// The toolkit's own widgets: the short-integer edit box, the colour picker
// and the canvas.
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QFrame>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "frontends/qt/toolkit/canvas.h"
#include "frontends/qt/toolkit/color_picker.h"
#include "frontends/qt/toolkit/label.h"
#include "frontends/qt/toolkit/short_int_edit.h"
#include "platform/win32/device_context.h"

using toolkit::ShortIntEdit;

namespace {

// Types each character as a key press with that text (keyClicks takes
// ASCII only).
void type(QWidget* widget, const QString& text) {
    // Characters are taken one QChar at a time, so each becomes its own key event and the edit's
    // filter sees them one by one.
    for (QChar c : text) {
        // ASCII goes through keyClick, which supplies a real key code. Any other character is sent
        // as Qt::Key_unknown with only its text, so the edit must decide from the text alone.
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

}  // namespace

// Drives the widgets as a user would, through key, mouse and focus events, and reads the result
// back from their text, signals, pixmaps and line positions.
class ToolkitWidgetsTest : public QObject {
    Q_OBJECT

private:
    // An edit box and a second control to move the focus to, in an active
    // window.
    struct Form {
        // Declared first, so the window exists before the two members below are parented to it.
        // Those two are deleted along with it.
        QWidget window;
        ShortIntEdit* edit = new ShortIntEdit(&window);
        QLineEdit* other = new QLineEdit(&window);
        // Showing, activating and focusing the edit lets key clicks and the later focus move act
        // on a real focus chain. Each test still waits for activation, because the platform does
        // it asynchronously.
        Form() {
            auto* column = new QVBoxLayout(&window);
            column->addWidget(edit);
            column->addWidget(other);
            window.show();
            window.activateWindow();
            edit->setFocus();
        }
    };

private slots:
    // Each row is typed key by key. `shown` is what the edit is left holding once the filter has
    // dropped every rejected character.
    void typingKeepsOnlyDigitsAndMinus_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter between digits") << "1a2"
                                               << "12";
        QTest::newRow("letters only") << "abc"
                                      << "";
        QTest::newRow("minus and digits") << "-40"
                                          << "-40";
        // Space, plus and point are all refused, so " +3.9" keeps only 3 and 9.
        QTest::newRow("space, plus, point") << " +3.9"
                                            << "39";
        // The first character is not ASCII, so it goes through sendKeyEvent and is refused; only
        // the 2 survives.
        QTest::newRow("full-width digit") << QString::fromUtf8("\xEF\xBC\x91") + "2"
                                          << "2";
    }
    void typingKeepsOnlyDigitsAndMinus() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Form form;
        QVERIFY(QTest::qWaitForWindowActive(&form.window));
        QSignalSpy changed(form.edit, &QLineEdit::textChanged);
        type(form.edit, typed);
        QCOMPARE(form.edit->text(), shown);
        // Rejected keys emit no textChanged. For example, "1a2" shows "12" and counts two changes.
        QCOMPARE(changed.count(), shown.size());  // one change per accepted character
    }

    // keyClicks is enough here because the text is ASCII. "123" becomes "12" after Backspace; Home
    // puts the cursor before 1, and Delete removes it, leaving "2".
    void controlKeysStillWork() {
        Form form;
        QVERIFY(QTest::qWaitForWindowActive(&form.window));
        QTest::keyClicks(form.edit, "123");
        QTest::keyClick(form.edit, Qt::Key_Backspace);
        QTest::keyClick(form.edit, Qt::Key_Home);
        QTest::keyClick(form.edit, Qt::Key_Delete);
        QCOMPARE(form.edit->text(), QStringLiteral("2"));
    }

    // On focus loss the text is read like atoi, clamped to a short, and
    // written back (0 as empty) only when that differs; a rewrite is one more
    // text change.
    void focusLossNormalizes_data() {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("after");
        // 99999 is past the short range, so it is clamped to 32767. The row below clamps at the
        // other end.
        QTest::newRow("above the range") << "99999" << false << "32767";
        QTest::newRow("below the range") << "-40000" << false << "-32768";
        QTest::newRow("leading zeros") << "007" << false << "7";
        QTest::newRow("zero") << "0" << false << "";
        // A lone minus reads as 0, which is written back as empty. That differs from "-", so one
        // change is counted.
        QTest::newRow("lone minus") << "-" << false << "";
        QTest::newRow("minus zero") << "-0" << false << "";
        QTest::newRow("range ends stay") << "-32768" << false << "-32768";
        QTest::newRow("plain value stays") << "12" << false << "12";
        QTest::newRow("empty stays") << "" << false << "";
        // Pasting bypasses the per-key filter, so the letters reach the box and only the
        // focus-loss read removes them.
        QTest::newRow("pasted letters after digits") << "12abc" << true << "12";
        QTest::newRow("pasted letters only") << "abc" << true << "";
        // Read like atoi: leading spaces and the plus are skipped and reading stops at x, giving
        // 45.
        QTest::newRow("pasted spaces and sign") << "  +45x" << true << "45";
    }
    void focusLossNormalizes() {
        QFETCH(QString, entered);
        QFETCH(bool, pasted);
        QFETCH(QString, after);
        Form form;
        QVERIFY(QTest::qWaitForWindowActive(&form.window));
        if (pasted) {
            QApplication::clipboard()->setText(entered);
            QTest::keyClick(form.edit, Qt::Key_V, Qt::ControlModifier);
        } else {
            type(form.edit, entered);
        }
        QCOMPARE(form.edit->text(), entered);  // nothing changes before the focus leaves
        // The spy starts after the text is entered, so it counts only the rewrite made on focus
        // loss.
        QSignalSpy changed(form.edit, &QLineEdit::textChanged);
        form.other->setFocus();
        // Focus changes arrive as events, so the check is retried until the edit has let go.
        QTRY_VERIFY(!form.edit->hasFocus());
        QCOMPARE(form.edit->text(), after);
        QCOMPARE(changed.count(), after == entered ? 0 : 1);
    }

    // The picked value puts red in the low byte. Teal 008080 becomes 0x808000, and QColor(1, 2, 3)
    // becomes 0x030201.
    void colorPickerDropDown_data() {
        QTest::addColumn<QString>("swatch");
        QTest::addColumn<QColor>("inDialog");
        QTest::addColumn<quint32>("picked");
        QTest::newRow("red swatch") << "swatch_FF0000" << QColor() << quint32(0x0000FF);
        QTest::newRow("teal swatch") << "swatch_008080" << QColor() << quint32(0x808000);
        QTest::newRow("dialog colour") << "" << QColor(1, 2, 3) << quint32(0x030201);
        // The dialog's alpha of 0 is dropped: (10, 20, 30) gives 0x1E140A, which is opaque like
        // every other pick.
        QTest::newRow("dialog gives no transparency") << "" << QColor(10, 20, 30, 0) << quint32(0x1E140A);
    }
    void colorPickerDropDown() {
        QFETCH(QString, swatch);
        QFETCH(QColor, inDialog);
        QFETCH(quint32, picked);
        QWidget window;
        auto* picker = new toolkit::ColorPicker(&window);
        picker->setGeometry(0, 0, 80, 24);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(picker->color(), 0u);  // black at first
        QSignalSpy spy(picker, &toolkit::ColorPicker::colorPicked);

        // A click opens the drop-down. dropDown() returns it while it is open and null once a
        // colour is picked.
        QTest::mouseClick(picker, Qt::LeftButton);
        QFrame* dropDown = picker->dropDown();
        QVERIFY(dropDown);
        if (!swatch.isEmpty()) {
            auto* button = dropDown->findChild<QToolButton*>(swatch);
            QVERIFY(button);
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            // The full dialog runs modally: answer it from inside its loop.
            QTimer::singleShot(0, [inDialog] {
                auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                QVERIFY(!dialog->testOption(QColorDialog::ShowAlphaChannel));
                dialog->setCurrentColor(inDialog);
                dialog->accept();
            });
            auto* more = dropDown->findChild<QPushButton*>(QStringLiteral("moreColors"));
            QVERIFY(more);
            QTest::mouseClick(more, Qt::LeftButton);
        }
        // Both a swatch and the dialog close the drop-down, and each emits exactly one
        // colorPicked.
        QVERIFY(!picker->dropDown());
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<std::uint32_t>(), picked);
        QCOMPARE(picker->color(), picked);
    }

    // Rejecting the dialog after changing its colour must emit nothing and must keep the colour
    // set earlier.
    void colorPickerDialogCancelledPicksNothing() {
        QWidget window;
        auto* picker = new toolkit::ColorPicker(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        picker->setColor(0x123456);
        QSignalSpy spy(picker, &toolkit::ColorPicker::colorPicked);
        QTest::mouseClick(picker, Qt::LeftButton);
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->setCurrentColor(Qt::red);
            dialog->reject();
        });
        // Relies on the previous click having left the drop-down open with its more-colours
        // button.
        QTest::mouseClick(picker->dropDown()->findChild<QPushButton*>(QStringLiteral("moreColors")), Qt::LeftButton);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(picker->color(), 0x123456u);
    }

    // Lines break at "\r\n" (blank lines kept), wrap at the width, and stand
    // one em apart from the top-left corner, baseline to baseline.
    void labelLaysOutLines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        // Zero is used where the line count depends on font metrics, so that case only requires
        // more than one line.
        QTest::addColumn<int>("lines");  // 0: more than one, by wrapping
        QTest::newRow("CR LF breaks") << "a\r\nb" << 100 << 2;
        // The two CR LF pairs in a row make an empty middle line, and it still counts as one of
        // the three.
        QTest::newRow("blank line kept") << QString::fromUtf8("核电荷\r\n\r\n第1层") << 48 << 3;
        QTest::newRow("LF breaks too") << "a\nb" << 100 << 2;
        // The ampersand is drawn as text, not taken as a mnemonic, so it neither splits nor drops
        // anything.
        QTest::newRow("ampersand is text") << "a&b" << 100 << 1;
        QTest::newRow("long line wraps") << QString::fromUtf8("打赏纯属个人支持打赏纯属个人支持") << 60 << 0;
    }
    void labelLaysOutLines() {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(int, lines);
        toolkit::Label label;
        label.setText(text);
        label.resize(width, 200);
        const QList<QPointF> baselines = label.lineBaselines();
        if (lines)
            QCOMPARE(baselines.size(), lines);
        else
            QVERIFY(baselines.size() > 1);
        // Every line starts at x 0, and each baseline lies exactly one linePitch below the one
        // before.
        for (qsizetype i = 0; i < baselines.size(); ++i) {
            QCOMPARE(baselines[i].x(), 0.0);
            if (i) QCOMPARE(baselines[i].y() - baselines[i - 1].y(), qreal(label.linePitch()));
        }
        // The first line hangs from the top edge.
        QVERIFY(baselines.first().y() > 0 && baselines.first().y() <= label.linePitch());
    }

    // The paint event hands over a DC on a white surface of the canvas's
    // size; what is drawn on it shows, and every paint starts from white.
    void canvasPaintsThroughItsDeviceContext() {
        toolkit::Canvas canvas;
        canvas.resize(40, 30);
        int paints = 0;
        bool drawRed = true;
        // Runs once per paint. It checks the surface before drawing, so the checks see the state
        // the canvas hands over.
        QObject::connect(&canvas, &toolkit::Canvas::paint, [&](HDC dc) {
            ++paints;
            QVERIFY(dc);
            PaintSurface* target = deviceContextTarget(dc);
            QVERIFY(target);
            QCOMPARE(QSize(target->width, target->height), QSize(40, 30));
            // The far corner, (39, 29), is still white when the handler starts, so the whole 40 by
            // 30 surface was filled before the handler ran.
            QCOMPARE(GetPixel(dc, 39, 29), RGB(255, 255, 255));
            if (drawRed) SetPixel(dc, 3, 4, RGB(255, 0, 0));
        });
        // Each grab renders the canvas once, which the paint counter confirms.
        QImage first = canvas.grab().toImage();
        QCOMPARE(paints, 1);
        QCOMPARE(first.pixelColor(3, 4), QColor(Qt::red));
        QCOMPARE(first.pixelColor(20, 20), QColor(Qt::white));

        // The second paint draws nothing, so a white pixel at (3, 4) shows the red from the first
        // paint was not carried over.
        drawRed = false;
        QImage second = canvas.grab().toImage();
        QCOMPARE(paints, 2);
        QCOMPARE(second.pixelColor(3, 4), QColor(Qt::white));
    }
};

// Runs each private slot in the order declared, feeding every test the rows of its _data slot.
QTEST_MAIN(ToolkitWidgetsTest)
#include "toolkit_widgets_test.moc"
