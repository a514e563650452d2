#pragma once
// Small helpers shared by the fuzz targets.
#include <QByteArray>
#include <QString>
#include <cstdio>
#include <cstdlib>

// A property that failed: printed and turned into a crash, so libFuzzer keeps the input.
#define FUZZ_CHECK(cond)                                                                 \
    do {                                                                                 \
        if (!(cond)) {                                                                   \
            std::fprintf(stderr, "property failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__); \
            std::abort();                                                                \
        }                                                                                \
    } while (0)

inline QByteArray fuzzBytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// The input split at its first NUL byte into two texts (the second may be empty).
inline void fuzzSplit(const uint8_t* data, size_t size, QString& a, QString& b)
{
    const QByteArray bytes = fuzzBytes(data, size);
    const qsizetype nul = bytes.indexOf('\0');
    a = QString::fromUtf8(nul < 0 ? bytes : bytes.left(nul));
    b = nul < 0 ? QString() : QString::fromUtf8(bytes.mid(nul + 1));
}
