#pragma once
#include <QStringList>

namespace quran {

// The three sura tables, row index = sura number - 1, read from the program's resources.
struct SuraTables {
    QStringList names;  // sura names, also the items of the sura box
    QStringList types;  // "مكية" or "مدنية"
    QStringList counts; // verse count, decimal text

    static const SuraTables& instance();
};

} // namespace quran
