#!/usr/bin/env python3
# A second check of the rings that knows only their record layouts, not the program: per
# security folder, the ticks of trades.re2 (float price, float volume, double date, little
# endian) are grouped into the one-minute, fifteen-minute and day bars they belong to, on the
# session and bar lengths the folder's master record stamm33.dat holds (session length i16 at
# byte 35, start minute f32 at 37, the length of ring k i16 at 69 + 29 (k - 1); a length of the
# whole session or more makes day bars, which end at the session's end): a bar takes the ticks after its start up to and including its end, the
# day's first bar also those before the session, none takes those after its end; a session that
# ends at midnight ends its last bars there, so a tick stamped on midnight is the old day's. Each
# bar whose span the ring holds whole and that a later tick closed is looked for among the
# 48-byte bars of kurs1/2/3.rel (Last, IntVol, High, Low, Bid, Ask, Open, averages): a stored bar
# with the same open (when kept), high, low, last and volume. Not found counts as wrong when a
# stored bar matches no bar of the ticks, else as missing.
# A tick ring holds a day only while it has not gone round; the rounds keep every tick with
# --sammeln <Programmordner> <Archiv> after each end (the slots changed since the last call, a
# ring going round at most once between two calls), and --archiv <Archiv> checks the bars
# against all the ticks ever stored instead of those the ring still holds.
# --balken <Datei> lists each bar compared, one a line (security;ring;T for a day bar, else M;
# start;end;g found, f missing, x wrong), for the table of the restart rounds; of a ring's bars
# not found, those whose last price a stored bar left over holds are the wrong ones first.
# Aufruf: ringe_nachzaehlen.py <Programmordner> [--archiv <Archiv>] [--balken <Datei>]
#         ringe_nachzaehlen.py --sammeln <Programmordner> <Archiv>
import math, multiprocessing, os, struct, sys

RUNDUNG = 1e-10

def sammeln(ordner, archiv):
    os.makedirs(archiv, exist_ok=True)
    for name in sorted(os.listdir(ordner)):
        ring = os.path.join(ordner, name, 'trades.re2')
        if not os.path.isfile(ring):
            continue
        with open(ring, 'rb') as f:
            jetzt = f.read()
        alt_pfad = os.path.join(archiv, name + '.ring')
        alt = open(alt_pfad, 'rb').read() if os.path.isfile(alt_pfad) else b''
        alt += bytes(max(0, len(jetzt) - len(alt)))
        neu = []
        # Blocks of 256 slots first: only those written since the last call differ.
        for b in range(0, len(jetzt), 4096):
            if jetzt[b:b + 4096] == alt[b:b + 4096]:
                continue
            for i in range(b, min(b + 4096, len(jetzt) - 15), 16):
                if jetzt[i:i + 16] != alt[i:i + 16]:
                    kurs, vol, t = struct.unpack_from('<ffd', jetzt, i)
                    if t != 0:
                        neu.append((t, i, jetzt[i:i + 16]))
        # Written in time order; the slots of one time in the order they were written.
        if neu:
            erster = min(neu)[1]
            n = len(jetzt)
            neu.sort(key=lambda x: (x[0], (x[1] - erster) % n))
            with open(os.path.join(archiv, name + '.ticks'), 'ab') as f:
                f.write(b''.join(x[2] for x in neu))
        with open(alt_pfad + '.neu', 'wb') as f:
            f.write(jetzt)
        os.replace(alt_pfad + '.neu', alt_pfad)

if len(sys.argv) > 1 and sys.argv[1] == '--sammeln':
    sammeln(sys.argv[2], sys.argv[3])
    sys.exit(0)

argumente = sys.argv[1:]
def wahl(name):
    if name not in argumente:
        return None
    i = argumente.index(name)
    wert = argumente[i + 1]
    del argumente[i:i + 2]
    return wert
archiv = wahl('--archiv')
balkenliste = wahl('--balken')
ordner = argumente[0]

