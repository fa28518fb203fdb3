/*
 * Supplies the "not available" answers of the vendor services, owns the implementation in use and
 * builds symbol and file names for the Trans link. Callers reach the services through Dienste, and
 * SetzeVendorDienste swaps the object behind it, destroying the old one and ending references to
 * it. ResetVendor restores the default together with the two shared flags.
 */
#include "platform/vendor/vendor_lookup.h"

#include "core/runtime/error_step.h"

namespace platform::vendor {

int16_t TransAbbruch = 0;
int16_t TransPuffern = 0;

namespace {

std::unique_ptr<VendorDienste>& vendorAktiv()
{
    // Built on first use, so initialisers of other static objects can call Dienste too.
    static std::unique_ptr<VendorDienste> d = std::make_unique<VendorDienste>();
    return d;
}

}  // namespace

KeyTreeErgebnis VendorDienste::KeyTreeSelect() { return {}; }

bool VendorDienste::KeycodeText(uint32_t, InstrumentSatz&) { return false; }

bool VendorDienste::OptionEditorAusfuehren() { return false; }

bool VendorDienste::TenforeAbfrage(int16_t& antwort)
{
    antwort = 0;
    return false;
}

int32_t VendorDienste::TransAnfordern(const std::string&, int32_t& auftrag)
{
    auftrag = 0;
    return 0;
}

const TransAnfrageSatz* VendorDienste::TransAnfrage(int32_t) { return nullptr; }

bool VendorDienste::TransHistoryAusStamm(int32_t, int32_t, int32_t, int32_t, int32_t) { return false; }

void VendorDienste::ArbeiteAuftraege() {}

// Without the protocol window the lines go to the program log.
void VendorDienste::TransProt(int16_t stufe, const std::string& text, int32_t)
{
    if (stufe >= 1 && stufe <= 4) core::Log(text);
}

VendorDienste& Dienste() { return *vendorAktiv(); }

void SetzeVendorDienste(std::unique_ptr<VendorDienste> dienste)
{
    vendorAktiv() = dienste ? std::move(dienste) : std::make_unique<VendorDienste>();
}

std::string ohne_doppelpunkt(const std::string& symbol)
{
    const auto p = symbol.find(':');
    if (p == std::string::npos) return symbol;
    return symbol.substr(0, p) + symbol.substr(p + 1);
}

std::string trans_symbol(const std::string& symbol, int16_t nummer)
{
    std::string s = symbol;
    if (const auto p = s.find("000"); p != std::string::npos) s.erase(p, 1);
    if (nummer != 0) {
        // Brings any number into 0..99, negative ones included: 107 gives 07 and -7 gives 93.
        const int n = ((nummer % 100) + 100) % 100;
        s += static_cast<char>('0' + n / 10);
        s += static_cast<char>('0' + n % 10);
    }
    return s;
}

std::string freier_dateiname(const std::string& symbol, const std::function<bool(const std::string&)>& existiert)
{
    const std::string basis = ohne_doppelpunkt(symbol);
    for (int i = 0; i <= 1000; ++i) {
        const std::string name = i == 0 ? basis : basis + std::to_string(i);
        // An empty function counts as nothing being taken, so the bare name is returned at once.
        if (!existiert || !existiert(name)) return name;
    }
    return {};
}

void ResetVendor()
{
    SetzeVendorDienste(nullptr);
    TransAbbruch = 0;
    TransPuffern = 0;
}

}  // namespace platform::vendor
