// How English game texts are set.
#pragma once

#include <string>
#include <string_view>

namespace String {

// English is set in proportional Latin: an English game text whose markup chooses no width mode
// ("\h", "\z", "\p", "\m") before the first thing it shows comes back with the proportional
// escape in front, since its Latin letters would otherwise stand one full-width cell each and a
// sentence would wrap inside its words. In another language a text in no East Asian script (no
// kana, ideographs or Hangul) is such an English text standing in for a missing one, and is set so
// too. Any other text comes back as it
// is.
std::string LatinProportional(std::string_view text);

} // namespace String
