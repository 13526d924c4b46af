/*
 * Gives chosen controls screen-reader names, descriptions and roles by subclassing them.
 * annotateControl stores an Annotation as a window property and installs annotatedProc. For the
 * client area, annotatedProc answers each WM_GETOBJECT with an AnnotatedAccessible that wraps the
 * system's standard object and replaces only the name, description and role of the control itself.
 * The annotation's describe callback runs on every query, so the text follows the current state,
 * and announceCanvasChange tells clients to ask again. The canvas is made reachable by Tab with a
 * painted focus rectangle, and element-table cells get arrow-key moves through a second subclass;
 * each subclass removes itself in WM_NCDESTROY.
 */
#include "frontends/win32/accessible_names.h"

#include <commctrl.h>
#include <oleacc.h>

#include "behaviour/accessible_names.h"
#include "behaviour/keyboard_access.h"
#include "diagram/diagram_parameters.h"
#include "diagram/element_presets.h"
#include "diagram/species_table.h"
#include "frontends/win32/main_window.h"
#include "frontends/win32/wide_text.h"

namespace win32ui {
namespace {

// Shorthand for widen, applied to the behaviour layer's UTF-8 strings before they reach the wide
// Windows calls.
std::wstring wide(const std::string& utf8) {
    return widen(utf8);
}

// What a control says of itself. It is owned through the window property from annotateControl
// until annotatedProc deletes it in WM_NCDESTROY; a role of 0 keeps the standard role.
struct Annotation {
    // Called anew on each query. AnnotatedAccessible copies the whole Annotation, so an object
    // already handed out keeps the callback it was made with.
    std::function<AccessibleText()> describe;
    long role = 0;
};

// The system's accessible object for a control with our name, description
// and role; every other question goes to the system's object. Interface
// ids by __uuidof: oleacc's import library also exports IID_IAccessible,
// as a call thunk that links in place of the id.
class AnnotatedAccessible final : public IAccessible {
public:
    // Takes over the caller's reference on `standard`, which the destructor releases, and starts
    // with one reference of its own that the creator must Release.
    AnnotatedAccessible(IAccessible* standard, const Annotation& annotation)
        : standard(standard), annotation(annotation) {}

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        // Only the three interfaces this class implements return this. One IAccessible pointer
        // serves all three because IAccessible derives from IDispatch, which derives from
        // IUnknown.
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
            *object = static_cast<IAccessible*>(this);
            // Each pointer handed out carries its own reference, which the client releases.
            AddRef();
            return S_OK;
        }
        // IEnumVARIANT, IOleWindow and the like: the system's object knows them.
        return standard->QueryInterface(iid, object);
    }
    // Interlocked, so references taken and dropped on different threads keep an exact count.
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references);
        // The last Release deletes the object, and the destructor then releases the wrapped
        // standard object.
        if (left == 0) delete this;
        return ULONG(left);
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return standard->GetTypeInfoCount(count); }
    // Type information and late-bound calls go to the standard object, so a name read through
    // Invoke is the system's answer, not the annotation.
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return standard->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return standard->GetIDsOfNames(iid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argument) override {
        return standard->Invoke(id, iid, locale, flags, parameters, result, exception, argument);
    }

    // IAccessible: what this program says of the control itself.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        // Any child id other than CHILDID_SELF goes to the standard object. For the control
        // itself, describe() runs now, so the name reflects the current state.
        if (!isSelf(child)) return standard->get_accName(child, name);
        return text(annotation.describe().name, name);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        if (!isSelf(child)) return standard->get_accDescription(child, description);
        const std::wstring said = annotation.describe().description;
        // An empty description means the annotation has none, so the standard one is kept; the
        // name, by contrast, is returned even when empty.
        if (said.empty()) return standard->get_accDescription(child, description);
        return text(said, description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        // A role of 0 in the annotation keeps whatever role the system reports.
        if (!isSelf(child) || !annotation.role) return standard->get_accRole(child, role);
        if (!role) return E_INVALIDARG;
        // VariantInit sets the VARIANT to VT_EMPTY before the role is written as a 4-byte integer.
        VariantInit(role);
        role->vt = VT_I4;
        role->lVal = annotation.role;
        return S_OK;
    }

    // IAccessible: the rest as the system answers it.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return standard->get_accParent(parent); }
    // Everything else (children, location, state, focus, navigation, hit testing) is answered by
    // the standard object, so the control behaves as it would without the wrapper.
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override { return standard->get_accChildCount(count); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return standard->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return standard->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return standard->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return standard->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return standard->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return standard->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return standard->get_accFocus(child); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return standard->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return standard->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        return standard->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override {
        return standard->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        return standard->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG left, LONG top, VARIANT* child) override {
        return standard->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override { return standard->accDoDefaultAction(child); }
    // Setting a name is passed on, but get_accName for the control itself still comes from
    // describe().
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return standard->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return standard->put_accValue(child, value);
    }

private:
    // Private, so that only the last Release can end the object.
    ~AnnotatedAccessible() { standard->Release(); }

    // CHILDID_SELF as VT_I4 means the control itself; any other id or variant type is a child
    // element.
    static bool isSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }
    // The caller frees the BSTR. SysAllocStringLen copies exactly size characters, so an empty
    // string still gives a valid empty BSTR.
    static HRESULT text(const std::wstring& said, BSTR* out) {
        if (!out) return E_INVALIDARG;
        *out = SysAllocStringLen(said.data(), UINT(said.size()));
        // A null result from SysAllocStringLen means the allocation failed.
        return *out ? S_OK : E_OUTOFMEMORY;
    }

    // The system's accessible object for the client area; this class owns one reference to it.
    IAccessible* standard;
    // A copy of the control's annotation, taken when the object is made.
    Annotation annotation;
    // Starts at 1 for the creator, which releases it after handing the object out.
    LONG references = 1;
};

