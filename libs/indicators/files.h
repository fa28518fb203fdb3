// File and system utilities of the indicator library: a byte range of a file into a new file,
// free and total disk space, removing an empty folder and three single-byte text routines.
// Paths are used as given; finding them is the caller's job.
#pragma once
#include <cstdint>
#ifndef QVX6_EXPORT
#define QVX6_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// Copies count bytes of source from byte first (counted from 1) into a new target, padding
// with zeros past the source's end; count 0 = to the end, transfer 0 = 10000 bytes a block.
// Result: 0 copied, 1 source or target not opened, 2 positioning failed, 3 read or write
// failed, 5 nothing to copy (the target is then left alone). Events are never pumped; the
// message flag is accepted and ignored.
QVX6_EXPORT int32_t copyfilepart(const char* source, const char* target, int32_t first, int32_t count,
                                 int32_t transfer, int32_t messageflag);

// Free bytes available to the caller and total bytes of a drive (0 = current, 1 = A: ...);
// every drive maps to the file system of the current folder. The 32-bit forms saturate at
// the largest 32-bit value; -1 when it cannot be queried.
QVX6_EXPORT void diskspace(int32_t* freebytes, uint8_t drive);
QVX6_EXPORT void diskcap(int32_t* totalbytes, uint8_t drive);
QVX6_EXPORT void diskspace64(int64_t* freebytes, uint8_t drive);
QVX6_EXPORT void diskcap64(int64_t* totalbytes, uint8_t drive);

// Removes an empty folder (at most 255 characters of the name used); result 1 on success, else 0.
QVX6_EXPORT void rmvdir(const char* folder, int32_t* result);

// Raises a..z to A..Z in place up to the terminating zero; every other byte stays.
QVX6_EXPORT void strupper(char** text);
// Position (from 0) of the first of exactly 40 bytes equal to the character, or -1.
QVX6_EXPORT void btxinstr(const char* text40, const char* character, int16_t* position);
// Converts exactly 40 bytes in place from code page 437 to 1252 for the German letters and
// blanks two graphic characters.
QVX6_EXPORT void btxdoswandel(char* text40);
