#pragma once

// The fixed colours of the views, those no host map changes: shadows, ink, placeholders and the
// alert red. QML reads them from Theme by these names; no view writes a colour of its own.

#include <cstdint>

namespace nuvra::kit_colors {

inline constexpr std::uint32_t kWhite = 0xFFFFFFFF;
inline constexpr std::uint32_t kTransparent = 0x00000000;
// Cards, tiles, badges, slider parts and soft text shadows.
inline constexpr std::uint32_t kShadow = 0x29000000;
// Round buttons and the check tiles' circles.
inline constexpr std::uint32_t kButtonShadow = 0x14000000;
// Countdown digits and the multiple-choice cells.
inline constexpr std::uint32_t kStrongTextShadow = 0x33000000;
// Raised headings and exercise names.
inline constexpr std::uint32_t kHeadingShadow = 0x22000000;
// An app bar of elevation 3 on the body below it.
inline constexpr std::uint32_t kAppBarShadow = 0x3D000000;
// The session builder's answer buttons.
inline constexpr std::uint32_t kAnswerButtonShadow = 0x40000000;
// The edge of a page sliding over the one below.
inline constexpr std::uint32_t kPageEdgeShadow = 0x1A000000;
// Ink splashes: the kit's default, on dark headers, and on tile headers.
inline constexpr std::uint32_t kInk = 0x1F000000;
inline constexpr std::uint32_t kLightInk = 0x33FFFFFF;
inline constexpr std::uint32_t kTileInk = 0xFFEEEEEE;
// The splash spinner and the error screen's page (at 10 % opacity).
inline constexpr std::uint32_t kAlert = 0xFFF05449;
inline constexpr std::uint32_t kErrorBackground = 0x1AF05449;
// Shades of grey: placeholders sweep between 300 and 100; 400 and 500 for lines and shadows.
inline constexpr std::uint32_t kGrey100 = 0xFFF5F5F5;
inline constexpr std::uint32_t kGrey300 = 0xFFE0E0E0;
inline constexpr std::uint32_t kGrey400 = 0xFFBDBDBD;
inline constexpr std::uint32_t kGrey500 = 0xFF9E9E9E;
// The light sweep of the video placeholder.
inline constexpr std::uint32_t kSweepBase = 0xFFE6E6E6;
inline constexpr std::uint32_t kSweepHighlight = 0xFFF7F7F7;

} // namespace nuvra::kit_colors
