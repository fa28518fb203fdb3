#include "charts/day_file.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/date_texts.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_file.h"
#include "core/runtime/text_trim.h"
#include "data/quotes/quote_records.h"

namespace vuzi {

using core::Str;

namespace {

// A 32-bit float as a text that reads back to the same bits: the shortest decimal form, or
// "&H" and the eight hex digits of a value that is not a number.
std::string floatText(float x) {
  if (std::isnan(x) || std::isinf(x)) {
    uint32_t bits;
    std::memcpy(&bits, &x, 4);
    char buf[16];
    std::snprintf(buf, sizeof buf, "&H%08X", bits);
    return buf;
  }
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, x);
  std::string t(buf, r.ptr);
  return (x >= 0 || (x == 0 && !std::signbit(x)) ? " " : "") + t;
}

}  // namespace

std::string TagesDateiName(const std::string& wpName, double tag) {
  return core::Trim(wpName) + "_" + tix::ZeitStempel12(tag).substr(0, 6) + ".lod";
}

void SchreibTagesDatei(const std::string& pfad, const std::string& wpName24, int32_t ersterSatz,
                       const std::vector<TagesBar>& bars) {
  core::TextWriter w(pfad);
  w.line(Str(static_cast<int32_t>(bars.size())) + " ");
  w.line(Str(ersterSatz) + " ");
  std::string name = wpName24;
  name.resize(24, ' ');
  w.line("\"" + name + "\"");
  for (const TagesBar& b : bars) {
    w.line(floatText(b.preis));
    float halb[2];
    tix::DatumInHaelften(b.zeit, halb[0], halb[1]);
    w.line(floatText(halb[0]));
    w.line(floatText(halb[1]));
    for (float x : b.b) w.line(floatText(x));
    for (float x : b.c) w.line(floatText(x));
  }
  w.commit();
}

}  // namespace vuzi
