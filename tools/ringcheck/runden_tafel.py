#!/usr/bin/env python3
# The table of the restart rounds per moment: each closed bar a checker compared (its list of
# security;ring;T or M;start;end;verdict, g right, f missing, x wrong) is counted in the row of
# every moment whose span ("key;from;to" in local day numbers, from the end or pause to the
# next run fed) its own span (start, end] touches, and in the row "ohne Ende/Start" when it
# touches none. The day bars have columns of their own; "Zusammen" counts each bar once.
# Exit code 1 when a checker found any bar missing or wrong.
# Aufruf: runden_tafel.py <Momente> <Name>=<Balkenliste> ...
import sys

NAMEN = {
    'erststart': 'erster Start',
    'innen_kill': 'kill -9 in der Minute',
    'innen_term': 'SIGTERM in der Minute',
    'minutenende': 'Ende am Minutenende',
    'sekunde56': 'Ende bei Sekunde 56-59, Start bei 01',
    'ringlesen': 'kill -9 beim Lesen der Ringe',
    'endeschreiben': 'kill -9 beim Schreiben des Endes',
    'zweimal': 'zwei Enden in einer Minute',
    'spaetes_ende': 'SIGTERM bei Sekunde 59, Ende nach dem Minutenende',
    'uhr_zurueck': 'kill -9, Lauf mit Uhr 10 min zurück, dann richtige Uhr',
    'tageswechsel': 'Tageswechsel (17:29:40 -> 08:59)',
    'pause_tix': 'SIGSTOP/SIGCONT tixmain',
    'pause_adapter': 'SIGSTOP/SIGCONT qvhapl32',
}
OHNE = 'ohne Ende/Start'
# Spans printed to fifteen digits and bar ends computed in other ways differ by rounding.
RUNDUNG = 1e-9
ZUSAMMEN = 'Zusammen'


def momente_lesen(pfad):
    r = []
    with open(pfad) as f:
        for zeile in f:
            teile = zeile.strip().split(';')
            if len(teile) == 3:
                r.append((teile[0], float(teile[1]), float(teile[2])))
    return r


def balken_lesen(pfad):
    r = []
    with open(pfad) as f:
        for zeile in f:
            teile = zeile.strip().split(';')
            if len(teile) == 6:
                r.append((teile[0], int(teile[1]), teile[2] == 'T', float(teile[3]), float(teile[4]), teile[5]))
    return r


def zaehlen(momente, balken):
    """Per row, per day bar or not: [expected, missing, wrong], and the faults with their rows."""
    zeilen = {}
    fehler = []

    def zu(zeile, tag, urteil):
        z = zeilen.setdefault(zeile, {False: [0, 0, 0], True: [0, 0, 0]})[tag]
        z[0] += 1
        z[1] += urteil == 'f'
        z[2] += urteil == 'x'

    for name, ring, tag, von, ende, urteil in balken:
        getroffen = sorted({m for m, a, b in momente if von + RUNDUNG < b and ende + RUNDUNG >= a})
        for m in getroffen or [OHNE]:
            zu(m, tag, urteil)
        zu(ZUSAMMEN, tag, urteil)
        if urteil != 'g':
            fehler.append((name, ring, von, ende, urteil, getroffen))
    return zeilen, fehler


def zelle(w):
    return '%d / %d / %d' % tuple(w)


def main(argv):
    if len(argv) < 3 or any('=' not in a for a in argv[2:]):
        print('Aufruf: runden_tafel.py <Momente> <Name>=<Balkenliste> ...', file=sys.stderr)
        return 2
    momente = momente_lesen(argv[1])
    pruefer = [a.split('=', 1) for a in argv[2:]]
    ergebnisse = [(n, *zaehlen(momente, balken_lesen(p))) for n, p in pruefer]
    anzahl = {}
    for m, _, _ in momente:
        anzahl[m] = anzahl.get(m, 0) + 1
    reihe = [m for m in NAMEN if m in anzahl] + sorted(m for m in anzahl if m not in NAMEN) + [OHNE, ZUSAMMEN]
    kopf = ['Moment (erwartet / fehlend / falsch)', 'Anzahl']
    for n, _, _ in ergebnisse:
        kopf += [n + ', Balken', n + ', Tag']
    print('| ' + ' | '.join(kopf) + ' |')
    print('|' + '---|' * len(kopf))
    for m in reihe:
        z = [NAMEN.get(m, m), str(anzahl.get(m, '')) if m in anzahl else '']
        for _, zeilen, _ in ergebnisse:
            w = zeilen.get(m, {False: [0, 0, 0], True: [0, 0, 0]})
            z += [zelle(w[False]), zelle(w[True])]
        print('| ' + ' | '.join(z) + ' |')
    schlecht = False
    for n, _, fehler in ergebnisse:
        schlecht = schlecht or bool(fehler)
        for name, ring, von, ende, urteil, getroffen in fehler[:20]:
            print('%s: %s kurs%d.rel %.6f-%.6f %s (%s)' % (n, name, ring, von, ende, 'fehlt' if urteil == 'f' else 'falsch',
                                                         ', '.join(NAMEN.get(m, m) for m in getroffen) or OHNE))
        if len(fehler) > 20:
            print('%s: %d weitere' % (n, len(fehler) - 20))
    return 1 if schlecht else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
