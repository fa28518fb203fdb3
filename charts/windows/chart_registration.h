// Connects the chart windows with the layers below them at start: the main window's calls, the
// intake's chart number, the chart-set names, the synchronisation and the quote-list hooks.
#pragma once

namespace tix {

void RegistriereChartFenster();

}  // namespace tix
