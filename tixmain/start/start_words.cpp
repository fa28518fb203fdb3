/*
 * Picks the feed kind and answers yes/no questions about the command line. WaehleDatenquelle
 * applies its rules one after another to a single result, so the order of its blocks is their
 * precedence. Nothing is kept between calls; the file test and the question to the user are passed
 * in as functions.
 */
#include "tixmain/start/start_words.h"

#include "core/runtime/cp1252.h"

namespace tix {
namespace {
bool startHas(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }
}  // namespace

FeedWahl WaehleDatenquelle(const std::string& kommandozeile, const std::function<bool(const std::string&)>& exists,
                           const std::function<bool()>& bisJa)
{
    FeedWahl w;
    if (exists("lorodertrans.dat")) {
        w.datenquelle = bisJa() ? feed::BisTrans : feed::Eigen;
    } else {
        // Each marker program present sets its kind, so the last one present wins.
        const std::pair<const char*, int16_t> markers[] = {
            {"qvcoll32.exe", feed::Tenfore}, {"qvsatquo.exe", feed::SatQuote},
            {"qvdaten.exe", feed::Eigen},    {"qvbtrans.exe", feed::BisTrans}};
        for (const auto& [file, kind] : markers)
            if (exists(file)) w.datenquelle = kind;
    }
    const std::string upper = core::Cp1252Upper(kommandozeile);
    const std::pair<const char*, int16_t> words[] = {{"TENFORE", feed::Tenfore}, {"SATQUOTE", feed::SatQuote},
                                                     {"LORBANE", feed::Eigen},   {"KZRW", feed::Eigen},
                                                     {"BIS", feed::Bis},         {"BTRANS", feed::BisTrans}};
    // There is no break, so the order of this table decides, not the order of the words: "LORBANE
    // BIS" and "BIS LORBANE" both end as feed::Bis.
    for (const auto& [word, kind] : words)
        if (startHas(upper, word)) w.datenquelle = kind;
    // This test stands last so that it beats the command line: KZRW with this file present still
    // gives SatQuote.
    if (exists("qvsatdemo.dat")) {
        w.datenquelle = feed::SatQuote;
        w.satquoteDemo = true;
    }
    return w;
}

bool HatDemo(const std::string& k) { return startHas(k, "DEMO"); }
bool HatXX(const std::string& k) { return startHas(k, "XX"); }
bool HatHaplProt(const std::string& k) { return startHas(core::Cp1252Upper(k), "HAPLPROT"); }
bool IstNoError(const std::string& k) { return k == "NOERROR" || k == "MAXERROR"; }
bool IstMaxError(const std::string& k) { return k == "MAXERROR"; }


}  // namespace tix
