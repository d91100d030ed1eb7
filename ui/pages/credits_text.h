#pragma once

// What the credits page says, and where: twips from the page's top-left.
namespace tessivar::credits {

struct Line
{
    const char *name;
    int x;
    int y;
    const char *text;              // UTF-8
    const char *toolTip = nullptr; // where the text alone does not say it all
    int width = 0;                 // twips; 0: sized to the text
    int height = 0;
};

// That what the program works out is for reference only: one sentence, which
// the page breaks between its phrases and a copied calculation ends with.
inline constexpr const char referenceOnlyStart[] = "说明：本产品仅供参考，";
inline constexpr const char referenceOnlyEnd[] = "具体以立案庭审查为准。";

// In the page's default font, on its background.
inline constexpr Line contactLines[] = {
    {"Label14", 2520, 240, "姓名：Tessivar"},
    {"Label15", 2520, 582, "单位：Tessivar 开发组"},
    {"Label16", 2520, 924, "电话：暂无"},
    {"Label17", 2520, 1266, "手机：暂无"},
    {"Label21", 2520, 1608, "电邮：tessivar@example.org"},
    {"Label18", 2520, 1950, referenceOnlyStart},
    {"Label19", 2520, 2292, referenceOnlyEnd},
    // The scheme is left out so that the address fits beside the picture.
    {"Label22", 2520, 2640, "网址：example.org/tessivar", "https://example.org/tessivar"},
};

// Bold Song 10.5 pt, in the acknowledgement colour, centred in its box.
inline constexpr Line acknowledgement{.name = "Label20",
                                      .x = 120,
                                      .y = 3000,
                                      .text = "感谢人民法院立案庭各位同志的大力支持！！！",
                                      .width = 5400,
                                      .height = 210};

// Bold Song 9 pt, red on light green, centred in its box: a click ends the
// program.
inline constexpr Line exitLabel{
    .name = "Label23", .x = 4440, .y = 240, .text = "退   出", .width = 705, .height = 180};

} // namespace tessivar::credits
