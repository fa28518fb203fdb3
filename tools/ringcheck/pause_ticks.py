#!/usr/bin/env python3
# The ticks of a demo run around a pause, from the rings' bytes (trades.re2: float price, float
# volume, double date): the demo server adds the same amount to a security's volume with each
# quote, so the volume most of the security's ticks of the run carry is one quote's, a tick
# with n times it carries n quotes, and one (after the run's first ten) with at least nine
# tenths of all the run's volume up to it carries the day's volume. Counted before the pause, from the pause to 30 s after
# it, and later; securities with no tick after the pause are named.
# Aufruf: pause_ticks.py <Programmordner> <Beginn> <Pause von> <Pause bis> [--alle-wieder]
# (times as local day numbers); --alle-wieder only tells by its exit code whether every
# security stored a tick after the pause.
import collections, os, struct, sys

SEKUNDE = 1 / 86400


def ticks(pfad, beginn):
    with open(pfad, 'rb') as f:
        daten = f.read()
    r = [x for x in struct.iter_unpack('<ffd', daten[:len(daten) // 16 * 16]) if x[2] > beginn]
    r.sort(key=lambda x: x[2])
    return r


def main(argv):
    if len(argv) < 5:
        print('Aufruf: pause_ticks.py <Programmordner> <Beginn> <Pause von> <Pause bis> [--alle-wieder]', file=sys.stderr)
        return 2
    ordner = argv[1]
    beginn, von, bis = (float(x) for x in argv[2:5])
    namen = sorted(n for n in os.listdir(ordner) if os.path.isfile(os.path.join(ordner, n, 'trades.re2')))
    ohne = []
    abschnitte = ['vor der Pause', 'Pause bis 30 s danach', 'später']
    zahl = {a: collections.Counter() for a in abschnitte}
    beispiele = []
    for name in namen:
        t = ticks(os.path.join(ordner, name, 'trades.re2'), beginn)
        if not any(x[2] > bis + SEKUNDE for x in t):
            ohne.append(name)
        if len(argv) > 5:
            continue
        if not t:
            continue
        einheit = collections.Counter(x[1] for x in t).most_common(1)[0][0]
        summe = 0.0
        for i, (kurs, vol, zeit) in enumerate(t):
            summe += vol
            a = abschnitte[0] if zeit <= von else abschnitte[1] if zeit <= bis + 30 * SEKUNDE else abschnitte[2]
            z = zahl[a]
            z['Ticks'] += 1
            n = vol / einheit if einheit > 0 else 0
            if i >= 10 and vol >= 0.9 * summe:
                z['Tagesvolumen'] += 1
                beispiele.append('%s: Tick %s mit Volumen %g (%s)' % (name, kurs, vol, a))
            elif n > 1.5:
                z['mehrere Kurse'] += 1
                z['meiste Kurse'] = max(z['meiste Kurse'], round(n))
    if len(argv) > 5:
        return 1 if ohne else 0
    print('| Ticks (Wertpapiere %d) | Ticks | mit mehreren Kursen | meiste Kurse in einem | mit Tagesvolumen |' % len(namen))
    print('|---|---|---|---|---|')
    for a in abschnitte:
        z = zahl[a]
        print('| %s | %d | %d | %d | %d |' % (a, z['Ticks'], z['mehrere Kurse'], z['meiste Kurse'], z['Tagesvolumen']))
    print('Wertpapiere ohne Tick nach der Pause: %d%s' % (len(ohne), (' (' + ', '.join(ohne[:10]) + ')') if ohne else ''))
    for b in beispiele[:10]:
        print(b)
    return 1 if ohne or beispiele else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
