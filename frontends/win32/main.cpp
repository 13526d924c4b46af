// The Windows program's start and exit.
#include <windows.h>
#include <commctrl.h>
#include <memory>

#include "diagram/diagram_parameters.h"
#include "frontends/win32/main_window.h"
#include "frontends/win32/wide_text.h"
#include "graphics/binding.h"
#include "graphics/graphics_session.h"

namespace {

void showFatalError(const char* message) {
    MessageBoxW(nullptr, win32ui::widen(message).c_str(), L"Zelvaro", MB_OK | MB_ICONERROR);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_TAB_CLASSES};
    InitCommonControlsEx(&controls);
    graphics::setFatalErrorReporter(&showFatalError);

    // The model and diagramBitmap live until exit, where they are released.
    diagram::createDiagramGlobals();
    graphics::GraphicsSession::InitializeModule();
    const std::unique_ptr<win32ui::MainWindow> main = win32ui::MainWindow::create();
    if (!main) {
        showFatalError("The main window could not be created.");
        return 1;
    }
    HWND window = main->handle();
    ShowWindow(window, show);
    UpdateWindow(window);

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // Esc, the shortcuts and Tab; the window may be gone by now.
        if (main->translateKeys(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return int(msg.wParam);
}
