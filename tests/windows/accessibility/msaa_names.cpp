// What a screen reader on Windows reads of zelvaro.exe: starts the program,
// asks every control of the main window for its accessible object through
// oleacc (AccessibleObjectFromWindow, as MSAA clients do) and checks the
// names: eight edit boxes with eight names, 38 presets with 38, the canvas a
// graphic whose name follows the diagram. Prints each control's role and
// name; exit code 0 when all checks pass.
// msaa_names.exe PATH\TO\zelvaro.exe
#include <windows.h>
#include <oleacc.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <set>
#include <string>
#include <vector>

namespace {

// Counts failed checks; wmain's exit code is 1 when any failed.
int failures = 0;

// Each check prints one ok or FAILED line with its description.
void check(bool ok, const wchar_t* what) {
    std::fwprintf(stdout, L"%ls %ls\n", ok ? L"ok     " : L"FAILED ", what);
    if (!ok) ++failures;
}

// One control's accessible name and role. failure keeps the HRESULT when no accessible object was
// found, leaving the name empty and the role 0.
struct Read {
    std::wstring name;
    long role = 0;
    HRESULT failure = S_OK;
};

Read readControl(HWND control) {
    Read read;
    IAccessible* object = nullptr;
    // OBJID_CLIENT asks for the control's client object, the one a screen reader names.
    const HRESULT found = AccessibleObjectFromWindow(control, DWORD(OBJID_CLIENT), __uuidof(IAccessible),
                                                     reinterpret_cast<void**>(&object));
    if (FAILED(found) || !object) {
        read.failure = found;
        return read;
    }
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    // CHILDID_SELF asks about the object itself rather than one of its children.
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    // A call can succeed and still return no BSTR, so the name is kept only when one came back.
    if (SUCCEEDED(object->get_accName(self, &name)) && name) read.name = name;
    SysFreeString(name);
    VARIANT role;
    VariantInit(&role);
    // Only an integer role is kept; any other variant leaves role 0.
    if (SUCCEEDED(object->get_accRole(self, &role)) && role.vt == VT_I4) read.role = role.lVal;
    object->Release();
    return read;
}

std::wstring className(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// EnumChildWindows visits every descendant, not only the direct children, so preset buttons inside
// the group box are included.
std::vector<HWND> descendants(HWND parent) {
    std::vector<HWND> found;
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM all) {
            reinterpret_cast<std::vector<HWND>*>(all)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    // Exit code 2 means no program was given or it could not be started.
    if (argc < 2) return 2;
    _setmode(_fileno(stdout), _O_U8TEXT);  // the names are Chinese
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // Quoted so that a path with spaces stays one argument; CreateProcessW takes a writable
    // command line, hence data().
    std::wstring command = L"\"" + std::wstring(argv[1]) + L"\"";
    STARTUPINFOW start{};
    start.cb = sizeof(start);
    PROCESS_INFORMATION program{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start, &program)) {
        std::fwprintf(stderr, L"cannot start %ls\n", argv[1]);
        return 2;
    }
    // Waits up to 20 s for input idle, then polls for the main window class 200 times at 100 ms.
    WaitForInputIdle(program.hProcess, 20000);
    HWND main = nullptr;
    for (int tries = 0; tries < 200 && !main; ++tries) {
        main = FindWindowW(L"ZelvaroMainWindow", nullptr);
        if (!main) Sleep(100);
    }
    check(main != nullptr, L"the main window is there");
    if (main) {
        std::vector<std::wstring> boxes;
        std::set<std::wstring> presets;
        HWND canvas = nullptr, group = nullptr;
        for (HWND control : descendants(main)) {
            const Read read = readControl(control);
            std::fwprintf(stdout, L"  %-20ls role %2ld  %ls%ls\n", className(control).c_str(), read.role,
                          read.name.c_str(), FAILED(read.failure) ? L" (no accessible object)" : L"");
            if (FAILED(read.failure)) std::fwprintf(stdout, L"    0x%08lx\n", static_cast<unsigned long>(read.failure));
            const std::wstring type = className(control);
            // Boxes are collected in enumeration order, which must match the caption order in the
            // check below.
            if (_wcsicmp(type.c_str(), L"Edit") == 0) boxes.push_back(read.name);
            if (type == L"ZelvaroCanvas") canvas = control;
            // Buttons count as presets only after the group has been seen and only when it is
            // their parent; the more-elements button is left out.
            if (read.name == L"常用元素的结构示意图") group = control;
            if (_wcsicmp(type.c_str(), L"Button") == 0 && GetParent(control) == group && read.name != L"更多元素…")
                presets.insert(read.name);
        }
        check(boxes == std::vector<std::wstring>{L"核电荷", L"第1层", L"第2层", L"第3层", L"第4层", L"第5层", L"第6层",
                                                 L"第7层"},
              L"the eight edit boxes are named by their captions");
        // A set, so two presets with the same name would leave fewer than 38.
        check(presets.size() == 38 && !presets.count(L"") && presets.count(L"Fe³⁺ 铁离子"),
              L"the 38 presets have 38 names, by species");
        const Read before = canvas ? readControl(canvas) : Read{};
        // rfind(prefix, 0) == 0 tests that the name starts with the prefix.
        check(before.role == ROLE_SYSTEM_GRAPHIC && before.name.rfind(L"Og ", 0) == 0,
              L"the canvas is a graphic named after the diagram");
        // A preset pressed: the canvas's name follows.
        for (HWND control : descendants(main))
            if (readControl(control).name == L"Na⁺ 钠离子") SendMessageW(control, BM_CLICK, 0, 0);
        const Read after = canvas ? readControl(canvas) : Read{};
        check(after.name.rfind(L"Na⁺ 钠离子", 0) == 0, L"the canvas's name follows the diagram");
        std::fwprintf(stdout, L"  canvas: %ls -> %ls\n", before.name.c_str(), after.name.c_str());
        // Tab reaches the canvas last: before the first edit box, going round.
        HWND firstBox = FindWindowExW(main, nullptr, L"Edit", nullptr);
        // Going backwards from the first box reaches the canvas, and forwards from the canvas
        // reaches the first box again, so the canvas is last in the tab cycle.
        check(canvas && firstBox && GetNextDlgTabItem(main, firstBox, TRUE) == canvas &&
                  GetNextDlgTabItem(main, canvas, FALSE) == firstBox,
              L"Tab reaches the canvas after every other control");
        // The element table's cells by element.
        for (HWND control : descendants(main))
            if (readControl(control).name == L"更多元素…") PostMessageW(control, BM_CLICK, 0, 0);
        HWND table = nullptr;
        for (int tries = 0; tries < 100 && !table; ++tries) {
            table = FindWindowW(nullptr, L"元素周期表");
            if (!table) Sleep(100);
        }
        std::set<std::wstring> cells;
        if (table)
            for (HWND control : descendants(table)) {
                const std::wstring name = readControl(control).name;
                if (name == L"铁 Fe" || name == L"氢 H" || name == L"氯 Cl") cells.insert(name);
            }
        check(cells.size() == 3, L"the element table's cells are named by element");
        // Closes the program by its main window; if it hasn't exited within 10 s it is terminated.
        PostMessageW(main, WM_CLOSE, 0, 0);
    }
    if (WaitForSingleObject(program.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(program.hProcess, 1);
    CloseHandle(program.hThread);
    CloseHandle(program.hProcess);
    return failures ? 1 : 0;
}
