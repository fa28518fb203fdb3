// The b.i.s names of a security: the exchange table Trans_hapl.dat, the transfer ticker
// (exchange letters, ":" and the code) in both directions, the parse of a dropped b.i.s DDE link,
// the securities quoted in 256ths and the developer file BisDDE.txt.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tix {

struct TransHaplSatz {
    int16_t Hapl = 0;
    int16_t Boersennummer = 0;
    std::string Boersenname;
    std::string Boersenname2;
    float Zahl1 = 8;
    float Zahl2 = 12;
};

// Elements 1..TransHaplAnzahl (element 0 unused).
extern std::vector<TransHaplSatz> TransHapl;
extern int32_t TransHaplAnzahl;

// A parsed b.i.s security with its master data.
struct TransSymbolSatz {
    int32_t Boersennummer = 0;
    int16_t Hapl = 0;
    int32_t Wpk = 0;
    std::string Kennung;
    int16_t Monatscode = 0;
    int16_t Strike = 0;  // unsigned 0..65535 held in 16 bits
    std::string Name, ISIN, Symbol, AWKN;
    std::string TransTicker;
    float Handelsbeginn = 0, Handelsdauer = 0, Kurswert = 0;
    // What the security dialog reads besides: the master reply's security type (5 = currency)
    // and the number appended to the own-feed symbol (0 = none).
    int16_t Typ = 0;
    int16_t EigenNummer = 0;
};

void LiesTransHapl();
std::string Trans_HaplName(int32_t hapl);
int16_t Trans_NameHapl(const std::string& name);
int16_t Trans_HaplNummer(int16_t hapl);
// The exchange letters of a code (1..702) and back.
std::string Trans_HaplBuchstaben(int32_t hapl);
int16_t Trans_BuchstabenHapl(const std::string& buchstaben);
int16_t Trans_HaplAusTicker(const std::string& ticker);
int16_t Trans_BuchstabenBoerse(int32_t hapl);
void Trans_TickerZerlegen(const std::string& ticker, int16_t& hapl, int32_t& wpk, int16_t& monatscode,
                          int16_t& strike);
void Trans_CodeZerlegen(int16_t hapl, const std::string& code, int16_t& monatscode, int16_t& strike, int32_t& wpk,
                        int16_t jahrform);
std::string Trans_HaplnachWpk(int32_t hapl, int32_t wpk, int32_t monatscode, int32_t strike);
void Trans_DDELinkZerlegen(const std::string& text, TransSymbolSatz& satz);
int16_t Trans_TextWort(const std::string& text);
std::string Trans_WortText(int16_t wert);
int16_t Trans_Notiz256(const std::string& nummer);
void SchreibBisDDE();

}  // namespace tix
