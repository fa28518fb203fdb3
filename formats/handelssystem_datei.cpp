#include "formats/handelssystem_datei.h"

#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_file.h"

#include <cctype>
#include <optional>

namespace formats {
namespace {

std::string hsdFixed12(std::string text)
{
    text.resize(kHSChartartenLaenge, ' ');
    return text;
}

// One item of a line as the old runtime's Input # takes it: leading blanks skipped, a quoted
// item up to its closing quote, else up to a comma.
std::string hsdItem(const std::string& line)
{
    auto reader = core::TextReader::FromText(line);
    return reader.field().value_or(std::string());
}

// The number at the start of the item; nullopt when the item holds no number, so that the
// target keeps its value.
std::optional<double> hsdNumber(const std::string& line)
{
    const std::string item = hsdItem(line);
    std::size_t i = 0;
    if (i < item.size() && (item[i] == '-' || item[i] == '+')) ++i;
    if (i < item.size() && item[i] == '.') ++i;
    if (i >= item.size() || !std::isdigit(static_cast<unsigned char>(item[i]))) return std::nullopt;
    try {
        return core::Val(item);
    } catch (const core::RuntimeError&) {
        return std::nullopt;
    }
}

template <typename T, typename Convert>
bool hsdStore(const std::optional<std::string>& line, T& target, Convert convert)
{
    if (!line) return false;
    const auto value = hsdNumber(*line);
    if (!value) return true;
    try {
        target = convert(*value);
    } catch (const core::RuntimeError&) {
        // A value beyond the field's range leaves the field as it was.
    }
    return true;
}

}  // namespace

std::vector<std::string> HSystemZeilen(const Handelssystemdatei& hs)
{
    std::vector<std::string> lines;
    lines.reserve(kHSZeilen);
    lines.push_back(core::TextWriter::Quoted(hs.Kopfzeile));
    lines.push_back(core::TextWriter::Quoted(hs.Ergebniszeile));
    lines.push_back(core::TextWriter::Quoted(hs.Kommentar));
    for (int i = 1; i <= kHSFormelZeilen; ++i) lines.push_back(hs.Formeln[i]);
    lines.push_back(hsdFixed12(hs.Chartarten));
    lines.push_back(hs.Kuerzel);
    for (int seite = 1; seite <= 2; ++seite) {
        for (int art = 1; art <= kHSStopArten; ++art) {
            const HSStopZelle& z = hs.Stops[seite][art];
            lines.push_back(core::Str(z.ON));
            lines.push_back(core::Str(z.PZ));
            lines.push_back(core::Str(z.P1));
            lines.push_back(core::Str(z.P2));
        }
    }
    return lines;
}

void SchreibHandelssystemdatei(const std::string& pfad, const Handelssystemdatei& hs)
{
    core::TextWriter writer(pfad);
    for (const auto& line : HSystemZeilen(hs)) writer.line(line);
    writer.commit();
}

HSGelesen LiesHandelssystemdatei(const std::string& pfad, Handelssystemdatei& hs)
{
    HSGelesen gelesen;
    core::TextReader reader(pfad);
    if (!reader.ok()) return gelesen;
    gelesen.datei = true;

    std::string* quoted[] = {&hs.Kopfzeile, &hs.Ergebniszeile, &hs.Kommentar};
    for (std::string* target : quoted) {
        const auto line = reader.line();
        if (!line) return gelesen;
        *target = hsdItem(*line);
    }
    // Formulas hold commas: each is its line, whole.
    for (int i = 1; i <= kHSFormelZeilen; ++i) {
        const auto line = reader.line();
        if (!line) return gelesen;
        hs.Formeln[i] = *line;
        gelesen.formeln = i;
    }
    // The chart kinds are positions of series letters, so the line is taken as it stands.
    if (const auto line = reader.line()) {
        hs.Chartarten = hsdFixed12(*line);
        gelesen.chartarten = true;
    } else {
        return gelesen;
    }
    if (const auto line = reader.line()) {
        hs.Kuerzel = hsdItem(*line);
        gelesen.kuerzel = true;
    } else {
        return gelesen;
    }
    for (int seite = 1; seite <= 2; ++seite) {
        for (int art = 1; art <= kHSStopArten; ++art) {
            HSStopZelle& z = hs.Stops[seite][art];
            if (!hsdStore(reader.line(), z.ON, core::CInt)) return gelesen;
            ++gelesen.stopWerte;
            if (!hsdStore(reader.line(), z.PZ, core::CInt)) return gelesen;
            ++gelesen.stopWerte;
            if (!hsdStore(reader.line(), z.P1, core::CSng)) return gelesen;
            ++gelesen.stopWerte;
            if (!hsdStore(reader.line(), z.P2, core::CSng)) return gelesen;
            ++gelesen.stopWerte;
        }
    }
    return gelesen;
}

}  // namespace formats
