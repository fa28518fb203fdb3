// The series routines are built for the baseline x86-64 and for the machine's wider vector units;
// the loader picks one variant per routine once. The library is built with -ffp-contract=off, so
// no variant fuses a multiply and an add: every variant gives the same bytes. Everything a
// routine calls is inlined into each variant, so that its loops are built for that unit too.
#pragma once

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define QVX6_VEKTOR __attribute__((target_clones("default", "arch=x86-64-v3", "arch=x86-64-v4"), flatten))
#else
#define QVX6_VEKTOR
#endif
