// The program's start and exit.
#include <QApplication>

#include "diagram/diagram_parameters.h"
#include "graphics/graphics_session.h"
#include "frontends/qt/main_window.h"
#include "frontends/qt/program_start.h"
#include "platform/files/safe_save.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // A save cut short by a signal leaves no temporary file beside the target.
    files::removeTemporariesOnInterrupt();
    ui::installTranslations(app);
    ui::installFatalErrorReporter();
    // The model and diagramBitmap live until exit, where they are released.
    diagram::createDiagramGlobals();
    graphics::GraphicsSession::InitializeModule();
    // The window's destruction, when main returns, stops the engine.
    const std::unique_ptr<ui::MainWindow> window = ui::createMainWindow();
    window->show();
    return app.exec();
}
