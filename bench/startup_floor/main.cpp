// The floor of the start-up benchmark: a minimal Qt Widgets window, the
// size of the program's main window, that paints once (a line and a word)
// and quits. Prints its peak resident memory at that moment, as the
// program's start-up timer does.
#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

long peakKib() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

class Window : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawLine(10, 10, 200, 10);
        painter.drawText(10, 40, QStringLiteral("Na"));
        painter.end();
        if (painted) return;
        painted = true;
        std::printf("painted, peak %ld KiB\n", peakKib());
        std::fflush(stdout);
        QTimer::singleShot(0, qApp, &QApplication::quit);
    }

private:
    bool painted = false;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    Window window;
    window.resize(934, 445);
    window.show();
    return app.exec();
}
