/*
 * Lists a font collection's families through the engine, wrapping each returned handle in a new
 * FontFamily that the caller's vector owns.
 */
#include "graphics/font_collection.h"

#include "graphics/binding.h"
#include "graphics/font_family.h"

namespace graphics {

INT FontCollection::GetFontCollectionFamilyCount() {
    INT count = 0;
    Record(GDIP(GdipGetFontCollectionFamilyCount)(collection(), &count));
    return count;
}

INT FontCollection::GetFontCollectionFamilyList(INT numSought, std::vector<std::unique_ptr<FontFamily>>& families) {
    if (numSought < 1) {
        Record(InvalidParameter);
        return 0;
    }
    std::vector<GpFontFamily*> list(static_cast<std::size_t>(numSought), nullptr);
    families.clear();  // the old wrappers release what they hold
    for (INT i = 0; i < numSought; ++i) families.push_back(std::make_unique<FontFamily>());
    INT found = 0;
    // With 5 sought and 3 found, all five wrappers take the list's entries, so the last two take
    // still-null slots; 3 is returned, or 0 when LastStatus is not Ok.
    if (Record(GDIP(GdipGetFontCollectionFamilyList)(collection(), numSought, list.data(), &found))) {
        for (INT i = 0; i < numSought; ++i) families[static_cast<std::size_t>(i)]->SetHandle(list[i]);
    }
    return LastStatus == Ok ? found : 0;
}

}  // namespace graphics
