/*
 * Holds the storage and start values of the program-wide settings and can put them back. The
 * variables are plain globals without a lock or change notice, so whoever assigns one is
 * responsible for telling its users. Each start value stands twice, in the definition and in
 * ResetSettings, and both places must be changed together.
 */
#include "core/settings_globals.h"

namespace tix {

std::string SystemDatZeit;
std::string SystemDatDatum;
// Zero is the start value of most numbers here; those that start otherwise are set on lines of
// their own in ResetSettings.
int16_t TickprotStart = 0;
std::string ZeichenUeber, ZeichenUnter, ZeichenGroesser, ZeichenKleiner;
int16_t TonJederHandel = 0, WaagerechteLinien = 0, SenkrechteLinien = 0;
SchriftSatz Schrift1, Schrift2, Schrift3, Schrift4, ListenFont;
int16_t AlarmNichtVorne = 0;
int16_t DepotPasswortAktiv = 0;
int16_t OhneUnfixiert = 0;
int16_t AlleTicksMerken = 1;
int16_t PCRServer = 0;
int16_t US32tel = 0;
int16_t RasterLinienstil = 0;
int16_t PFAlarme = 0;
// Eleven elements so that the numbers 1 to 10 serve directly as indexes.
std::array<std::string, 11> SetupNamen;
float EinstellChartWert = 0;
int16_t HaplTimerMs = 1000;
std::array<std::string, 11> SprachBefehle;
int16_t DialogeSprechen = 0;
// VerteilenLuecken starts at -1 among neighbours that start at 0, so ResetSettings must keep it
// out of their chained assignment.
int16_t FixFarben = 0, OhneKursmarker = 0, VerteilenLuecken = -1, DododeruOhneChartpar = 0, ImportAltTicker = 0;
int16_t VollchartFaktor1 = 1, VollchartFaktor2 = 1;
int16_t TCPSignalServerAn = 0;
int32_t AusfallSekunden = 10;
int16_t InfoModus = 0;
// The empty braces set the elements to 0; without them a reader would have to rely on the zeroing
// of globals.
std::array<int16_t, 3> PopupSichtbar{};
int16_t MitternachtMinuten = 5;
int16_t AlarmMinimiert = 0, MarkttiefeEmpfangen = 0, DDEServerAn = 0, DDETickerArt = 0, ListenScrollbar = 0;
int16_t KursausfallAlarm = 0;
float AusfallVonStunde = 0, AusfallBisStunde = 0;
int16_t Atomzeit = 0, OhneImportFrage = 0;
std::string CaptureZielordner;
int16_t CaptureIntervall = 0, CaptureAlleAufEinmal = 0;
double CaptureAuswahl = 0;
int16_t CaptureFormate = 0, CaptureSetFocus = 0;
int16_t CaptureTimerAktiv = 0, CaptureImmerOben = 0, CaptureFensterSperre = 0, CaptureUhrzeit = 0;
std::string CaptureSperrFenster;
int16_t DauerFadenkreuz = 0;
int16_t Wertanzeige = 0, KeineSkalenSchattierung = 0, SkalaTausch = 0, FiboKurse = 0;
int16_t AusfallNeustart = 0, NeustartSekunden = 0, OhneSchatten = 0, FadenkreuzSchwarz = 0;
float CandleVolBreite = 0;
int32_t CandleVolMaxVolume = 0;
int16_t BidAskStattLast = 0, MultiRefresh = 0;
std::string TransPfad;
float AlarmVonStunde = 0, AlarmBisStunde = 0;
int16_t TCPKurseSichtbar = 0;
std::array<int16_t, 2> VudiTimerAn{};
int32_t LetzteUmstellung = 0, InstrumentUmstellung = 0;
int16_t TradeModulTimerAn = 0;
int16_t LueckenFuellen = 0;
int16_t RasterStopNichtAnpassen = 0;
// Takes its start values from the member initialisers of the struct, so z22 begins at 2 and not at
// 0.
SystemDatReserven SystemDatReserve;

// Assigns the variables directly and neither reads nor writes a file. A setting added above needs
// its line here as well, or it carries its last value past the reset.
void ResetSettings()
{
    SystemDatZeit.clear();
    SystemDatDatum.clear();
    TickprotStart = 0;
    ZeichenUeber.clear();
    ZeichenUnter.clear();
    ZeichenGroesser.clear();
    ZeichenKleiner.clear();
    TonJederHandel = WaagerechteLinien = SenkrechteLinien = 0;
    // The assignment runs from right to left and copies one empty font into all five; its size of
    // 0 means that no font is set.
    Schrift1 = Schrift2 = Schrift3 = Schrift4 = ListenFont = SchriftSatz{};
    AlarmNichtVorne = DepotPasswortAktiv = OhneUnfixiert = PCRServer = US32tel = 0;
    AlleTicksMerken = 1;
    RasterLinienstil = PFAlarme = 0;
    // Replaces the whole array, so all eleven names become empty, element 0 included.
    SetupNamen = {};
    EinstellChartWert = 0;
    HaplTimerMs = 1000;
    SprachBefehle = {};
    DialogeSprechen = 0;
    FixFarben = OhneKursmarker = DododeruOhneChartpar = ImportAltTicker = 0;
    // Must stay apart from the chain above, which would make it 0.
    VerteilenLuecken = -1;
    VollchartFaktor1 = VollchartFaktor2 = 1;
    TCPSignalServerAn = 0;
    AusfallSekunden = 10;
    InfoModus = 0;
    PopupSichtbar = {};
    MitternachtMinuten = 5;
    AlarmMinimiert = MarkttiefeEmpfangen = DDEServerAn = DDETickerArt = ListenScrollbar = 0;
    KursausfallAlarm = 0;
    AusfallVonStunde = AusfallBisStunde = 0;
    Atomzeit = OhneImportFrage = 0;
    CaptureZielordner.clear();
    CaptureIntervall = CaptureAlleAufEinmal = CaptureFormate = CaptureSetFocus = 0;
    // A double, set apart from the int16_t chain before it.
    CaptureAuswahl = 0;
    CaptureTimerAktiv = CaptureImmerOben = CaptureFensterSperre = CaptureUhrzeit = 0;
    CaptureSperrFenster.clear();
    DauerFadenkreuz = 0;
    Wertanzeige = KeineSkalenSchattierung = SkalaTausch = FiboKurse = 0;
    AusfallNeustart = NeustartSekunden = OhneSchatten = FadenkreuzSchwarz = 0;
    CandleVolBreite = 0;
    CandleVolMaxVolume = 0;
    BidAskStattLast = MultiRefresh = 0;
    TransPfad.clear();
    AlarmVonStunde = AlarmBisStunde = 0;
    TCPKurseSichtbar = 0;
    VudiTimerAn = {};
    LetzteUmstellung = InstrumentUmstellung = 0;
    TradeModulTimerAn = LueckenFuellen = RasterStopNichtAnpassen = 0;
    // A fresh struct rather than zeros: this brings z22 back to 2.
    SystemDatReserve = SystemDatReserven{};
}

}  // namespace tix
