// What the main window does, whatever toolkit shows it: the edit-box rules
// and the "0" cascade, presets, reading the fields into the model, the
// colour, the canvas's paint, and the window's start and end. A frontend
// creates the controls, implements MainWindowView over them, and forwards
// its events to MainWindowBehaviour.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "diagram/element_presets.h"
#include "diagram/species.h"
#include "platform/win32/windows_types.h"

namespace behaviour {

// Box 0 holds the nuclear charge, boxes 1 … 7 the shell counts.
constexpr int kFieldCount = 8;

// The controls the behaviour reads and writes.
class MainWindowView {
public:
    virtual ~MainWindowView() = default;
    // The text of edit box `box` (0 … 7), as UTF-16.
    virtual std::u16string fieldText(int box) const = 0;
    // Writes box `box`; the toolkit raises its text-changed event, which the
    // frontend forwards to fieldChanged (nested inside this call).
    virtual void setFieldText(int box, std::u16string_view text) = 0;
    // Asks the canvas for a repaint; the paint follows later.
    virtual void invalidateCanvas() = 0;
    // Shows donation picture 1 … 19 in the panel.
    virtual void showDonationPicture(int picture) = 0;
};

class MainWindowBehaviour {
public:
    explicit MainWindowBehaviour(MainWindowView& view) : view(view) {}

    // The created handler: starts the graphics library, sets the defaults,
    // writes them into the boxes, shows a first donation picture.
    void created();
    // The about-to-be-destroyed handler: gives back the picture, stops the
    // graphics library.
    void destroyed();

    // Text-changed of box `box`: exactly "0" writes "0" into every later box;
    // then the fields are read into the model and the canvas is invalidated.
    void fieldChanged(int box);
    // Reads the eight boxes into the nuclear charge and the shell counts;
    // nothing else, and no redraw.
    void readParametersFromFields();
    // Writes the eight values, as decimal texts, into the boxes in order.
    void applyPreset(std::int32_t nuclearCharge, std::int32_t shell1, std::int32_t shell2, std::int32_t shell3,
                     std::int32_t shell4, std::int32_t shell5, std::int32_t shell6, std::int32_t shell7);
    void applyPreset(const diagram::ElementPreset& preset);
    // A species picked in the element table, applied as a preset is: its
    // nuclear charge and all seven shell counts.
    void applySpecies(const diagram::Species& species);
    // The colour picker's colour (red in bits 0-7, green 8-15, blue 16-23).
    void colorPicked(std::uint32_t toolkitColor);
    // The canvas's paint: white, then the diagram at (0, 0), drawn `scale`
    // times the 96-dpi picture for a DC of that many device pixels per pixel.
    void paintCanvas(HDC dc, float scale = 1.0f);
    // The donation timer's tick: a new random picture.
    void timerTick();

private:
    MainWindowView& view;
};

}  // namespace behaviour