// Where a control keeps its annotation.
constexpr wchar_t kAnnotationProperty[] = L"ZelvaroAccessibleText";

LRESULT CALLBACK annotatedProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR) {
    // The property is the only link from the window to its annotation, so it is looked up on every
    // message.
    auto* annotation = static_cast<Annotation*>(GetPropW(control, kAnnotationProperty));
    switch (message) {
    case WM_GETOBJECT:
        // Only the client-area object is replaced. Other object ids, and controls without the
        // property, get the default handling.
        if (annotation && static_cast<LONG>(lParam) == OBJID_CLIENT) {
            // Handing an object out marshals it through COM; this thread
            // answers windows' messages, an apartment of its own.
            static const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
            (void)com;
            // If the standard object cannot be made, the message falls through to DefSubclassProc
            // and the control gives its own answer.
            IAccessible* standard = nullptr;
            if (SUCCEEDED(CreateStdAccessibleObject(control, OBJID_CLIENT, __uuidof(IAccessible),
                                                    reinterpret_cast<void**>(&standard)))) {
                // The wrapper takes over the standard object's reference.
                auto* annotated = new AnnotatedAccessible(standard, *annotation);
                // LresultFromObject keeps its own reference for the client, so the local reference
                // is dropped straight after. Its result, failure included, goes back to the caller
                // unchanged.
                const LRESULT result = LresultFromObject(__uuidof(IAccessible), wParam, annotated);
                annotated->Release();
                return result;
            }
        }
        break;
    case WM_NCDESTROY:
        // The subclass is removed before the property and the annotation go. DefSubclassProc below
        // still passes WM_NCDESTROY to the control's own procedure.
        RemoveWindowSubclass(control, annotatedProc, id);
        RemovePropW(control, kAnnotationProperty);
        // Objects already handed out hold their own copies of the annotation, so deleting this one
        // leaves them intact.
        delete annotation;
        break;
    }
    return DefSubclassProc(control, message, wParam, lParam);
}

// Set apart from the other subclasses on the same controls.
constexpr UINT_PTR kAnnotationSubclass = 0x4E41;
constexpr UINT_PTR kFocusSubclass = 0x4E42;
// RemoveWindowSubclass matches both procedure and id, so each procedure removes only its own
// subclass.
constexpr UINT_PTR kArrowsSubclass = 0x4E43;

bool isArrow(WPARAM key) {
    return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
}

