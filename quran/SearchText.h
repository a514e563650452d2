#pragma once
#include <QString>

// The search form of the Quran text: verses are matched in ordinary Arabic spelling, without
// diacritics, against a column built with the same folding that is applied to what the user types.
namespace SearchText {

// Folds letter variants and removes marks (alef forms, alef maqsura, taa marbuta, hamza seats,
// tatweel, diacritics and Quranic annotation signs). Applied to the index at build time and to
// the typed text at search time.
QString fold(const QString& text);

// The search form of one verse (column AyaaIndex): ordinary spelling, folded, words separated by
// single blanks, with one blank before the first word and one after the last.
QString indexForm(const QString& uthmaniVerse);

// The LIKE pattern for a trimmed typed text: "% t %" for whole words, "%t%" anywhere, t folded.
// "%" and "_" typed by the user keep acting as LIKE wildcards.
QString likePattern(const QString& typed, bool wholeWord);

} // namespace SearchText
