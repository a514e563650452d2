#pragma once
#include <QList>
#include <QString>

namespace quran {

// Where a search hit lies in a verse as it is shown (Uthmani script). The search itself runs on
// the folded ordinary spelling, so the shown words are folded one by one and the typed text is
// found among them; whole words are marked, never parts of one.
class Highlight {
public:
    struct Range {
        int start = 0;  // index into the verse text
        int length = 0;
        bool operator==(const Range& o) const { return start == o.start && length == o.length; }
    };

    // The ranges to mark in verse for the typed text, in text order, none overlapping. A phrase
    // is one range from its first word to its last. Empty when nothing is found or the text
    // folds to nothing. "%" and "_" act as in the search: any run of characters, any one.
    static QList<Range> ranges(const QString& verse, const QString& typed, bool wholeWord);
};

} // namespace quran