def sitzung_lesen(p):
    """Start and end minute of the folder's session and the bar lengths of rings 1..3 (None for
    day bars), None without a whole master record head."""
    try:
        with open(os.path.join(p, 'stamm33.dat'), 'rb') as f:
            kopf = f.read(129)
    except OSError:
        return None
    if len(kopf) < 129:
        return None
    dauer, start = struct.unpack_from('<hf', kopf, 35)
    beginn = int(round(start))
    laengen = {}
    for k in (1, 2, 3):
        laenge = struct.unpack_from('<h', kopf, 69 + 29 * (k - 1))[0]
        laengen[k] = None if laenge >= dauer else laenge
    return beginn, beginn + dauer, laengen

def ticks_lesen(pfad):
    with open(pfad, 'rb') as f:
        daten = f.read()
    t = list(struct.iter_unpack('<ffd', daten[:len(daten) // 16 * 16]))
    voll = bool(t) and t[-1][2] != 0 and all(x[2] != 0 for x in t) and archiv is None
    # A full ring holds the ticks from its oldest slot on, the one after the newest written: in
    # slot order a tick older than the one before. A run with the clock set back stores such
    # steps too, so the span counted whole begins at the latest of them.
    ab = max((t[i][2] for i in range(len(t)) if t[i][2] < t[i - 1][2]), default=None) if voll else None
    t = [x for x in t if x[2] != 0]
    t.sort(key=lambda x: x[2])
    return t, voll, ab

def balken_lesen(pfad):
    with open(pfad, 'rb') as f:
        daten = f.read()
    r = []
    for i in range(0, len(daten) - 47, 48):
        b = struct.unpack_from('<12f', daten, i)
        if any(b[:4]):
            r.append(b)
    return r

def spanne_von(t, laenge, beginn, schluss):
    """The bar of a tick: its end and the time after which its ticks begin, None after the session."""
    tag = math.floor(t)
    m = (t - tag) * 1440.0
    if schluss >= 1440 and m <= RUNDUNG * 1440:
        tag, m = tag - 1, 1440.0
    if m > schluss + RUNDUNG * 1440:
        return None
    if laenge is None:
        return tag + schluss / 1440.0, tag
    m = max(m, beginn)
    nr = max(math.ceil((m - beginn) / laenge - RUNDUNG * 1440 / laenge), 1)
    ende = tag + (beginn + nr * laenge) / 1440.0
    return ende, (tag if nr == 1 else ende - laenge / 1440.0)

def gleich(b, s):
    last, vol, hoch, tief, _, _, open_ = b[:7]
    if open_ != 0 and open_ != s['open']:
        return False
    return hoch == s['hoch'] and tief == s['tief'] and last == s['last'] and abs(vol - s['vol']) <= max(0.5, s['vol'] * 1e-6)

def pruefe(name):
    summe = {k: [0, 0, 0, 0] for k in (1, 2, 3)}  # expected, found, missing, wrong
    zeilen = []
    p = os.path.join(ordner, name)
    quelle = os.path.join(archiv, name + '.ticks') if archiv else os.path.join(p, 'trades.re2')
    if not os.path.isfile(quelle):
        return summe, zeilen
    sitzung = sitzung_lesen(p)
    if sitzung is None:
        print('%s: kein lesbarer Stammsatz, nicht geprüft' % name, file=sys.stderr)
        return summe, zeilen
    beginn, schluss, laengen = sitzung
    ticks, voll, ab = ticks_lesen(quelle)
    if not ticks:
        return summe, zeilen
    aeltester, neuester = ab if ab is not None else ticks[0][2], ticks[-1][2]
    for k, laenge in laengen.items():
        if laenge is not None and laenge < 1:
            continue
        pfad = os.path.join(p, 'kurs%d.rel' % k)
        if not os.path.isfile(pfad):
            continue
        soll = {}
        for kurs, vol, t in ticks:
            spanne = spanne_von(t, laenge, beginn, schluss)
            if spanne is None or not kurs > 0:
                continue
            e, von = spanne
            s = soll.setdefault(e, {'von': von, 'open': kurs, 'hoch': kurs, 'tief': kurs, 'last': kurs, 'vol': 0.0})
            s['hoch'] = max(s['hoch'], kurs)
            s['tief'] = min(s['tief'], kurs)
            s['last'] = kurs
            s['vol'] += vol
        gespeichert = balken_lesen(pfad)
        benutzt = [False] * len(gespeichert)
        # The stored bars by their last, high and low, so that each bar of the ticks is looked up.
        nach_werten = {}
        for i, b in enumerate(gespeichert):
            nach_werten.setdefault((b[0], b[2], b[3]), []).append(i)
        art = 'T' if laenge is None else 'M'
        fehlt = []
        for e, s in sorted(soll.items()):
            if not e < neuester or (voll and s['von'] < aeltester):
                continue
            summe[k][0] += 1
            kandidaten = nach_werten.get((s['last'], s['hoch'], s['tief']), [])
            treffer = next((i for i in kandidaten if not benutzt[i] and gleich(gespeichert[i], s)), None)
            if treffer is None:
                fehlt.append((e, s))
            else:
                benutzt[treffer] = True
                summe[k][1] += 1
                zeilen.append('%s;%d;%s;%r;%r;g' % (name, k, art, s['von'], e))
        # A stored bar of the ring's whole spans that no bar of the ticks matches is a wrong one.
        fremd = [gespeichert[i] for i, b in enumerate(gespeichert) if not benutzt[i]]
        falsch = min(len(fehlt), len(fremd))
        summe[k][3] += falsch
        summe[k][2] += len(fehlt) - falsch
        letzte = {}
        for b in fremd:
            letzte[b[0]] = letzte.get(b[0], 0) + 1
        urteile = []
        for e, s in fehlt:
            if letzte.get(s['last'], 0) > 0 and len([u for u in urteile if u == 'x']) < falsch:
                letzte[s['last']] -= 1
                urteile.append('x')
            else:
                urteile.append('f')
        for i, u in enumerate(urteile):
            if u == 'f' and urteile.count('x') < falsch:
                urteile[i] = 'x'
        for (e, s), u in zip(fehlt, urteile):
            zeilen.append('%s;%d;%s;%r;%r;%s' % (name, k, art, s['von'], e, u))
    return summe, zeilen

namen_alle = sorted(n for n in os.listdir(ordner) if os.path.isfile(os.path.join(ordner, n, 'trades.re2')))
summe = {k: [0, 0, 0, 0] for k in (1, 2, 3)}
# The securities in worker processes: a folder holds thousands.
alle_zeilen = []
with multiprocessing.Pool(min(6, os.cpu_count() or 1)) as pool:
    for teil, zeilen in pool.imap_unordered(pruefe, namen_alle, chunksize=20):
        for k in (1, 2, 3):
            summe[k] = [x + y for x, y in zip(summe[k], teil[k])]
        alle_zeilen += zeilen
if balkenliste:
    with open(balkenliste + '.neu', 'w') as f:
        f.write(''.join(z + '\n' for z in alle_zeilen))
    os.replace(balkenliste + '.neu', balkenliste)
namen = {k: 'kurs%d.rel' % k for k in (1, 2, 3)}
for k in (1, 2, 3):
    e, g, f, w = summe[k]
    print('%-10s erwartet %7d  gefunden %7d  fehlend %6d  falsch %6d' % (namen[k], e, g, f, w))
e = sum(v[0] for v in summe.values()); f = sum(v[2] for v in summe.values()); w = sum(v[3] for v in summe.values())
print('Zusammen   erwartet %7d  fehlend %d  falsch %d' % (e, f, w))
sys.exit(1 if f or w else 0)
