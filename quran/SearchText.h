#pragma once
#include <QString>

namespace quran {

// The search form of the Quran text: verses are matched in ordinary Arabic spelling, without
// diacritics, against a column built with the same folding that is applied to what the user types.
namespace SearchText {

// Folds letter variants and removes marks, so that spellings a reader treats as the same word
// compare equal:
//   أ إ آ ٱ (and the rarer alef forms)  -> ا
//   ى ي ی                               -> ي
//   ة                                   -> ه
//   ؤ -> و and ئ -> ي                   (so "يؤمنون" and "يومنون", "أولئك" and "اولئك" meet)
//   ء stays: it is a letter of its own in ordinary spelling (شيء, السماء, جاء), except before و,
//   where spellings put the hamza on the line, on waw, on ya or on alef (رءوف / رؤوف,
//   مسئول / مسؤول, فادرءوا / فادرأوا): every seat before و becomes ا, as أ does.
//   ؤ ending a word, also before a tanwin alef, becomes ء (امرؤ, لؤلؤا): as و it would meet
//   another word once the alef after it is dropped (أمروا, لولوا).
//   The alef after a word-final و is dropped, as scripts differ on it (تتلوا / تتلو).
// Removed: tatweel, harakat and tanwin, shadda, sukun, madda and hamza signs above and below,
// the dagger alef, Quranic annotation and pause marks, the ornate parentheses around a verse, and
// invisible format characters.
// Presentation forms are first brought to their base letters; any white space becomes a blank.
// Text that carries vowel or Quranic marks (a verse pasted from a Uthmani copy, of either sign set,
// or vocalised typing) is first brought to ordinary spelling word by word: the dagger alef written
// out where ordinary spelling writes an alef, hamza seats by the ordinary rules, vocative يا / ها
// parted from their word, small waw and ya written as letters, silent letters left out. Pause and
// section marks alone do not make a text Uthmani. Words that come out with an alef ordinary
// spelling leaves out (ذالك, هاذا, الرحمان, الاه, ...) or in another script's spelling are then
// corrected, whatever the text: by whole word, also after the prefixes و ف ب ل ك, the article
// and لل, and some also before a pronoun suffix, never inside another word. A spelling that is
// also a word of its own is corrected only in marked text, where the vowels tell the two apart
// (لَدَا is لدى; لُدًّا and a typed لدا stay لدا).
// One Uthmani word can fold to two or three words (يَٰقَوۡمِ is "يا قوم").
// Applied to the index at build time and to the typed text at search time; a second pass changes
// nothing.
QString fold(const QString& text);

// The search form of one verse (column AyaaIndex), made from the verse as it is shown, in the
// Uthmani script: folding brings it to ordinary spelling with its hamza seats, which the simple
// spelling of the verse data writes as bare letters (يومنون, مستهزيون), so they cannot tell ؤ
// from و. The result is folded, words separated by single blanks, with one blank before the first
// word and one after the last, so that a whole-word search also finds a verse's first and last
// word.
QString indexForm(const QString& verse);

// The LIKE pattern for a trimmed typed text: "% t %" for whole words, "%t%" anywhere, with t
// folded and its runs of blanks made single as in the index. "%" and "_" typed by the user keep
// acting as LIKE wildcards. The caller binds the pattern as a query parameter. Text that folds to
// nothing (blanks, vowel or direction marks only) gives an empty pattern: there is nothing to
// search for, and bound as it is it matches no verse.
QString likePattern(const QString& typed, bool wholeWord);

} // namespace SearchText

} // namespace quran
