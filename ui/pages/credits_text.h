#pragma once

#include "texts/ui_texts.h" // generated from texts/texts.json

#include <iterator>

// Where the credits page says what: twips from the page's top-left. The texts
// are those of texts/texts.json, which the browser edition shows too.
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
inline constexpr const char *referenceOnlyStart = texts::credits::referenceOnlyStart;
inline constexpr const char *referenceOnlyEnd = texts::credits::referenceOnlyEnd;

namespace contact = texts::credits::contact;

// In the page's default font, on its background.
inline constexpr Line contactLines[] = {
    {"Label14", 2520, 240, contact::name.text},
    {"Label15", 2520, 582, contact::organisation.text},
    {"Label16", 2520, 924, contact::phone.text},
    {"Label17", 2520, 1266, contact::mobile.text},
    {"Label21", 2520, 1608, contact::email.text},
    {"Label18", 2520, 1950, referenceOnlyStart},
    {"Label19", 2520, 2292, referenceOnlyEnd},
    // Its text leaves the scheme out so that the address fits beside the
    // picture; the tool tip has it whole.
    {"Label22", 2520, 2640, contact::website.text, contact::website.toolTip},
};
// Every contact line of texts/texts.json has its place above, and the
// reference-only sentence its two.
static_assert(std::size(contactLines) == texts::credits::contactLineCount + 2,
              "a contact line of texts/texts.json has no place on the credits page");

// Bold Song 10.5 pt, in the acknowledgement colour, centred in its box.
inline constexpr Line acknowledgement{.name = "Label20",
                                      .x = 120,
                                      .y = 3000,
                                      .text = texts::credits::acknowledgement,
                                      .width = 5400,
                                      .height = 210};

// Bold Song 9 pt, red on light green, centred in its box: a click ends the
// program.
inline constexpr Line exitLabel{
    .name = "Label23", .x = 4440, .y = 240, .text = texts::credits::exitText, .width = 705, .height = 180};

} // namespace tessivar::credits
