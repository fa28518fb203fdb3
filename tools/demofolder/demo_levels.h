// Opening prices and price steps of the demo feed: a share near 15, one near 180, an index near
// 17000 and so on, so that charts of the demo show moves of their own. Each tick moves a price by
// up to half a step per cent either way. Tests that store ticks of their own into a demo folder
// take its securities' price levels from here.
#pragma once

namespace demo {

struct DfKurs {
    double kurs;
    double schritt;
};
inline constexpr DfKurs df_kurse[] = {{15.0, 2.0}, {180.0, 20.0}, {17000.0, 1500.0},
                                      {42.5, 5.0}, {950.0, 90.0},  {3.2, 0.5}};

// The opening price and step of the security at index i (from 0, DEMO1 is 0); beyond the table
// the levels repeat a little apart.
inline DfKurs df_kurs(int i)
{
    constexpr int n = int(sizeof df_kurse / sizeof df_kurse[0]);
    const double faktor = 1.0 + 0.1 * (i / n);
    return {df_kurse[i % n].kurs * faktor, df_kurse[i % n].schritt * faktor};
}

}  // namespace demo
