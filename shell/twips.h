#pragma once

namespace zeplo {

// The windows' designs give places and sizes in twips, 1/1440 inch: 15 twips
// make one logical pixel at 96 dots per inch, so Qt's high-DPI scaling keeps
// the layout at every scale. Rounded to the nearest pixel.
constexpr int TwipsToPixels(int twips)
{
    return (twips + (twips < 0 ? -7 : 7)) / 15;
}

} // namespace zeplo
