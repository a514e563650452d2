#pragma once
#include <QString>

namespace quran {

// Whether the Quran database file can be read as the searcher needs it, and if not, why, in
// words a reader understands. Opens nothing for writing and creates nothing.
class DatabaseCheck {
public:
    enum Problem { None, Missing, NotAFile, Unreadable, Empty, Damaged, WrongTable, Locked };

    static Problem check(const QString& file);
    // The reason in Arabic, without a closing full stop; empty for None.
    static QString reason(Problem problem);
    // The whole message for the user.
    static QString message(Problem problem, const QString& file);
};

} // namespace quran
