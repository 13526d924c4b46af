#include "frontends/win32/export_commands.h"

#include <commdlg.h>
#include <algorithm>
#include <cstring>

#include "behaviour/clipboard_bitmap.h"
#include "behaviour/texts.h"
#include "frontends/win32/clipboard_emf.h"
#include "frontends/win32/wide_text.h"

namespace win32ui {

namespace {

// The dialog once, opened on `fileName` (empty: the dialog's own start).
bool askOnce(HWND owner, const behaviour::ExportAction& action, std::wstring& fileName) {
    // Label and pattern, each ended by a null, and a null after the last.
    std::wstring filter = widen(action.filterLabel);
    filter.push_back(L'\0');
    filter += widen(action.filterPattern);
    filter.push_back(L'\0');
    const std::wstring title = widen(action.dialogTitle);
    const std::wstring extension = widen(action.dialogExtension);
    std::wstring buffer(32768, L'\0');
    fileName.copy(buffer.data(), std::min(fileName.size(), buffer.size() - 1));
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = buffer.data();
    dialog.nMaxFile = DWORD(buffer.size());
    dialog.lpstrTitle = title.empty() ? nullptr : title.c_str();
    dialog.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
    if (!GetSaveFileNameW(&dialog)) return false;
    fileName = buffer.c_str();
    return true;
}

}  // namespace

bool chooseFileName(HWND owner, const behaviour::ExportAction& action, std::wstring& fileName) {
    fileName.clear();
    while (askOnce(owner, action, fileName)) {
        // The dialog confirmed the typed name; the name rule may make
        // another, whose file is replaced only when the user agrees.
        const std::string typed = narrow(fileName);
        const std::wstring target = widen(action.targetName(typed));
        if (!behaviour::needsReplaceQuestion(action, typed,
                                             GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES, true))
            return true;
        const std::wstring name = target.substr(target.find_last_of(L"\\/") + 1);
        if (MessageBoxW(owner, widen(behaviour::texts::replaceQuestion(narrow(name))).c_str(),
                        widen(behaviour::texts::replaceTitle).c_str(),
                        MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES)
            return true;
    }
    return false;
}

bool putDibOnClipboard(HWND owner, const std::vector<std::uint8_t>& dib, int scale) {
    HGLOBAL block = nullptr;
    if (!dib.empty() && (block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, dib.size()))) {
        std::memcpy(GlobalLock(block), dib.data(), dib.size());
        GlobalUnlock(block);
    }
    // The window owns the clipboard while it is open: with no owner,
    // EmptyClipboard leaves none and SetClipboardData refuses the block.
    if (!OpenClipboard(owner)) {
        if (block) GlobalFree(block);
        return false;
    }
    EmptyClipboard();
    // The clipboard owns the block once it takes it; one it refused is ours.
    const bool taken = block && SetClipboardData(CF_DIB, block);
    if (block && !taken) GlobalFree(block);
    putDiagramMetafile(scale);  // the same drawing as vectors, for programs that paste them
    CloseClipboard();
    return taken;
}

bool runExportAction(HWND owner, const behaviour::ExportAction& action, const FileChooser& choose) {
    if (action.kind == behaviour::ExportKind::Copy)
        return putDibOnClipboard(owner, behaviour::clipboardDib(action.scale), action.scale);
    std::wstring chosen;
    const bool named = choose ? choose(owner, action, chosen) : chooseFileName(owner, action, chosen);
    if (!named) return false;
    const behaviour::SaveOutcome outcome = behaviour::runSave(action, narrow(chosen));
    if (!outcome.written)
        MessageBoxW(owner, widen(outcome.failureMessage).c_str(), widen(outcome.failureTitle).c_str(),
                    MB_OK | MB_ICONWARNING);
    return outcome.written;
}

}  // namespace win32ui
