// The toolbar files a new program folder starts with (the small buttons, prefix "R"): the icon
// palette of 13 rows and its texts, both bars' definitions and pictures as the toolbar editor's
// Reset lays them out, and the icon-to-function table, so a new user sees two toolbars whose
// buttons run the chart and window functions.
#pragma once

namespace demo {

// Writes them into the current folder; files already there are left alone.
void SchreibeStandardToolbars();

}  // namespace demo
