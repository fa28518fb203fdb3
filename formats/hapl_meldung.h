// The private window messages between the main program and the feed adapter qvhapl32, and the
// kinds of their copy-data blocks. Both programs take the numbers from here.
#pragma once
#include <cstdint>

namespace formats::HaplMeldung {

inline constexpr uint32_t WM_COPYDATA = 74;

// Main program to adapter.
inline constexpr uint32_t WM_QVSTART = 1281;
inline constexpr uint32_t WM_QVSHUTDOWN = 1282;
inline constexpr uint32_t WM_QVREQUEST = 1283;
inline constexpr uint32_t WM_QVUNREQUEST = 1287;
inline constexpr uint32_t WM_QVRELOAD = 1289;
inline constexpr uint32_t WM_QVHAPL_MD = 1290;
inline constexpr uint32_t WM_QVHAPL_NOMD = 1291;

// Adapter to main program.
inline constexpr uint32_t WM_QVHAPL_ENDE = 1284;      // the adapter's window unloads
inline constexpr uint32_t WM_QVTEST = 1285;
inline constexpr uint32_t WM_QVWAKEUP = 1286;
inline constexpr uint32_t WM_QVHAPL_QUITTUNG = 1296;  // adapter ready, or reload acknowledged
inline constexpr uint32_t WM_QVHEARTBEAT = 1297;

// Search the main window again (sent by no program of the suite).
inline constexpr uint32_t WM_QVSUCHEHAUPT = 1288;

// Remote commands from outside the suite to the main program.
inline constexpr uint32_t WM_QVREMOTE_DISCONNECT = 1292;
inline constexpr uint32_t WM_QVREMOTE_CONNECT = 1293;
inline constexpr uint32_t WM_QVREMOTE_QVTRANS = 1294;

// Adapter and its collector and data-client programs.
inline constexpr uint32_t WM_QVKOLLEKTOR_INIT = 1312;
inline constexpr uint32_t WM_QVKOLLEKTOR_STOP = 1313;
inline constexpr uint32_t WM_QVKOLLEKTOR_DATA = 1315;
inline constexpr uint32_t WM_QVDATEN_ENDE = 1329;
inline constexpr uint32_t WM_QVDATEN_INITDONE = 1330;
inline constexpr uint32_t WM_QVDATEN_STOPDONE = 1331;
inline constexpr uint32_t WM_QVDATEN_HELLO = 1332;
inline constexpr uint32_t WM_QVDATEN_ENDE2 = 1333;

// WM_COPYDATA kinds (wParam).
inline constexpr int32_t KopieKurse = 0;          // adapter -> main: quotes, depth, high/low
inline constexpr int32_t KopieBlock = 2;          // collector block text
inline constexpr int32_t KopieItem = 3;           // one 40-byte item record
inline constexpr int32_t KopieTiefe = 4;          // one 172-byte depth record
inline constexpr int32_t KopieNachricht = 5;      // data-server text for the main program
inline constexpr int32_t KopieHiLo = 6;           // one 12-byte high/low record
inline constexpr int32_t KopieAnDatenserver = 7;  // "/MSG=" text for the data server
inline constexpr int32_t KopieDurchreichen = 8;   // text passed on to the main program
inline constexpr int32_t KopieAnDatenserver2 = 9;
inline constexpr int32_t KopieFernbefehl = 10;    // remote command text

// dwData of kind 0: depth and high/low carry 1, quotes KopieDatenKursBasis + feed index.
inline constexpr uint32_t KopieDatenTiefe = 1;
inline constexpr uint32_t KopieDatenKursBasis = 65536;

inline constexpr int kHiLoBytes = 12;
inline constexpr int kItemBytes = 40;
inline constexpr int kBlockBytes = 256;  // text of one collector block after its first byte
inline constexpr int kMaxWartesaetze = 10;  // records of one security in one message
// Records of one security the adapter keeps for the main program: minutes of quotes at any
// usual rate, so a pause of either program (a suspended laptop) loses none.
inline constexpr int kMaxWartend = 30000;

inline constexpr const char* kAdapterCaption = "QV-HAPL-32";
inline constexpr const char* kHauptCaptionPrefix = "VELTRAX/32";

}  // namespace formats::HaplMeldung
