/*
 * Puts the behaviour table's window shortcuts on a Qt window as QShortcuts, one per key sequence.
 * It also installs one application-wide event filter that stops the focused controls of marked
 * windows from claiming those keys. addWindowShortcuts marks the window with a dynamic property,
 * and the filter checks that property before anything else.
 */
#include "frontends/qt/window_shortcuts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>
#include <QShortcut>

namespace ui {

namespace {

// Marks a window whose controls must let the table's keys through.
constexpr char kShortcutWindow[] = "zelvaroWindowShortcuts";

// The table's keys, and for copy and save also the platform's other keys
// for them (Ctrl+Insert copies on Linux).
QList<QKeySequence> keysOf(const behaviour::WindowShortcut& shortcut) {
    QList<QKeySequence> keys{QKeySequence::fromString(QString::fromLatin1(shortcut.keys), QKeySequence::PortableText)};
    const auto also = [&keys](QKeySequence::StandardKey standard) {
        for (const QKeySequence& binding : QKeySequence::keyBindings(standard))
            if (!keys.contains(binding)) keys << binding;
    };
    if (shortcut.command == behaviour::WindowCommand::copyPicture) also(QKeySequence::Copy);
    if (shortcut.command == behaviour::WindowCommand::savePng) also(QKeySequence::Save);
    return keys;
}

class OverrideFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only shortcut-override events from widgets inside a window that addWindowShortcuts has
        // marked are looked at; everything else passes through untouched.
        if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType()) return false;
        const QWidget* window = static_cast<QWidget*>(watched)->window();
        if (!window->property(kShortcutWindow).toBool()) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        for (const behaviour::WindowShortcut& shortcut : behaviour::kWindowShortcuts) {
            if (!keysOf(shortcut).contains(pressed)) continue;
            const auto* edit = qobject_cast<const QLineEdit*>(watched);
            // edit is null for controls that are not line edits, which then count as having no
            // selection; when the table's rule lets the edit box keep the key, the control is
            // offered it as usual.
            if (behaviour::editBoxKeepsShortcut(shortcut.command, edit && edit->hasSelectedText())) return false;
            // Not offered to the control: the window's shortcut runs.
            event->ignore();
            // Returning true keeps the control from seeing the override, so the key goes on to the
            // window's QShortcut instead.
            return true;
        }
        return false;
    }
};

void installOverrideFilter() {
    // One filter serves the whole application. The QPointer becomes null if the filter is deleted,
    // so a later call installs a new one. Before a QApplication exists, nothing is installed.
    static QPointer<OverrideFilter> filter;
    if (filter || !qApp) return;
    filter = new OverrideFilter(qApp);
    qApp->installEventFilter(filter);
}

}  // namespace

void addWindowShortcuts(QWidget* window, const WindowCommandHandler& run) {
    // The property makes a second call for the same window do nothing, so no key gets two
    // QShortcuts.
    if (window->property(kShortcutWindow).toBool()) return;
    window->setProperty(kShortcutWindow, true);
    installOverrideFilter();
    for (const behaviour::WindowShortcut& shortcut : behaviour::kWindowShortcuts) {
        for (const QKeySequence& keys : keysOf(shortcut)) {
            auto* added = new QShortcut(keys, window);
            added->setContext(Qt::WindowShortcut);
            QObject::connect(added, &QShortcut::activated, window,
                             [window, run, command = shortcut.command] { run(command, window); });
        }
    }
}

}  // namespace ui