// An element table cell: the arrow keys move the focus in the table's
// layout (the dialog manager would follow the order of the windows).
LRESULT CALLBACK cellArrowsProc(HWND cell, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                DWORD_PTR atomicNumber) {
    switch (message) {
    case WM_GETDLGCODE: {
        const auto* msg = reinterpret_cast<const MSG*>(lParam);
        // The dialog manager asks with the pending message. Claiming DLGC_WANTARROWS for arrow
        // keys only leaves Tab and Enter to the dialog manager, while the arrows reach WM_KEYDOWN
        // here.
        if (msg && msg->message == WM_KEYDOWN && isArrow(msg->wParam))
            return DefSubclassProc(cell, message, wParam, lParam) | DLGC_WANTARROWS;
        break;
    }
    case WM_KEYDOWN:
        if (isArrow(wParam)) {
            using behaviour::Direction;
            const Direction direction = wParam == VK_LEFT    ? Direction::left
                                        : wParam == VK_RIGHT ? Direction::right
                                        : wParam == VK_UP    ? Direction::up
                                                             : Direction::down;
            // The subclass's reference data holds the cell's atomic number. elementByNumber is
            // null when the neighbour's number names no element, and then the focus stays.
            const diagram::Element* next = diagram::elementByNumber(
                behaviour::neighbourElement(int(atomicNumber), direction));
            // The neighbour is found among the cell's siblings by window text, which for a cell is
            // its symbol; the first match wins.
            if (HWND to = next ? FindWindowExW(GetParent(cell), nullptr, L"BUTTON", widen(next->symbol).c_str())
                               : nullptr)
                SetFocus(to);
            // The arrow is consumed even when no neighbour exists, so the button's own handling
            // never sees it.
            return 0;
        }
        break;
    case WM_NCDESTROY: RemoveWindowSubclass(cell, cellArrowsProc, id); break;
    }
    return DefSubclassProc(cell, message, wParam, lParam);
}

// The canvas with the focus: a focus rectangle over its picture, on screen
// only; the Menu key and Shift+F10 reach its parent as WM_CONTEXTMENU at
// (-1, -1) through DefWindowProc.
LRESULT CALLBACK focusableCanvasProc(HWND canvas, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR) {
    switch (message) {
    case WM_PAINT: {
        // The canvas paints first. The focus rectangle follows through a new DC, because the
        // paint's DC has been released by then.
        const LRESULT result = DefSubclassProc(canvas, message, wParam, lParam);
        if (GetFocus() == canvas) {
            HDC dc = GetDC(canvas);
            RECT area;
            GetClientRect(canvas, &area);
            // Inset 2 pixels keeps the rectangle inside the client area; for example, a 200×100
            // canvas gets a 196×96 rectangle at (2, 2).
            InflateRect(&area, -2, -2);
            // DrawFocusRect draws by XOR, so a focus change repaints the whole canvas rather than
            // drawing over an old rectangle.
            DrawFocusRect(dc, &area);
            ReleaseDC(canvas, dc);
        }
        return result;
    }
    case WM_SETFOCUS:
    // Gaining or losing the focus invalidates everything with erasing, so the next WM_PAINT adds
    // or drops the rectangle.
    case WM_KILLFOCUS: InvalidateRect(canvas, nullptr, TRUE); break;
    case WM_NCDESTROY: RemoveWindowSubclass(canvas, focusableCanvasProc, id); break;
    }
    return DefSubclassProc(canvas, message, wParam, lParam);
}

}  // namespace

void annotateControl(HWND control, std::function<AccessibleText()> describe, long role) {
    // A null handle, such as a control that was never created, is ignored.
    if (!control) return;
    // Annotated again: the new description replaces the earlier one.
    if (auto* earlier = static_cast<Annotation*>(GetPropW(control, kAnnotationProperty))) {
        // Only the stored annotation changes; the subclass is already in place, and objects
        // already handed out keep their old copy.
        earlier->describe = std::move(describe);
        earlier->role = role;
        return;
    }
    // Owned through the window property until WM_NCDESTROY.
    auto* annotation = new Annotation{std::move(describe), role};
    // If either the property or the subclass cannot be set, both are undone, so no annotation is
    // left without the procedure that frees it.
    if (!SetPropW(control, kAnnotationProperty, annotation) ||
        !SetWindowSubclass(control, annotatedProc, kAnnotationSubclass, 0)) {
        RemovePropW(control, kAnnotationProperty);
        delete annotation;
    }
}

