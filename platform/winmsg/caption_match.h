// How a window search compares the text read from a window (its caption, or its kind for the
// modes from 128 up) with the search text, in the modes the programs' window search uses.
#pragma once
#include <string_view>

namespace platform::winmsg {

// The search modes. Modes below 128 compare the caption, 128 and above the program kind.
inline constexpr int kFindPrefixAnyCase = 0;       // prefix, leading blanks removed, any case
inline constexpr int kFindPrefix = 1;              // (every mode but 0, 2, 128) prefix, case counts
inline constexpr int kFindContainsAnyCase = 2;     // substring, any case
inline constexpr int kFindKindPrefixAnyCase = 128; // as 0, on the kind

// True when the window's text matches: modes 0 and 128 the text with its leading blanks
// removed begins with the search text, case ignored; mode 2 the search text occurs anywhere,
// case ignored; any other mode the prefix test of mode 0 with case counting. An empty search
// text matches every window. Texts are UTF-8.
bool captionMatches(int mode, std::string_view windowText, std::string_view searchText);

// True when the search compares the program kind rather than the caption.
inline bool comparesKind(int mode) { return mode >= 128; }

}  // namespace platform::winmsg
