// What each message word from the order bridge or the simulation server does in the order
// form: the link's stamps and label, the order id counter, the account, portfolio and execution
// lists, and the hand-over to the engine's order and error handlers.
#include "orders/engine/order_records.h"
#include "orders/engine/trader.h"
#include "orders/form/trader_logic.h"

#include "core/number_texts.h"
#include "core/program_globals.h"
#include "core/text_helpers.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"

#include <QByteArray>

namespace tix {

namespace {

// Missing fields read as empty text, so short messages need no length checks by the callers. The
// empty string is static because a reference to it is returned.
const std::string& feld(const std::vector<std::string>& f, size_t n)
{
    static const std::string leer;
    return n < f.size() ? f[n] : leer;
}

int32_t ganz(const std::string& t) { return core::CLng(core::Val(t)); }
float zahl(const std::string& t) { return core::CSng(core::Val(t)); }

bool enthaelt(const std::string& t, const char* s) { return t.find(s) != std::string::npos; }

// The lines of a block (at most 1000) or the fields of a line (at most 100), 1-based.
std::vector<std::string> teile(const std::string& text, int16_t n, const char* trenner, int16_t& anzahl)
{
    std::vector<std::string> t;
    Teile(text, t, n, trenner, anzahl);
    // Callers loop up to the count, so it is cut to the same limit that Teile was given.
    if (anzahl > n) anzahl = n;
    return t;
}

}  // namespace

// The word is in f[1] and its arguments start at f[2]. A runtime error in a handler ends that
// message with a warning, and melde still runs afterwards.
void TraderLogik::verarbeiten(const std::vector<std::string>& f)
{
    core::StepWith(
        [this](const core::RuntimeError& e) {
            warning("verarbeiten F:" + e.text());
            return std::string();
        },
        [&] {
            // Upper-cased first, so the words match whatever case the sender uses.
            const std::string wort = QByteArray::fromStdString(feld(f, 1)).toUpper().toStdString();
            if (wort == "HB") {
                link_->HerzschlagEmpfangen();
            } else if (wort == "STATUS") {
                link_->QvTransStatusHandler(feld(f, 2));
            } else if (wort == "ERRMSG") {
                // The return below leaves only the lambda, so melde runs for a swallowed message
                // too.
                const int32_t code = ganz(feld(f, 3));
                const std::string& t = feld(f, 4);
                // The answer to the connection test's cancel of order 0.
                if (code == 135 && (enthaelt(t, "id = 0") || enthaelt(t, "id =0") || enthaelt(t, "id =:0") ||
                                    enthaelt(t, "=:0")))
                    return;
                Tws1_errMsg(ganz(feld(f, 2)), code, t);
                trader_->Errmsg_Handler(f);
            } else if (wort == "NEXTVALIDID") {
                const int32_t id = ganz(feld(f, 2));
                // The counter holds the number before the next id and does not go back here: id
                // 101 gives 100, which replaces 90, while a counter at 120 stays as it is and a
                // warning is written.
                const int32_t v = id - 1;
                if (v > NaechsteOrderID) NaechsteOrderID = v;
                else warning("übermittelte ValidID musste korrigiert werden!");
                Label5Text = core::Str(NaechsteOrderID);
                Tws1_nextValidId(id);
            } else if (wort == "OPENORDER1") {
                trader_->OpenOrder1EventHandler(f);
            } else if (wort == "OPENORDER2") {
                trader_->OpenOrder2EventHandler(f);
            } else if (wort == "ORDERSTATUS") {
                trader_->OrderStatusEventHandler(f);
            } else if (wort == "PERMID") {
                trader_->PermidEventHandler(f);
            } else if (wort == "TICKPRICE" || wort == "TICKPRICE2" || wort == "TICKSIZE" || wort == "UPDATEACCOUNTTIME" ||
                       wort == "OPENORDER3" || wort == "RECEIVEFA") {
                // No effect on the order form.
            } else if (wort == "UPDATEACCOUNTVALUE") {
                L_Account.add(feld(f, 2) + " " + feld(f, 3) + " " + feld(f, 4));
            } else if (wort == "UPDATEPORTFOLIO") {
                // Numbers pass through Val and Str, so text without a number shows as 0. Fields 7
                // and 8 are left out of the line.
                L_Portfolio.add(feld(f, 2) + " " + feld(f, 3) + " " + feld(f, 4) + " " + core::Str(zahl(feld(f, 5))) +
                                " " + feld(f, 6) + " " + core::Str(ganz(feld(f, 9))) + " " +
                                core::Str(zahl(feld(f, 10))) + " " + core::Str(zahl(feld(f, 11))));
            } else if (wort == "EXECDETAILS") {
                // The message word itself is field 1 and is listed too; the blank line keeps one
                // execution apart from the next.
                for (size_t i = 1; i <= 18; ++i) lexecadd(feld(f, i));
                lexecadd(" ");
            } else if (wort == "MANAGEDACCOUNTS") {
                L_Account.clear();
                L_Account.add("Managed Accounts");
                ZeigManagedAccounts(feld(f, 2));
            } else if (wort == "@OI") {
                Pelmora_OrderPermID(feld(f, 2), feld(f, 3));
            } else if (wort == "@OS") {
                Pelmora_Orderstatus(f);
            } else if (wort == "@ER") {
                PelmoraErr_Handler(f);
            } else if (wort == "@OC") {
                Pelmora_OrderIdChange(feld(f, 2), feld(f, 3));
            } else if (wort == "@SUK") {
                Pelmora_Userkonto(f);
            } else {
                protokoll_.Protokolliere("?" + feld(f, 1));
            }
        });
    melde();
}

void TraderLogik::lexecadd(const std::string& text) { L_Exec.add(text); }

void TraderLogik::ZeigManagedAccounts(const std::string& text)
{
    int16_t n = 0;
    const auto teileListe = teile(text, 100, ",", n);
    // An older header means an older account list, which is dropped whole; without one the
    // existing lines stay above the new ones.
    for (const std::string& z : L_Account.zeilen())
        if (enthaelt(z, "Managed Accounts")) {
            L_Account.clear();
            // The clear has emptied the list this loop walks over, so the loop must end here.
            break;
        }
    L_Account.add("Managed Accounts");
    for (int i = 1; i <= n && i < static_cast<int>(teileListe.size()); ++i) L_Account.add(teileListe[static_cast<size_t>(i)]);
}

void TraderLogik::Tws1_errMsg(int32_t id, int32_t code, const std::string& text)
{
    // Str puts a blank before a number that is not negative, which parts the two: id 7 and code
    // 201 give "F: ID= 7 201" and then the text.
    warning("F: ID=" + core::Str(id) + core::Str(code) + " " + text);
}

void TraderLogik::Tws1_nextValidId(int32_t id) { l2add("NextValidId:" + core::Str(id)); }

// ---- the simulation server

void TraderLogik::pelmoraBlock(const std::string& wort, const std::string& rest)
{
    // These words carry many lines in one text, so rest is passed on uncut; an unknown word is
    // ignored.
    if (wort == "@SAE") Pelmora_SendAllExecutions(rest);
    else if (wort == "@OR") Pelmora_OrderRejected(rest);
    else if (wort == "@IL") Pelmora_InstrumentsList(rest);
    melde();
}

void TraderLogik::Pelmora_RequestAccount()
{
    if (OrderModulGeoeffnet) link_->TWS_senden("@KV_RA", 0);
}

void TraderLogik::Pelmora_Requestexecutions()
{
    if (OrderModulGeoeffnet) link_->TWS_senden("@KV_REX", 0);
}

void TraderLogik::Pelmora_SendAllExecutions(const std::string& text)
{
    int16_t n = 0;
    const auto zeilen = teile(text, 1000, "\n", n);
    core::IgnoreErrors([&] {
        // ExecutionMax grows in steps of 50 until it lies above n: 120 lines with a maximum of 100
        // give 150. The vector gets one element more because index 0 stays unused. Older entries
        // beyond n remain, so readers must stop at ExecutionZahl.
        ExecutionZahl = n;
        while (n >= ExecutionMax) ExecutionMax += 50;
        if (static_cast<int32_t>(Executions.size()) < ExecutionMax + 1) Executions.resize(static_cast<size_t>(ExecutionMax) + 1);
    });
    for (int16_t i = 1; i <= n && i < static_cast<int16_t>(Executions.size()); ++i) {
        // Errors are ignored line by line, so one bad line does not cost the rest; its entry keeps
        // the values it had in the fields not yet assigned.
        core::IgnoreErrors([&] {
            int16_t k = 0;
            const auto f = teile(zeilen[static_cast<size_t>(i)], 100, ";", k);
            ExecutionSatz& e = Executions[static_cast<size_t>(i)];
            const int32_t menge = ganz(feld(f, 9));
            // The direction is kept in the sign: BUY with 5 gives 5, any other word gives -5.
            e.Filled = feld(f, 8) == "BUY" ? menge : -menge;
            e.OrderPermID = feld(f, 2);
            // The order id is not read from the line but looked up by the same field 2 that
            // becomes OrderPermID.
            e.OrderID = trader_->SucheOrderPermid(feld(f, 2));
            e.Price = zahl(feld(f, 10));
            e.OrderNr = 0;
            e.PermID = feld(f, 6);
            e.Time = feld(f, 7);
            e.WPRef = ganz(feld(f, 4));
            e.Geaendert = -1;
        });
    }
    ExecGridNeu = -1;
}

void TraderLogik::Pelmora_OrderRejected(const std::string& text) { warning(text); }

void TraderLogik::Pelmora_InstrumentsList(const std::string& text)
{
    L_Portfolio.clear();
    int16_t n = 0;
    const auto zeilen = teile(text, 1000, "\n", n);
    PelmoraInstrumentZahl = n;
    // The whole table is replaced, not merged, with one element more for the unused index 0.
    PelmoraInstrumente.assign(static_cast<size_t>(n) + 1, PelmoraInstrumentSatz{});
    for (int16_t i = 1; i <= n; ++i) {
        core::IgnoreErrors([&] {
            int16_t k = 0;
            const auto f = teile(zeilen[static_cast<size_t>(i)], 100, ";", k);
            PelmoraInstrumentSatz& p = PelmoraInstrumente[static_cast<size_t>(i)];
            p.Name = feld(f, 1);
            p.Feld2 = feld(f, 2);
            p.Feld3 = feld(f, 3);
            // For entry 1 the line starts with "WP 1:", the blank coming from Str.
            L_Portfolio.add("WP" + core::Str(static_cast<int32_t>(i)) + ":" + p.Name + " / " + p.Feld2 + " / " + p.Feld3);
        });
    }
}

void TraderLogik::Pelmora_OrderPermID(const std::string& id, const std::string& permId)
{
    core::IgnoreErrors([&] {
        const int32_t gesucht = ganz(id);
        // The first order with the id gets the text and the search ends. Both grid marks are set
        // below even when none matched.
        for (int32_t i = 1; i <= OrderZahl; ++i) {
            OrderSatz& o = Orders[static_cast<size_t>(i)];
            if (o.OrderID != gesucht) continue;
            o.PermID = permId;
            o.Geaendert = -1;
            break;
        }
    });
    OrderGridNeu = -1;
    ExecGridNeu = -1;
}

void TraderLogik::Pelmora_Orderstatus(const std::vector<std::string>& felder)
{
    std::vector<std::string> f = felder;
    // f[3] is read and rewritten below, so it must exist even for a short message.
    if (f.size() < 4) f.resize(4);
    static const char* const kWorte[] = {"", "pending submit", "pending cancel", "presubmitted", "submitted", "cancelled",
                                         "filled"};
    const double v = core::Val(f[3]);
    // Only whole numbers from 1 to 6 become words: "4" gives "submitted", then "SUBMITTED". Text
    // such as "Filled" has the value 0 and is just upper-cased. The range is tested before the
    // cast, so the cast cannot overflow.
    if (v >= 1 && v <= 6 && v == static_cast<int>(v)) f[3] = kWorte[static_cast<int>(v)];
    f[3] = QByteArray::fromStdString(f[3]).toUpper().toStdString();
    trader_->OrderStatusEventHandler(f);
}

void TraderLogik::PelmoraErr_Handler(const std::vector<std::string>& f) { warning("Err #" + feld(f, 2) + ":" + feld(f, 3)); }

void TraderLogik::Pelmora_OrderIdChange(const std::string& alt, const std::string& neu)
{
    core::IgnoreErrors([&] {
        const int32_t a = ganz(alt), n = ganz(neu);
        int32_t gefunden = 0;
        for (int32_t i = 1; i <= OrderZahl && !gefunden; ++i)
            if (Orders[static_cast<size_t>(i)].OrderID == a) gefunden = i;
        if (gefunden) SetzeOrderID(gefunden, n);
        else warning("OrderIdChange: unbek.Id" + alt + "->" + neu);
        // Every matching execution changes, as one order can have several. The size test matters
        // because ExecutionZahl is set before the vector grows.
        for (int32_t i = 1; i <= ExecutionZahl && i < static_cast<int32_t>(Executions.size()); ++i)
            if (Executions[static_cast<size_t>(i)].OrderID == a) Executions[static_cast<size_t>(i)].OrderID = n;
    });
}

void TraderLogik::Pelmora_Userkonto(const std::vector<std::string>& f)
{
    L_Account.clear();
    static const char* const kTitel[] = {"Portfolio Open: ", "Portfolio Last: ", "Account Open  :", "Account Last  :",
                                         "Account Today :",  "Platz ges.    :",  "Platz heute   :"};
    // The seven titles take f[2] to f[8]; a missing field leaves its title alone on the line.
    for (size_t i = 0; i < 7; ++i) L_Account.add(kTitel[i] + feld(f, i + 2));
}

}  // namespace tix