void makeMainWindowAccessible(MainWindow& window) {
    // The eight edit boxes are named by their captions from behaviour::fieldName, because their
    // own text is the value they hold.
    for (int box = 0; box < 8; ++box) {
        const std::wstring name = wide(behaviour::fieldName(box));
        // Each lambda captures its own copy of the name, so the text outlives this loop.
        annotateControl(window.编辑框[std::size_t(box)], [name] { return AccessibleText{name, {}}; });
    }
    // A preset button shows a picture; its text is for screen readers only.
    for (std::size_t i = 0; i < window.presetButtons.size(); ++i)
        if (window.presetButtons[i])
            SetWindowTextW(window.presetButtons[i], wide(behaviour::presetName(diagram::elementPresets[i])).c_str());
    // The picker's name comes from its window text, first set here for black.
    nameColorPicker(window.颜色选择器1, RGB(0, 0, 0));
    // The canvas takes the focus by Tab, after every other control (the Tab
    // order is the order of the window's children).
    if (HWND canvas = window.画板1) {
        // WS_TABSTOP lets Tab navigation stop on the canvas.
        SetWindowLongPtrW(canvas, GWL_STYLE, GetWindowLongPtrW(canvas, GWL_STYLE) | WS_TABSTOP);
        // The bottom of the Z order is last among the siblings, which makes the canvas the last
        // Tab stop.
        SetWindowPos(canvas, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        SetWindowSubclass(canvas, focusableCanvasProc, kFocusSubclass, 0);
    }
    annotateControl(
        window.画板1,
        [] {
            // Read at query time from the global diagram parameters, so a screen reader hears the
            // current diagram.
            const behaviour::CanvasText text = behaviour::canvasText(diagram::diagramParameters);
            return AccessibleText{wide(text.name), wide(text.description)};
        },
        ROLE_SYSTEM_GRAPHIC);
    // Fetched once and captured, so the name stays the same whichever card is shown.
    const std::wstring donation = wide(behaviour::donationPictureName());
    annotateControl(
        window.图片框2,
        [donation] {
            return AccessibleText{donation, {}};
        },
        ROLE_SYSTEM_GRAPHIC);
}

void nameColorPicker(HWND picker, COLORREF color) {
    // COLORREF keeps red in its low byte (0x00BBGGRR); this rebuilds 0xRRGGBB, so RGB(255, 128, 0)
    // becomes 0xFF8000.
    const std::uint32_t rgb = std::uint32_t(GetRValue(color)) << 16 | std::uint32_t(GetGValue(color)) << 8 |
                              GetBValue(color);
    // An owner-drawn button's window text is what MSAA reads as its name, so the colour's name
    // goes there.
    SetWindowTextW(picker, wide(behaviour::colourPickerName(rgb)).c_str());
}

void announceCanvasChange(HWND canvas) {
    // Both events name the client object itself, the object annotatedProc replaces, so clients
    // read the name and description again.
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, canvas, OBJID_CLIENT, CHILDID_SELF);
    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, canvas, OBJID_CLIENT, CHILDID_SELF);
}

void makeElementTableAccessible(HWND table) {
    // The cells are the buttons whose text is an element's symbol.
    EnumChildWindows(
        table,
        [](HWND child, LPARAM) -> BOOL {
            // Eight characters are enough for a symbol; longer text is cut off by GetWindowTextW.
            wchar_t text[8] = {};
            wchar_t type[16] = {};
            GetClassNameW(child, type, 16);
            // Anything that is not a button with text, such as the search box or a label, is
            // skipped, and enumeration goes on.
            if (lstrcmpiW(type, L"BUTTON") != 0 || GetWindowTextW(child, text, 8) <= 0) return TRUE;
            std::string symbol;
            // Each wide character below 0x80 is narrowed directly; any other character becomes
            // '?'.
            for (const wchar_t* c = text; *c; ++c) symbol += char(*c < 0x80 ? *c : '?');
            // Buttons whose text is not an element's symbol are left alone.
            if (const diagram::Element* element = diagram::elementBySymbol(symbol)) {
                const AccessibleText said{wide(behaviour::elementCellName(element->atomicNumber)),
                                          wide(behaviour::elementCellDescription(element->atomicNumber))};
                // A cell's text is fixed, so it is computed once and captured.
                annotateControl(child, [said] { return said; });
                // The atomic number travels to cellArrowsProc as the subclass's reference data.
                SetWindowSubclass(child, cellArrowsProc, kArrowsSubclass, DWORD_PTR(element->atomicNumber));
            }
            // TRUE keeps the enumeration going; EnumChildWindows also visits the children's
            // descendants.
            return TRUE;
        },
        0);
}

}  // namespace win32ui
