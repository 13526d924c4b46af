/*
 * Carries the main window's events out against the shared diagram model and the view interface.
 * Start-up writes the default parameters into the boxes. Each box change reads all eight boxes
 * back into the model and asks for a repaint. Presets and species only write texts, and each write
 * fires that change in turn. Painting renders the model into the diagram bitmap and copies it onto
 * the device context. The graphics session is started in created and stopped in destroyed.
 */
#include "behaviour/main_window_behaviour.h"

#include <tuple>

#include "behaviour/donation_choice.h"
#include "diagram/diagram_parameters.h"
#include "diagram/diagram_renderer.h"
#include "diagram/text_conversion.h"
#include "graphics/bitmap.h"
#include "graphics/graphics.h"
#include "graphics/graphics_session.h"

namespace behaviour {

namespace {

// Widens each byte to one UTF-16 unit, which keeps the text as it is while the bytes are ASCII, as
// a sign and decimal digits are: -12 becomes u"-12".
std::u16string decimal(std::int32_t value) {
    const std::string ascii = text::integerToUtf8(value);
    return std::u16string(ascii.begin(), ascii.end());
}

}  // namespace

void MainWindowBehaviour::created() {
    graphics::GraphicsSession::Start();
    diagram::setDefaultParameters();
    const auto& model = diagram::diagramParameters;
    // Each write fires fieldChanged, which reads every box back into the model, including boxes
    // not yet written at that moment.
    view.setFieldText(0, decimal(model.nuclearCharge));
    // A shell default of "0" cascades "0" into later boxes, but this loop then writes their own
    // defaults over them.
    for (int k = 0; k < diagram::kShellCount; ++k) view.setFieldText(k + 1, decimal(model.shellCounts[k]));
    diagram::diagramParameters.whiteBackground = 0;
    view.showDonationPicture(donationPictureForNumber(drawDonationNumber()));
}

void MainWindowBehaviour::destroyed() {
    // The bitmap is disposed only if one exists, and before the session stops, reversing the order
    // of created.
    if (diagram::diagramBitmap) diagram::diagramBitmap->DisposeBitmap();
    graphics::GraphicsSession::Stop();
}

void MainWindowBehaviour::fieldChanged(int box) {
    // Exactly "0" empties the shells after this box; "00", " 0" or an empty
    // box do not.
    if (view.fieldText(box) == u"0")
        for (int later = box + 1; later < kFieldCount; ++later) view.setFieldText(later, u"0");
    // The cascade's own writes each fire fieldChanged as well; this outer call still reads all
    // boxes once more after them.
    readParametersFromFields();
    view.invalidateCanvas();
}

void MainWindowBehaviour::readParametersFromFields() {
    auto& model = diagram::diagramParameters;
    model.nuclearCharge = text::textToInteger(view.fieldText(0));
    for (int k = 0; k < diagram::kShellCount; ++k) model.shellCounts[k] = text::textToInteger(view.fieldText(k + 1));
}

void MainWindowBehaviour::applyPreset(std::int32_t nuclearCharge, std::int32_t shell1, std::int32_t shell2,
                                      std::int32_t shell3, std::int32_t shell4, std::int32_t shell5,
                                      std::int32_t shell6, std::int32_t shell7) {
    const std::int32_t values[kFieldCount] = {nuclearCharge, shell1, shell2, shell3, shell4, shell5, shell6, shell7};
    // Box 0 is written first, and a 0 value cascades only until the loop reaches the later boxes
    // and writes their values.
    for (int box = 0; box < kFieldCount; ++box) view.setFieldText(box, decimal(values[box]));
}

void MainWindowBehaviour::applyPreset(const diagram::ElementPreset& preset) {
    // std::apply unpacks preset.values into the eight-argument overload, so it must hold eight
    // values that convert to int32.
    std::apply([this](auto... v) { applyPreset(v...); }, preset.values);
}

void MainWindowBehaviour::applySpecies(const diagram::Species& species) {
    const auto& s = species.shellCounts;
    applyPreset(species.nuclearCharge(), s[0], s[1], s[2], s[3], s[4], s[5], s[6]);
}

void MainWindowBehaviour::colorPicked(std::uint32_t toolkitColor) {
    diagram::diagramParameters.drawColor = toolkitColor;
    view.invalidateCanvas();
}

void MainWindowBehaviour::paintCanvas(HDC dc, float scale) {
    graphics::Graphics canvas;
    canvas.CreateFromHDC(dc);
    canvas.GraphicsClear(0xFFFFFFFF);
    // The diagram is rendered at `scale` before diagramBitmap is drawn, so this paint shows the
    // model as it is now.
    diagram::renderDiagram(scale);
    canvas.DrawImageRect(*diagram::diagramBitmap);
    canvas.DeleteGraphics();
    canvas.Destroy();
}

void MainWindowBehaviour::timerTick() {
    view.showDonationPicture(donationPictureForNumber(drawDonationNumber()));
}

}  // namespace behaviour
