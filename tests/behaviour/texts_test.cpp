// The window texts that are built from parts.
#include <gtest/gtest.h>

#include "behaviour/texts.h"
#include "diagram/species.h"

namespace {

// The expected strings pin exact punctuation: full-width quotes, the full stop and the line break
// between sentences; saveFailed puts the given reason unchanged after a line break, and
// chosenElement appends the element's configuration after two spaces.
TEST(Texts, BuiltTextsReadAsTheWindowsShowThem) {
    namespace texts = behaviour::texts;
    EXPECT_EQ(texts::replaceQuestion("原子.png"), "“原子.png”已存在。\n要替换它吗？");
    EXPECT_EQ(texts::missingFolder("/no/such"), "文件夹“/no/such”不存在。");
    EXPECT_EQ(texts::saveFailed("/a/b.png", "原因。"), "无法保存文件“/a/b.png”。\n原因。");

    const diagram::Element& iron = *diagram::elementByNumber(26);
    EXPECT_EQ(texts::elementTip(iron), "26 铁 Fe");
    EXPECT_EQ(texts::chosenElement(iron), std::string("26 号元素 铁（Fe）  ") + iron.configuration);
    EXPECT_EQ(texts::speciesChoice("Fe³⁺", "铁离子"), "Fe³⁺  铁离子");
    const auto ferric = diagram::makeSpecies(iron, 3);
    ASSERT_TRUE(ferric);
    EXPECT_EQ(texts::speciesShown(*ferric), "已显示 Fe³⁺ 铁离子");
}

}  // namespace
