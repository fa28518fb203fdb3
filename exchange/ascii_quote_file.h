// The ASCII quote file as the main program's writers and reader use it: the format itself
// (formats/asc_exportdatei.h) and the helpers on the security and bar records.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/runtime/text_trim.h"
#include "formats/asc_exportdatei.h"
#include "data/quotes/quote_records.h"

namespace tix {

struct WPSatz;

// The file's texts, letters and forms are those of formats/asc_exportdatei.h.
using formats::AscDatum;
using formats::AscMinuten;
using formats::AscTag;
using formats::AscTrennzeichen;
using formats::AscZahl;
using formats::AscZeit;
using formats::kAscAlleBuchstaben;
using formats::kAscBlockKennung;
using formats::kAscBuchstabenAb;
using formats::kAscImportBuchstaben;
using formats::kAscKennung;
using formats::kAscKopf;
using formats::kAscTaeglich;
using formats::kAscTickBuchstaben;
using formats::kAscTickKommentar;
namespace ascheader = formats::ascheader;

// The "'@" line of the feed tickers of a security: entries 0..anzahl-1 of b.i.s, Tenfore,
// SatQuote, (none), Lorbane and b.i.s Trans, each right-trimmed, joined by ";".
std::string AscTickerZeile(const WPSatz& satz, int anzahl);

// Letter numbers of the file's field letters "SDTCVMHLBA12345" (and the export's derived
// letters m, h, l), counted from 1.
enum AscBuchstabe { bS = 1, bD, bT, bC, bV, bM, bH, bL, bB, bA, b1, b2, b3, b4, b5, bm, bh, bl };
// The bar field that value letter j (bC..b5) stands for.
float& AscBarFeld(KursSatz& bar, int j);
float AscBarFeld(const KursSatz& bar, int j);


}  // namespace tix
